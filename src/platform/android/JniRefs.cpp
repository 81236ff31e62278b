#include "platform/android/JniRefs.h"

#include <memory>

#include "platform/android/JniThread.h"

namespace platform::jni {

JavaObjectPtr JniObject::Adopt(JavaVM* vm, JNIEnv* env, jobject local) {
    if (!local) return nullptr;
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    if (!global) return nullptr;  // out of memory: the JVM has an exception pending for the caller
    return std::make_shared<JniObject>(vm, global);
}

jobject JniObject::Raw(const JavaObjectPtr& object) {
    auto* ours = dynamic_cast<const JniObject*>(object.get());
    return ours ? ours->global_ : nullptr;
}

JniObject::~JniObject() {
    if (JNIEnv* env = ThreadEnv(vm_)) env->DeleteGlobalRef(global_);
}

}  // namespace platform::jni
