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

jint Attach(JavaVM* vm, JNIEnv** env, JavaVMAttachArgs* args) {
#ifdef __ANDROID__
    return vm->AttachCurrentThread(env, args);  // the NDK's header takes a JNIEnv**
#else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), args);
#endif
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
