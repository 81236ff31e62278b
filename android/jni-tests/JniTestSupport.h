#pragma once
// One JVM for the whole test program (a process can create only one), started before the
// first test with the stand-in Android classes, the game's Java side and the fixtures on
// its class path, and with JNI checking on. Everything the JVM prints is kept, so that a
// test can fail on a JNI warning (a leaked local reference, a call with an exception
// pending) instead of scrolling past it.
#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/android/JniBridge.h"

namespace jnitest {

// The Java class whose overloaded methods and constructors the bridge tests call.
inline constexpr const char* kOverloads = "lacquerly.jnitest.Overloads";

JavaVM* Vm();
JNIEnv* Env();  // of the calling thread, which must be attached

// What the JVM printed since the last ClearJvmOutput.
std::string JvmOutput();
void ClearJvmOutput();

// The stand-ins' recorded calls since the last call, one line each ("[game] Intent#1...").
std::vector<std::string> Recorded();
// Forgets recorded calls and object names and the host activity, and puts the stand-in
// device back to Android 14 with no storage and no permissions.
void ResetStandIns();
// Waits until the stand-in UI thread has run every task posted so far.
void DrainUiThread();
// Sets a public static field of a stand-in class ("lacquerly/standins/Device").
void SetStaticInt(const char* className, const char* field, int value);
void SetStaticString(const char* className, const char* field, const char* value);
void SetStaticBool(const char* className, const char* field, bool value);

// The game's activity, made and taken through onCreate (or onDestroy), as Android would.
platform::JavaObjectPtr CreateHostActivity(platform::AndroidBridge& bridge);
void CallLifecycle(const platform::JavaObjectPtr& activity, const char* method);  // "onCreate", "onDestroy"

// Each case starts from fresh stand-ins and a fresh bridge, and fails when the JVM warned
// about the bridge's use of JNI.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<platform::jni::JniBridge> bridge;
};

}  // namespace jnitest
