#include "platform/android/JniThread.h"

#include "platform/android/JniFailure.h"

namespace platform::jni {
namespace {

// Detaches, at the end of a thread, what ThreadEnv attached. A thread left attached keeps
// the JVM from ending and keeps every local reference it made.
struct AttachedHere {
    JavaVM* vm = nullptr;
    ~AttachedHere() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedHere attachedHere;

// The NDK's <jni.h> takes a JNIEnv** here, the JDK's a void**: whichever the header in use
// declares (the host check of the Android sources compiles them against the JDK's).
template <class Vm>
jint Attach(Vm* vm, JNIEnv** env, JavaVMAttachArgs* args) {
    if constexpr (requires { vm->AttachCurrentThread(env, args); }) return vm->AttachCurrentThread(env, args);
    else return vm->AttachCurrentThread(reinterpret_cast<void**>(env), args);
}

}  // namespace

JNIEnv* ThreadEnv(JavaVM* vm) {
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) {
        LogFailure("this JVM does not offer JNI 1.6");
        return nullptr;
    }
    char name[] = "lacquerly-native";
    JavaVMAttachArgs args{JNI_VERSION_1_6, name, nullptr};
    if (Attach(vm, &env, &args) != JNI_OK) {
        LogFailure("cannot attach this thread to the JVM");
        return nullptr;
    }
    attachedHere.vm = vm;
    return env;
}

}  // namespace platform::jni
