/*
 * Turns a call named by class, method and C++ arguments into a JNI call, and its outcome into a
 * handle, a number or text. Public calls take the JNIEnv of the calling thread each time, since
 * one is valid only on its own thread, then get the class by name through the loader that Start
 * kept, or from the target object. Call converts the arguments, picks the overload, invokes it and
 * adopts the result. JniFailed follows the calls into Java because a pending exception forbids
 * most further JNI calls; callers then see null, 0 or empty text.
 */
#include "platform/android/JniBridge.h"

#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "platform/android/JniFailure.h"
#include "platform/android/JniMembers.h"
#include "platform/android/JniText.h"
#include "platform/android/JniThread.h"

namespace platform::jni {
namespace {

using UiTask = std::function<void()>;

// Java has no pointer type, so a closure's address travels as a long. The step through intptr_t
// keeps the conversion right where pointers have 32 bits, and a null pointer comes back as null.
jlong TaskAddress(UiTask* task) { return static_cast<jlong>(reinterpret_cast<std::intptr_t>(task)); }
UiTask* TaskAt(jlong address) { return reinterpret_cast<UiTask*>(static_cast<std::intptr_t>(address)); }

// NativeTask.runNative: runs on the UI thread and frees the closure. Nothing may be thrown
// back into Java.
void JNICALL RunNativeTask(JNIEnv*, jclass, jlong address) {
    // Ownership is taken before the task runs, so the closure is freed even when it throws.
    std::unique_ptr<UiTask> task(TaskAt(address));
    if (!task) return;
    try {
        (*task)();
    } catch (const std::exception& e) {
        LogFailure(std::string("a task on the UI thread failed: ") + e.what());
    } catch (...) {
        LogFailure("a task on the UI thread failed");
    }
}

// The game's arguments as JNI takes them: their kinds for the overload choice and their
// values for the call. Owns the Java strings it makes.
class Arguments {
public:
    Arguments(JNIEnv* env, const JavaArgs& args) {
        for (const JavaArg& arg : args) {
            if (!Add(env, arg)) ok_ = false;
        }
    }
    // Must be asked before kinds() or values(): a refused argument adds to neither list, so after
    // a failure both are shorter than the game's list and their positions no longer match it.
    bool ok() const { return ok_; }
    std::span<const JniArg> kinds() const { return kinds_; }
    const jvalue* values() const { return values_.data(); }

private:
    bool Add(JNIEnv* env, const JavaArg& arg) {
        jvalue value{};
        JniArg kind;
        if (const int* number = std::get_if<int>(&arg)) {
            value.i = *number;
            kind.kind = JniArg::Kind::Int;
        } else if (const std::string* text = std::get_if<std::string>(&arg)) {
            jstring string = NewJavaString(env, *text);
            if (!string) return false;
            // strings_ keeps the reference alive while value.l and the kind hold it raw, so this
            // object must outlive the call that uses values().
            strings_.emplace_back(env, string);
            value.l = string;
            kind = {JniArg::Kind::String, string};
        } else if (const JavaObjectPtr* object = std::get_if<JavaObjectPtr>(&arg)) {
            // An empty pointer is a valid argument and becomes Java null; what is refused is a
            // handle that is set but yields no raw object.
            if (*object && !JniObject::Raw(*object)) {
                LogFailure("an object that is not from this bridge was passed to Java");
                return false;
            }
            value.l = JniObject::Raw(*object);
            kind = value.l ? JniArg{JniArg::Kind::Object, value.l} : JniArg{JniArg::Kind::Null, nullptr};
        } else {
            LogFailure("an argument of a kind this bridge does not know was passed to Java");
            return false;
        }
        // Both lists grow together, so index i describes the same argument in each.
        values_.push_back(value);
        kinds_.push_back(kind);
        return true;
    }

    bool ok_ = true;
    std::vector<JniArg> kinds_;
    std::vector<jvalue> values_;
    std::vector<LocalRef<jstring>> strings_;
};

// Calls a method whose result the caller does not want, through the JNI function of its
// result type, as JNI requires.
template <class R>
void CallDiscarding(JNIEnv* env, CallKind kind, jobject target, jclass cls, jmethodID id, const jvalue* args,
                    R (JNIEnv::*onObject)(jobject, jmethodID, const jvalue*),
                    R (JNIEnv::*onClass)(jclass, jmethodID, const jvalue*)) {
    // A static call uses cls and ignores target; any other uses target. R is deduced from both
    // function pointers, so pairing, say, the boolean instance function with the int static one
    // does not compile.
    if (kind == CallKind::Static) {
        (void)(env->*onClass)(cls, id, args);
    } else {
        (void)(env->*onObject)(target, id, args);
    }
}

// The result, when it is an object, as a local reference.
jobject Invoke(JNIEnv* env, CallKind kind, jobject target, jclass cls, const ChosenMethod& m, const jvalue* args) {
    bool isStatic = kind == CallKind::Static;
    switch (m.result) {
        case JavaType::Object:
            // The object does not exist yet, so target is null here; NewObjectA allocates it and
            // runs the constructor. NewObject asks Call for an object, so a constructor gets this
            // far only with an Object result.
            if (kind == CallKind::Constructor) return env->NewObjectA(cls, m.id, args);
            return isStatic ? env->CallStaticObjectMethodA(cls, m.id, args) : env->CallObjectMethodA(target, m.id, args);
        case JavaType::Void:
            CallDiscarding(env, kind, target, cls, m.id, args, &JNIEnv::CallVoidMethodA, &JNIEnv::CallStaticVoidMethodA);
            break;
        case JavaType::Boolean:
            CallDiscarding(env, kind, target, cls, m.id, args, &JNIEnv::CallBooleanMethodA,
                           &JNIEnv::CallStaticBooleanMethodA);
            break;
        case JavaType::Byte:
            CallDiscarding(env, kind, target, cls, m.id, args, &JNIEnv::CallByteMethodA, &JNIEnv::CallStaticByteMethodA);
            break;
        case JavaType::Char:
            CallDiscarding(env, kind, target, cls, m.id, args, &JNIEnv::CallCharMethodA, &JNIEnv::CallStaticCharMethodA);
            break;
        case JavaType::Short:
            CallDiscarding(env, kind, target, cls, m.id, args, &JNIEnv::CallShortMethodA,
                           &JNIEnv::CallStaticShortMethodA);
            break;
        case JavaType::Int:
            CallDiscarding(env, kind, target, cls, m.id, args, &JNIEnv::CallIntMethodA, &JNIEnv::CallStaticIntMethodA);
            break;
        case JavaType::Long:
            CallDiscarding(env, kind, target, cls, m.id, args, &JNIEnv::CallLongMethodA, &JNIEnv::CallStaticLongMethodA);
            break;
        case JavaType::Float:
            CallDiscarding(env, kind, target, cls, m.id, args, &JNIEnv::CallFloatMethodA,
                           &JNIEnv::CallStaticFloatMethodA);
            break;
        case JavaType::Double:
            CallDiscarding(env, kind, target, cls, m.id, args, &JNIEnv::CallDoubleMethodA,
                           &JNIEnv::CallStaticDoubleMethodA);
            break;
    }
    // Primitive and void results all end as null, which Call ignores because its caller wanted no
    // object.
    return nullptr;
}

}  // namespace

// Gives null when the thread has no JNIEnv or Start fails. A half-started bridge is destroyed on
// return, and its destructor lets go of what Start had already taken.
std::shared_ptr<JniBridge> JniBridge::Create(JavaVM* vm, JniBridgeSettings settings) {
    JNIEnv* env = vm ? ThreadEnv(vm) : nullptr;
    if (!env) return nullptr;
    std::shared_ptr<JniBridge> bridge(new JniBridge(vm, std::move(settings)));
    if (!bridge->Start(env)) {
        LogFailure("the bridge cannot start; Android-only features are off");
        return nullptr;
    }
    return bridge;
}

bool JniBridge::Start(JNIEnv* env) {
    // Must come first: the class loader below is fetched through a method id that Load finds.
    if (!reflection_.Load(env)) return false;
    // FindClass searches with the class loader of the Java code that called in; on a thread
    // attached from native code it would see only system classes. So Start must run under the
    // game's own Java caller, and later lookups go through the loader taken here.
    LocalRef<jclass> task(env, env->FindClass(kTaskNew.className));
    if (JniFailed(env, std::string("finding the game's class ") + kTaskNew.className) || !task) return false;
    LocalRef<jobject> loader(env, env->CallObjectMethod(task.get(), reflection_.classGetClassLoader));
    if (JniFailed(env, "taking the game's class loader") || !loader) return false;
    taskNew_ = MethodId(env, task.get(), kTaskNew);
    taskTake_ = MethodId(env, task.get(), kTaskTake);
    if (!taskNew_ || !taskTake_ || !MethodId(env, task.get(), kTaskRunNative)) return false;

    // RunNativeTask has no exported JNI name, so Java can reach it only through this registration.
    // The const_casts suit jni.h headers that declare these fields as plain char*.
    JNINativeMethod natives[] = {{const_cast<char*>(kTaskRunNative.name), const_cast<char*>(kTaskRunNative.signature),
                                  reinterpret_cast<void*>(&RunNativeTask)}};
    env->RegisterNatives(task.get(), natives, 1);
    if (JniFailed(env, "registering NativeTask.runNative")) return false;

    // Local references end with this native call and belong to this thread; global ones let other
    // threads use the loader and the class later.
    loader_ = env->NewGlobalRef(loader.get());
    taskClass_ = static_cast<jclass>(env->NewGlobalRef(task.get()));
    return loader_ && taskClass_;
}

JniBridge::~JniBridge() {
    JNIEnv* env = ThreadEnv(vm_);
    // References can be deleted only through a JNIEnv, so without one they are left as they are.
    if (!env) return;
    if (loader_) env->DeleteGlobalRef(loader_);
    if (taskClass_) env->DeleteGlobalRef(taskClass_);
    reflection_.Release(env);
}

// Read from the field on each call, not cached, so an activity that has replaced an earlier one is
// picked up.
JavaObjectPtr JniBridge::CurrentActivity() { return GetStaticObject(settings_.playerClass, "currentActivity"); }

// Returns nothing, so a caller cannot tell a dropped task from a posted one. A dropped closure is
// destroyed on the calling thread without running.
void JniBridge::RunOnUiThread(const JavaObjectPtr& activity, std::function<void()> task) {
    JNIEnv* env = ThreadEnv(vm_);
    if (!env) return;
    jobject target = JniObject::Raw(activity);
    if (!target) {
        LogFailure("runOnUiThread without an activity; the task is dropped");
        return;
    }
    auto owned = std::make_unique<UiTask>(std::move(task));
    // The Java object receives only the address; until it is known to exist, `owned` still frees
    // the closure on the early return.
    LocalRef<jobject> runnable(env, env->NewObject(taskClass_, taskNew_, TaskAddress(owned.get())));
    if (JniFailed(env, "making a task for the UI thread") || !runnable) return;
    owned.release();  // the Java task owns the closure now

    LocalRef<jclass> activityClass(env, env->GetObjectClass(target));
    // Both a method that is not found and a post that throws fall through to the take-back below.
    if (jmethodID post = MethodId(env, activityClass.get(), kActivityRunOnUiThread)) {
        env->CallVoidMethod(target, post, runnable.get());
        if (!JniFailed(env, "posting to the UI thread")) return;
    }
    // Not posted: take the closure back, unless it has run already.
    jlong back = env->CallLongMethod(runnable.get(), taskTake_);
    // Whether the Java task still holds the closure is unknown here, so it is not deleted: freeing
    // it could leave runNative with a dangling address.
    if (JniFailed(env, "taking back a task for the UI thread")) return;
    // An address of 0 becomes a null pointer, on which delete does nothing.
    delete TaskAt(back);
}

JavaObjectPtr JniBridge::NewObject(const std::string& className, const JavaArgs& args) {
    JNIEnv* env = ThreadEnv(vm_);
    if (!env) return nullptr;
    LocalRef<jclass> cls = FindClass(env, className);
    if (!cls) return nullptr;
    // "<init>" is the name JNI gives to constructors.
    return Call(env, nullptr, cls.get(), "constructor of " + className, "<init>", args, CallKind::Constructor, true);
}

JavaObjectPtr JniBridge::CallObject(const JavaObjectPtr& target, const std::string& method, const JavaArgs& args) {
    JNIEnv* env = ThreadEnv(vm_);
    if (!env) return nullptr;
    jobject raw = JniObject::Raw(target);
    if (!raw) {
        LogFailure(method + " called on an empty object");
        return nullptr;
    }
    // The runtime class of the object, not a declared type, is where the method is looked up.
    LocalRef<jclass> cls(env, env->GetObjectClass(raw));
    std::string what = "method " + reflection_.ClassName(env, cls.get()) + "." + method;
    return Call(env, raw, cls.get(), what, method, args, CallKind::Instance, true);
}

void JniBridge::CallVoid(const JavaObjectPtr& target, const std::string& method, const JavaArgs& args) {
    JNIEnv* env = ThreadEnv(vm_);
    if (!env) return;
    jobject raw = JniObject::Raw(target);
    if (!raw) {
        LogFailure(method + " called on an empty object");
        return;
    }
    LocalRef<jclass> cls(env, env->GetObjectClass(raw));
    std::string what = "method " + reflection_.ClassName(env, cls.get()) + "." + method;
    // With wantObject false the method may have any result type; an int result, for example, is
    // fetched by the matching JNI function and thrown away.
    Call(env, raw, cls.get(), what, method, args, CallKind::Instance, false);
}

JavaObjectPtr JniBridge::CallStaticObject(const std::string& className, const std::string& method, const JavaArgs& args) {
    JNIEnv* env = ThreadEnv(vm_);
    if (!env) return nullptr;
    LocalRef<jclass> cls = FindClass(env, className);
    if (!cls) return nullptr;
    return Call(env, nullptr, cls.get(), "static method " + className + "." + method, method, args, CallKind::Static,
                true);
}

void JniBridge::CallStaticVoid(const std::string& className, const std::string& method, const JavaArgs& args) {
    JNIEnv* env = ThreadEnv(vm_);
    if (!env) return;
    LocalRef<jclass> cls = FindClass(env, className);
    if (!cls) return;
    Call(env, nullptr, cls.get(), "static method " + className + "." + method, method, args, CallKind::Static, false);
}

// A return of 0 can mean a failure as well as a field that holds 0; only the log tells them apart.
int JniBridge::GetStaticInt(const std::string& className, const std::string& field) {
    JNIEnv* env = ThreadEnv(vm_);
    if (!env) return 0;
    LocalRef<jobject> f = StaticField(env, className, field);
    if (!f) return 0;
    // The null is the instance argument of Field.getInt, which is ignored for a static field. A
    // field that cannot widen to int makes getInt throw, which ends as 0.
    jint value = env->CallIntMethod(f.get(), reflection_.fieldGetInt, nullptr);
    if (JniFailed(env, "reading the int field " + className + "." + field)) return 0;
    return value;
}

JavaObjectPtr JniBridge::GetStaticObject(const std::string& className, const std::string& field) {
    JNIEnv* env = ThreadEnv(vm_);
    if (!env) return nullptr;
    LocalRef<jobject> f = StaticField(env, className, field);
    if (!f) return nullptr;
    // Field.get boxes primitives, so an int field comes back as a java.lang.Integer object.
    LocalRef<jobject> value(env, env->CallObjectMethod(f.get(), reflection_.fieldGet, nullptr));
    if (JniFailed(env, "reading the field " + className + "." + field)) return nullptr;
    // release() hands the local reference to Adopt, so `value` no longer frees it.
    JavaObjectPtr handle = JniObject::Adopt(vm_, env, value.release());
    if (JniFailed(env, "keeping the field " + className + "." + field)) return nullptr;
    return handle;
}

// An empty handle gives empty text without a log line, so the result of a failed call can be
// passed straight in.
std::string JniBridge::StringValue(const JavaObjectPtr& string) {
    jobject raw = JniObject::Raw(string);
    if (!raw) return {};
    JNIEnv* env = ThreadEnv(vm_);
    if (!env) return {};
    // JNI leaves string functions undefined on other objects, hence the check before the cast.
    // IsInstanceOf answers true for null, so the null test above has to come first.
    if (!env->IsInstanceOf(raw, reflection_.stringClass)) {
        LogFailure("the text of an object that is not a java.lang.String was asked for");
        return {};
    }
    return JavaStringText(env, static_cast<jstring>(raw));
}

// loadClass wants dotted names such as java.lang.String, unlike the slashed form JNI's own
// FindClass takes. A failure gives an empty reference.
LocalRef<jclass> JniBridge::FindClass(JNIEnv* env, const std::string& className) {
    LocalRef<jstring> name(env, NewJavaString(env, className));
    if (!name) return {};
    LocalRef<jclass> cls(env,
                         static_cast<jclass>(env->CallObjectMethod(loader_, reflection_.loaderLoadClass, name.get())));
    if (JniFailed(env, "finding class " + className)) return {};
    return cls;
}

JavaObjectPtr JniBridge::Call(JNIEnv* env, jobject target, jclass cls, const std::string& what,
                              const std::string& method, const JavaArgs& args, CallKind kind, bool wantObject) {
    // Lives until the end of this method, which keeps the Java strings valid through Invoke.
    Arguments arguments(env, args);
    if (!arguments.ok()) return nullptr;
    ChosenMethod chosen = ChooseOverload(env, reflection_, cls, method, arguments.kinds(), kind, what);
    if (!chosen.id) return nullptr;
    // Checked before invoking, so a method of the wrong result type has no side effects.
    if (wantObject && chosen.result != JavaType::Object) {
        LogFailure(what + " gives no object; not called");
        return nullptr;
    }
    LocalRef<jobject> result(env, Invoke(env, kind, target, cls, chosen, arguments.values()));
    if (JniFailed(env, "calling " + what)) return nullptr;
    // An object nobody wanted is let go by `result`; on a thread that never returns to Java, local
    // references would otherwise pile up.
    if (!wantObject) return nullptr;
    JavaObjectPtr handle = JniObject::Adopt(vm_, env, result.release());
    if (JniFailed(env, "keeping the result of " + what)) return nullptr;
    return handle;
}

LocalRef<jobject> JniBridge::StaticField(JNIEnv* env, const std::string& className, const std::string& field) {
    LocalRef<jclass> cls = FindClass(env, className);
    // Without a class no name is made, so the one check below covers both failures.
    LocalRef<jstring> name(env, cls ? NewJavaString(env, field) : nullptr);
    if (!name) return {};
    // Class.getField finds public fields only, inherited ones included; for any other it throws,
    // and the lookup ends empty.
    LocalRef<jobject> found(env, env->CallObjectMethod(cls.get(), reflection_.classGetField, name.get()));
    if (JniFailed(env, "finding the field " + className + "." + field)) return {};
    jint modifiers = env->CallIntMethod(found.get(), reflection_.fieldGetModifiers);
    if (JniFailed(env, "reading the modifiers of " + className + "." + field)) return {};
    // The readers pass a null instance, which Java accepts only for static fields.
    if (!reflection_.IsStatic(env, modifiers)) {
        LogFailure("the field " + className + "." + field + " is not static");
        return {};
    }
    return found;
}

}  // namespace platform::jni
