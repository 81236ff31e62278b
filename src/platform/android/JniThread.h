#pragma once
// The JNI environment of the calling thread. Java threads (the game's SDL thread, the UI
// thread) have one already; any other thread is attached on its first call and detached
// when it ends.
#include <jni.h>

namespace platform::jni {

// Null, with a logged line, when the thread cannot be attached.
JNIEnv* ThreadEnv(JavaVM* vm);

}  // namespace platform::jni
