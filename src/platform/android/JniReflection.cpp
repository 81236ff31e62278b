/*
 * Looks up the java.lang.reflect members the bridge needs and wraps the small questions asked
 * through them. Load fills the class references and ids first; the query methods depend on them
 * and do no lookup of their own. Release gives the class references back, after which the object
 * must be loaded again before use. A query that meets a Java exception logs it and answers with an
 * empty name or false.
 */
#include "platform/android/JniReflection.h"

#include "platform/android/JniFailure.h"
#include "platform/android/JniMembers.h"
#include "platform/android/JniRefs.h"
#include "platform/android/JniText.h"

namespace platform::jni {
namespace {

// A system class as a global reference; null, logged, when missing.
jclass GlobalClass(JNIEnv* env, const char* name) {
    // The local reference ends with this scope, while the global one returned can be used later
    // and on other threads.
    LocalRef<jclass> local(env, env->FindClass(name));
    if (JniFailed(env, std::string("finding ") + name) || !local) return nullptr;
    return static_cast<jclass>(env->NewGlobalRef(local.get()));
}

}  // namespace

bool JniReflection::Load(JNIEnv* env) {
    // Only these two classes are kept, because later calls pass them to JNI: stringClass to test
    // whether a parameter takes a text, modifierClass as the target of a static call. The classes
    // below serve only to look up ids, so local references are enough.
    stringClass = GlobalClass(env, "java/lang/String");
    modifierClass = GlobalClass(env, kModifierIsStatic.className);
    LocalRef<jclass> classClass(env, env->FindClass(kClassGetMethods.className));
    LocalRef<jclass> loaderClass(env, env->FindClass(kLoaderLoadClass.className));
    LocalRef<jclass> methodClass(env, env->FindClass(kMethodGetName.className));
    LocalRef<jclass> constructorClass(env, env->FindClass(kConstructorGetParameterTypes.className));
    LocalRef<jclass> fieldClass(env, env->FindClass(kFieldGet.className));
    if (JniFailed(env, "finding the reflection classes")) return false;
    if (!stringClass || !modifierClass || !classClass || !loaderClass || !methodClass || !constructorClass ||
        !fieldClass) {
        return false;
    }

    classGetMethods = MethodId(env, classClass.get(), kClassGetMethods);
    classGetConstructors = MethodId(env, classClass.get(), kClassGetConstructors);
    classGetField = MethodId(env, classClass.get(), kClassGetField);
    classGetName = MethodId(env, classClass.get(), kClassGetName);
    classIsPrimitive = MethodId(env, classClass.get(), kClassIsPrimitive);
    classGetClassLoader = MethodId(env, classClass.get(), kClassGetClassLoader);
    loaderLoadClass = MethodId(env, loaderClass.get(), kLoaderLoadClass);
    methodGetName = MethodId(env, methodClass.get(), kMethodGetName);
    methodGetParameterTypes = MethodId(env, methodClass.get(), kMethodGetParameterTypes);
    methodGetReturnType = MethodId(env, methodClass.get(), kMethodGetReturnType);
    methodGetModifiers = MethodId(env, methodClass.get(), kMethodGetModifiers);
    methodIsBridge = MethodId(env, methodClass.get(), kMethodIsBridge);
    constructorGetParameterTypes = MethodId(env, constructorClass.get(), kConstructorGetParameterTypes);
    fieldGetModifiers = MethodId(env, fieldClass.get(), kFieldGetModifiers);
    fieldGet = MethodId(env, fieldClass.get(), kFieldGet);
    fieldGetInt = MethodId(env, fieldClass.get(), kFieldGetInt);
    // The one static method here; its table entry says so, which makes MethodId use the static
    // lookup.
    modifierIsStatic = MethodId(env, modifierClass, kModifierIsStatic);
    // Each lookup above runs even after an earlier one failed, so the log names every missing
    // member and not just the first.
    return classGetMethods && classGetConstructors && classGetField && classGetName && classIsPrimitive &&
           classGetClassLoader && loaderLoadClass && methodGetName && methodGetParameterTypes && methodGetReturnType &&
           methodGetModifiers && methodIsBridge && constructorGetParameterTypes && fieldGetModifiers && fieldGet &&
           fieldGetInt && modifierIsStatic;
}

// Copes with a Load that stopped halfway, since a class not found is still null, and a second call
// does nothing. The method ids are not references and need no deletion.
void JniReflection::Release(JNIEnv* env) {
    if (stringClass) env->DeleteGlobalRef(stringClass);
    if (modifierClass) env->DeleteGlobalRef(modifierClass);
    stringClass = modifierClass = nullptr;
}

// Array classes come back in Java's own encoding, so int[] reads "[I". The text is copied out
// before the local string is deleted.
std::string JniReflection::ClassName(JNIEnv* env, jclass cls) const {
    LocalRef<jstring> name(env, static_cast<jstring>(env->CallObjectMethod(cls, classGetName)));
    if (JniFailed(env, "reading a class name")) return {};
    return JavaStringText(env, name.get());
}

bool JniReflection::IsPrimitive(JNIEnv* env, jclass cls) const {
    jboolean primitive = env->CallBooleanMethod(cls, classIsPrimitive);
    // The exception is checked before the value is used, because the result of a call that threw
    // means nothing.
    return !JniFailed(env, "asking whether a class is primitive") && primitive;
}

bool JniReflection::IsStatic(JNIEnv* env, jint modifiers) const {
    // The modifiers are a bit set from a method or field; Java's own Modifier class reads the
    // static bit out of it.
    jboolean isStatic = env->CallStaticBooleanMethod(modifierClass, modifierIsStatic, modifiers);
    return !JniFailed(env, "reading a member's modifiers") && isStatic;
}

}  // namespace platform::jni
