/*
 * Resolves an entry of the member table to its JNI method id, turning a failed lookup into a log
 * line and a null, and gives out the whole table as a view of a static array.
 */
#include "platform/android/JniMembers.h"

#include <string>

#include "platform/android/JniFailure.h"

namespace platform::jni {
namespace {

constexpr Member kAll[] = {
    kClassGetMethods,
    kClassGetConstructors,
    kClassGetField,
    kClassGetName,
    kClassIsPrimitive,
    kClassGetClassLoader,
    kLoaderLoadClass,
    kMethodGetName,
    kMethodGetParameterTypes,
    kMethodGetReturnType,
    kMethodGetModifiers,
    kMethodIsBridge,
    kConstructorGetParameterTypes,
    kFieldGetModifiers,
    kFieldGet,
    kFieldGetInt,
    kModifierIsStatic,
    kObjectToString,
    kActivityRunOnUiThread,
    kTaskNew,
    kTaskTake,
    kTaskRunNative,
};

}  // namespace

std::span<const Member> AllMembers() { return kAll; }

jmethodID MethodId(JNIEnv* env, jclass cls, const Member& member) {
    // Constructors take the GetMethodID path too: JNI looks them up like instance methods, under
    // their special name and with a void result, as in (J)V.
    jmethodID id = member.kind == MemberKind::StaticMethod ? env->GetStaticMethodID(cls, member.name, member.signature)
                                                           : env->GetMethodID(cls, member.name, member.signature);
    if (JniFailed(env, std::string("finding ") + member.className + "." + member.name + member.signature)) {
        return nullptr;
    }
    return id;
}

}  // namespace platform::jni
