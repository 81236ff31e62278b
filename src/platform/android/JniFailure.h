#pragma once
// Java exceptions as log lines. Every JNI call that can throw is followed by JniFailed: a
// pending exception is cleared and logged with what the bridge was doing, so that no
// exception ever reaches the game or stays pending for the next JNI call.
#include <jni.h>

#include <string_view>

namespace platform::jni {

// True when a Java exception was pending (it is now cleared and logged as
// "Android: <doing>: <exception>").
bool JniFailed(JNIEnv* env, std::string_view doing);

// Logs a failure that is not a Java exception ("Android: <what>").
void LogFailure(std::string_view what);

}  // namespace platform::jni
