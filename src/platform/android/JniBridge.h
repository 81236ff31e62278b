#pragma once
// The Android bridge on JNI: Java classes found through the game's class loader, methods
// chosen by reflection from the arguments (JniOverloads), tasks posted to the UI thread
// as the game's own Runnable (com.lacquerly.game.NativeTask), the host activity read from
// the engine's player class.
//
// Rules:
// - Create on a thread whose Java caller sees the game's classes: JNI_OnLoad on Android
//   (AndroidEntry.cpp), the JVM's own thread in tests. The bridge keeps that class loader,
//   so every other thread finds the same classes.
// - Any thread may call it: threads the JVM does not know are attached on first use.
// - Every local reference it makes is deleted before it returns; handles are global
//   references, deleted with the last copy of the handle.
#include <jni.h>

#include <memory>
#include <string>

#include "platform/android/JniOverloads.h"
#include "platform/android/JniReflection.h"
#include "platform/android/JniRefs.h"
#include "platform/sdk/AndroidBridge.h"

namespace platform::jni {

struct JniBridgeSettings {
    // The engine's player class, whose static field "currentActivity" is the host activity.
    std::string playerClass = "com.lacquerly.game.LacquerlyActivity";
};

class JniBridge final : public AndroidBridge {
public:
    // Empty, with a logged line, when the JVM lacks what the bridge needs (reflection, the
    // game's NativeTask class).
    static std::shared_ptr<JniBridge> Create(JavaVM* vm, JniBridgeSettings settings = {});
    ~JniBridge() override;
    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;

    JavaObjectPtr CurrentActivity() override;
    void RunOnUiThread(const JavaObjectPtr& activity, std::function<void()> task) override;

    JavaObjectPtr NewObject(const std::string& className, const JavaArgs& args) override;
    JavaObjectPtr CallObject(const JavaObjectPtr& target, const std::string& method, const JavaArgs& args) override;
    void CallVoid(const JavaObjectPtr& target, const std::string& method, const JavaArgs& args) override;
    JavaObjectPtr CallStaticObject(const std::string& className, const std::string& method, const JavaArgs& args) override;
    void CallStaticVoid(const std::string& className, const std::string& method, const JavaArgs& args) override;
    int GetStaticInt(const std::string& className, const std::string& field) override;
    JavaObjectPtr GetStaticObject(const std::string& className, const std::string& field) override;
    std::string StringValue(const JavaObjectPtr& string) override;

private:
    JniBridge(JavaVM* vm, JniBridgeSettings settings) : vm_(vm), settings_(std::move(settings)) {}
    bool Start(JNIEnv* env);

    // A class by its dotted name, through the game's class loader.
    LocalRef<jclass> FindClass(JNIEnv* env, const std::string& className);
    // Calls `method` on `target` (an instance call) or on `cls` (a static call); the
    // result, for an object result, as a handle.
    JavaObjectPtr Call(JNIEnv* env, jobject target, jclass cls, const std::string& what, const std::string& method,
                       const JavaArgs& args, CallKind kind, bool wantObject);
    // The java.lang.reflect.Field of a public static field; null, logged, otherwise.
    LocalRef<jobject> StaticField(JNIEnv* env, const std::string& className, const std::string& field);

    JavaVM* vm_;
    JniBridgeSettings settings_;
    JniReflection reflection_;
    jobject loader_ = nullptr;    // global: the game's class loader
    jclass taskClass_ = nullptr;  // global: com.lacquerly.game.NativeTask
    jmethodID taskNew_ = nullptr;
    jmethodID taskTake_ = nullptr;
};

}  // namespace platform::jni
