#pragma once
// java.lang.reflect as the bridge uses it: the methods, constructors and fields of a
// class, their parameter and result types, and whether a member is static. Loaded once
// when the bridge starts; its ids and classes are valid on every thread.
#include <jni.h>

#include <string>

namespace platform::jni {

class JniReflection {
public:
    // False, with a logged line, when the JVM lacks one of the members.
    bool Load(JNIEnv* env);
    // Deletes the class references taken by Load.
    void Release(JNIEnv* env);

    // A class's name as Java spells it ("int", "java.lang.String"); "" on failure.
    std::string ClassName(JNIEnv* env, jclass cls) const;
    bool IsPrimitive(JNIEnv* env, jclass cls) const;
    bool IsStatic(JNIEnv* env, jint modifiers) const;

    jclass stringClass = nullptr;  // java.lang.String
    jclass modifierClass = nullptr;

    jmethodID classGetMethods = nullptr;
    jmethodID classGetConstructors = nullptr;
    jmethodID classGetField = nullptr;
    jmethodID classGetName = nullptr;
    jmethodID classIsPrimitive = nullptr;
    jmethodID classGetClassLoader = nullptr;
    jmethodID loaderLoadClass = nullptr;
    jmethodID methodGetName = nullptr;
    jmethodID methodGetParameterTypes = nullptr;
    jmethodID methodGetReturnType = nullptr;
    jmethodID methodGetModifiers = nullptr;
    jmethodID methodIsBridge = nullptr;
    jmethodID constructorGetParameterTypes = nullptr;
    jmethodID fieldGetModifiers = nullptr;
    jmethodID fieldGet = nullptr;
    jmethodID fieldGetInt = nullptr;
    jmethodID modifierIsStatic = nullptr;
};

}  // namespace platform::jni
