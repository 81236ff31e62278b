#include "JniTestSupport.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <sstream>

#include "platform/Log.h"
#include "platform/android/JniText.h"

namespace jnitest {
namespace {

// Null until JvmEnvironment::SetUp has run. It is read without a lock because it is written only
// there, before any case starts.
JavaVM* vm = nullptr;
// Guards output: the JVM can print from one thread while a case reads or clears the text on
// another.
std::mutex outputMutex;
std::string output;

// The JVM calls this in place of vfprintf, on whichever thread is printing. Text past 2047
// characters is cut in both the kept copy and the echo, while the returned length is vsnprintf's
// count of the full text.
jint JNICALL KeepJvmOutput(FILE* stream, const char* format, va_list args) {
    va_list copy;
    // vsnprintf uses up the list it is given, so it works on a copy.
    va_copy(copy, args);
    char buffer[2048];
    int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    {
        // Held for the append alone, so that writing to the stream does not keep a reader of the
        // output waiting.
        std::lock_guard<std::mutex> lock(outputMutex);
        output += buffer;
    }
    std::fputs(buffer, stream);
    return length;
}

// Starts the JVM once, before the first test, on the main thread.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // A named local, because the option below holds only a pointer into it, which must stay
        // valid until JNI_CreateJavaVM returns.
        std::string classPath = std::string("-Djava.class.path=") + LACQUERLY_JNI_CLASSPATH;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("-Xshare:auto"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&KeepJvmOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        // An option the JVM does not recognize makes its creation fail instead of being skipped
        // without notice.
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        // Creating the VM also attaches the calling thread, which is why the cases can use Env on
        // the main thread without attaching it.
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK) << "the JVM does not start";
    }
    // The JVM is left running: destroying it waits for its threads, and the process ends anyway.
};

// Runs during static initialization, so the environment is registered before the tests start.
// GoogleTest takes ownership and deletes it.
const auto* const jvm = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// Takes the slash form of a name, as FindClass does. A failed lookup leaves an exception pending;
// ExceptionDescribe prints it and clears it, so that later JNI calls are allowed again. The caller
// must release the returned local reference.
jclass Class(JNIEnv* env, const char* name) {
    jclass cls = env->FindClass(name);
    if (!cls) {
        env->ExceptionDescribe();
        ADD_FAILURE() << "no stand-in class " << name;
    }
    return cls;
}

// The assertion returns from this helper only: a caller goes on after a failure here, with the
// case marked as failed.
void StaticVoid(const char* className, const char* method) {
    JNIEnv* env = Env();
    jclass cls = Class(env, className);
    if (!cls) return;
    jmethodID id = env->GetStaticMethodID(cls, method, "()V");
    ASSERT_NE(id, nullptr) << className << "." << method;
    env->CallStaticVoidMethod(cls, id);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        ADD_FAILURE() << className << "." << method << " threw";
    }
    env->DeleteLocalRef(cls);
}

}  // namespace

JavaVM* Vm() { return vm; }

// GetEnv attaches nothing, so on a thread the JVM does not know the result is null, as it is
// before the JVM has started.
JNIEnv* Env() {
    JNIEnv* env = nullptr;
    if (vm) vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

std::string JvmOutput() {
    std::lock_guard<std::mutex> lock(outputMutex);
    return output;
}

void ClearJvmOutput() {
    std::lock_guard<std::mutex> lock(outputMutex);
    output.clear();
}

// Fetches the whole list as one string and splits it at newlines. Empty text gives no lines, and a
// newline at the end adds no empty one.
std::vector<std::string> Recorded() {
    JNIEnv* env = Env();
    jclass calls = Class(env, "lacquerly/standins/Calls");
    if (!calls) return {};
    jmethodID drain = env->GetStaticMethodID(calls, "drain", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(calls, drain));
    if (env->ExceptionCheck() || !text) {
        env->ExceptionDescribe();
        ADD_FAILURE() << "the stand-ins' calls cannot be read";
        env->DeleteLocalRef(calls);
        return {};
    }
    // As UTF-16: JNI's own UTF functions would spell an emoji as two surrogates.
    std::istringstream in(platform::jni::JavaStringText(env, text));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(calls);
    return lines;
}

void ResetStandIns() {
    StaticVoid("lacquerly/standins/Calls", "reset");
    StaticVoid("lacquerly/standins/Device", "reset");
    // No activity survives from an earlier case.
    JNIEnv* env = Env();
    jclass host = Class(env, "com/lacquerly/game/LacquerlyActivity");
    // Without the host class the lookup is skipped and current stays null, so the one assertion
    // below covers both failures.
    jfieldID current = host ? env->GetStaticFieldID(host, "currentActivity", "Landroid/app/Activity;") : nullptr;
    ASSERT_NE(current, nullptr);
    env->SetStaticObjectField(host, current, nullptr);
    env->DeleteLocalRef(host);
}

// An exception counts as not drained, so a timeout and a throw on the Java side both end at the
// same expectation.
void DrainUiThread() {
    JNIEnv* env = Env();
    jclass ui = Class(env, "lacquerly/standins/UiThread");
    if (!ui) return;
    jmethodID drain = env->GetStaticMethodID(ui, "drain", "()Z");
    jboolean drained = env->CallStaticBooleanMethod(ui, drain);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        drained = JNI_FALSE;
    }
    EXPECT_TRUE(drained) << "the UI thread did not run its tasks within 10 seconds";
    env->DeleteLocalRef(ui);
}

// The field is looked up by name and type together: "I" finds only an int, so a field of another
// type fails the assertion just as a missing one does.
void SetStaticInt(const char* className, const char* field, int value) {
    JNIEnv* env = Env();
    jclass cls = Class(env, className);
    jfieldID id = env->GetStaticFieldID(cls, field, "I");
    ASSERT_NE(id, nullptr) << className << "." << field;
    env->SetStaticIntField(cls, id, value);
    env->DeleteLocalRef(cls);
}

void SetStaticBool(const char* className, const char* field, bool value) {
    JNIEnv* env = Env();
    jclass cls = Class(env, className);
    jfieldID id = env->GetStaticFieldID(cls, field, "Z");
    ASSERT_NE(id, nullptr) << className << "." << field;
    env->SetStaticBooleanField(cls, id, value ? JNI_TRUE : JNI_FALSE);
    env->DeleteLocalRef(cls);
}

// A null value stores Java's null. Other text goes through NewStringUTF, which reads modified
// UTF-8, so a four-byte character such as an emoji is not valid input here.
void SetStaticString(const char* className, const char* field, const char* value) {
    JNIEnv* env = Env();
    jclass cls = Class(env, className);
    jfieldID id = env->GetStaticFieldID(cls, field, "Ljava/lang/String;");
    ASSERT_NE(id, nullptr) << className << "." << field;
    jstring text = value ? env->NewStringUTF(value) : nullptr;
    env->SetStaticObjectField(cls, id, text);
    if (text) env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
}

// The bridge takes the dotted class name, unlike FindClass. onCreate runs on the calling thread.
// When the activity cannot be made, the case is marked as failed and the empty pointer is still
// returned.
platform::JavaObjectPtr CreateHostActivity(platform::AndroidBridge& bridge) {
    platform::JavaObjectPtr activity = bridge.NewObject("com.lacquerly.game.LacquerlyActivity", {});
    EXPECT_TRUE(activity) << "the game's activity cannot be made";
    if (activity) CallLifecycle(activity, "onCreate");
    return activity;
}

// The lifecycle methods are protected, out of the bridge's reach: the test calls them as
// Android does, by JNI, which ignores access.
void CallLifecycle(const platform::JavaObjectPtr& activity, const char* method) {
    JNIEnv* env = Env();
    jobject target = platform::jni::JniObject::Raw(activity);
    ASSERT_NE(target, nullptr);
    jclass cls = env->GetObjectClass(target);
    // Only onCreate takes a Bundle, and it gets null, which is what Android passes when there is
    // no saved state. Any other name is looked up as a void method without arguments.
    bool onCreate = std::string(method) == "onCreate";
    jmethodID id = env->GetMethodID(cls, method, onCreate ? "(Landroid/os/Bundle;)V" : "()V");
    ASSERT_NE(id, nullptr) << method;
    if (onCreate) {
        env->CallVoidMethod(target, id, nullptr);
    } else {
        env->CallVoidMethod(target, id);
    }
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        ADD_FAILURE() << method << " threw";
    }
    env->DeleteLocalRef(cls);
}

void BridgeTest::SetUp() {
    ASSERT_NE(Vm(), nullptr) << "the JVM did not start";
    platform::Log::SetEcho(false);
    platform::Log::ClearCapture();
    ResetStandIns();
    // Comes after the reset, so that anything printed by the reset itself is not held against the
    // case.
    ClearJvmOutput();
    bridge = platform::jni::JniBridge::Create(Vm());
    ASSERT_NE(bridge, nullptr) << "the bridge does not start: " << ::testing::PrintToString(platform::Log::Lines());
}

// The order matters. Tasks still posted finish while the fixture holds the bridge, and the bridge
// is dropped before the output is searched, so a warning raised by its release counts too.
void BridgeTest::TearDown() {
    DrainUiThread();
    bridge.reset();
    EXPECT_EQ(JvmOutput().find("WARNING"), std::string::npos) << "the JVM warned about JNI use:\n" << JvmOutput();
    platform::Log::SetEcho(true);
}

}  // namespace jnitest
