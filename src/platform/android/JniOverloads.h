#pragma once
// Chooses which Java method or constructor a call from the game means. The game names a
// method and passes untyped arguments (ints, texts, objects, nulls); like the Java
// compiler, the bridge takes the public overloads of that name and arity whose parameters
// accept the arguments, and of those the one more specific than every other:
// - an int fits an int parameter (no boxing, no widening);
// - a text fits a parameter a java.lang.String can be assigned to (String, CharSequence,
//   Object, ...);
// - an object fits a parameter of a class or interface it is an instance of, by its
//   run-time class; a null fits any parameter that is not primitive;
// - one overload is more specific than another when each of its parameter types can be
//   assigned to the other's. Equal parameter lists (a covariant override and its bridge
//   method) are one choice: the method itself, not the bridge.
// Instance calls consider instance methods only, static calls static methods only, and a
// variable-arity method takes its array as one argument.
#include <jni.h>

#include <span>
#include <string>
#include <string_view>

#include "platform/android/JniReflection.h"

namespace platform::jni {

enum class JavaType { Void, Boolean, Byte, Char, Short, Int, Long, Float, Double, Object };
enum class CallKind { Instance, Static, Constructor };

// One argument as the choice sees it: its kind, and the object for Kind::Object.
struct JniArg {
    enum class Kind { Int, String, Object, Null };
    Kind kind = Kind::Null;
    jobject object = nullptr;
};

struct ChosenMethod {
    jmethodID id = nullptr;  // null: nothing fits, or two fit equally well
    JavaType result = JavaType::Object;
};

// `what` names the member in the logged line when the choice fails ("method
// android.content.Intent.putExtra").
ChosenMethod ChooseOverload(JNIEnv* env, const JniReflection& reflection, jclass cls, std::string_view name,
                            std::span<const JniArg> args, CallKind kind, std::string_view what);

// "(int, String, android.net.Uri, null)", for log lines.
std::string DescribeArgs(JNIEnv* env, const JniReflection& reflection, std::span<const JniArg> args);

}  // namespace platform::jni
