#pragma once
// Every Java method the bridge reaches through a JNI signature string, in one table, so
// that a test can resolve each one against real classes. The methods the game names (the
// toast, the share request, the gallery utility) need none: the bridge finds those by
// reflection from the arguments (JniOverloads).
//
// Rules:
// - A signature is written here or nowhere: code looks members up through MethodId.
// - Class names are in JNI's internal form ("java/lang/Class"); a member may also be looked
//   up on a subclass of its class (runOnUiThread on the game's own activity).
#include <jni.h>

#include <span>

namespace platform::jni {

enum class MemberKind { Method, StaticMethod, Constructor };

struct Member {
    const char* className;
    const char* name;
    const char* signature;
    MemberKind kind;
};

// --- Reflection, to choose among overloads and read fields
inline constexpr Member kClassGetMethods{"java/lang/Class", "getMethods", "()[Ljava/lang/reflect/Method;",
                                         MemberKind::Method};
inline constexpr Member kClassGetConstructors{"java/lang/Class", "getConstructors",
                                              "()[Ljava/lang/reflect/Constructor;", MemberKind::Method};
inline constexpr Member kClassGetField{"java/lang/Class", "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;",
                                       MemberKind::Method};
inline constexpr Member kClassGetName{"java/lang/Class", "getName", "()Ljava/lang/String;", MemberKind::Method};
inline constexpr Member kClassIsPrimitive{"java/lang/Class", "isPrimitive", "()Z", MemberKind::Method};
inline constexpr Member kClassGetClassLoader{"java/lang/Class", "getClassLoader", "()Ljava/lang/ClassLoader;",
                                             MemberKind::Method};
inline constexpr Member kLoaderLoadClass{"java/lang/ClassLoader", "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;",
                                         MemberKind::Method};
inline constexpr Member kMethodGetName{"java/lang/reflect/Method", "getName", "()Ljava/lang/String;", MemberKind::Method};
inline constexpr Member kMethodGetParameterTypes{"java/lang/reflect/Method", "getParameterTypes",
                                                 "()[Ljava/lang/Class;", MemberKind::Method};
inline constexpr Member kMethodGetReturnType{"java/lang/reflect/Method", "getReturnType", "()Ljava/lang/Class;",
                                             MemberKind::Method};
inline constexpr Member kMethodGetModifiers{"java/lang/reflect/Method", "getModifiers", "()I", MemberKind::Method};
inline constexpr Member kMethodIsBridge{"java/lang/reflect/Method", "isBridge", "()Z", MemberKind::Method};
inline constexpr Member kConstructorGetParameterTypes{"java/lang/reflect/Constructor", "getParameterTypes",
                                                      "()[Ljava/lang/Class;", MemberKind::Method};
inline constexpr Member kFieldGetModifiers{"java/lang/reflect/Field", "getModifiers", "()I", MemberKind::Method};
inline constexpr Member kFieldGet{"java/lang/reflect/Field", "get", "(Ljava/lang/Object;)Ljava/lang/Object;",
                                  MemberKind::Method};
inline constexpr Member kFieldGetInt{"java/lang/reflect/Field", "getInt", "(Ljava/lang/Object;)I", MemberKind::Method};
inline constexpr Member kModifierIsStatic{"java/lang/reflect/Modifier", "isStatic", "(I)Z", MemberKind::StaticMethod};
// --- Failures: the text of a thrown exception
inline constexpr Member kObjectToString{"java/lang/Object", "toString", "()Ljava/lang/String;", MemberKind::Method};

// --- The UI thread: the game's own Runnable (android/) and the activity that runs it
inline constexpr Member kActivityRunOnUiThread{"android/app/Activity", "runOnUiThread", "(Ljava/lang/Runnable;)V",
                                               MemberKind::Method};
inline constexpr Member kTaskNew{"com/lacquerly/game/NativeTask", "<init>", "(J)V", MemberKind::Constructor};
inline constexpr Member kTaskTake{"com/lacquerly/game/NativeTask", "take", "()J", MemberKind::Method};
inline constexpr Member kTaskRunNative{"com/lacquerly/game/NativeTask", "runNative", "(J)V", MemberKind::StaticMethod};

// The whole table, for the test that resolves it.
std::span<const Member> AllMembers();

// The member's id on `cls`; null, with a logged line, when the class has no such member.
jmethodID MethodId(JNIEnv* env, jclass cls, const Member& member);

}  // namespace platform::jni
