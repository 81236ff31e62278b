#pragma once
// Text between the game (UTF-8) and Java (UTF-16). JNI's own "UTF" functions use a
// modified UTF-8 that differs for characters outside the basic plane (emoji) and for NUL,
// so text crosses as UTF-16. Malformed input becomes U+FFFD, never a failure.
#include <jni.h>

#include <string>
#include <string_view>

namespace platform::jni {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// A new java.lang.String (a local reference), or null with a logged line.
jstring NewJavaString(JNIEnv* env, std::string_view text);
// The text of a java.lang.String; "" for null.
std::string JavaStringText(JNIEnv* env, jstring string);

}  // namespace platform::jni
