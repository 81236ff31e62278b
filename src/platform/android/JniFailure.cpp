/*
 * Turns a pending Java exception into one warning line and tells the caller whether there was one.
 * JniFailed takes the exception, clears it, and only then asks DescribeThrowable for its text.
 * LogFailure adds the common prefix, also for failures that threw nothing.
 */
#include "platform/android/JniFailure.h"

#include <string>

#include "platform/Log.h"
#include "platform/android/JniMembers.h"
#include "platform/android/JniText.h"

namespace platform::jni {
namespace {

// The exception's own toString: its class and message. Looked up here directly rather than
// through MethodId, whose failures come back here.
std::string DescribeThrowable(JNIEnv* env, jthrowable thrown) {
    jclass objectClass = env->FindClass(kObjectToString.className);
    jmethodID toString = objectClass ? env->GetMethodID(objectClass, kObjectToString.name, kObjectToString.signature)
                                     : nullptr;
    std::string text = "a Java exception";
    if (toString) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (env->ExceptionCheck()) {
            // A toString that itself throws is dropped here, and the text stays "a Java
            // exception".
            env->ExceptionClear();
        } else if (described) {
            text = JavaStringText(env, described);
        }
        if (described) env->DeleteLocalRef(described);
    } else {
        // A failed class or method lookup leaves its own exception pending.
        env->ExceptionClear();
    }
    if (objectClass) env->DeleteLocalRef(objectClass);
    return text;
}

}  // namespace

bool JniFailed(JNIEnv* env, std::string_view doing) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // JNI allows very few calls while an exception is pending, so this must come before the
    // lookups in DescribeThrowable.
    env->ExceptionClear();
    std::string text = DescribeThrowable(env, thrown);
    env->DeleteLocalRef(thrown);
    LogFailure(std::string(doing) + ": " + text);
    return true;
}

void LogFailure(std::string_view what) { Log::Warning("Android: " + std::string(what)); }

}  // namespace platform::jni
