// Where the game's native library meets Android: SDL's activity loads it with
// System.loadLibrary, and the JVM calls JNI_OnLoad before the game starts.
#include <jni.h>

#include "platform/android/JniBridge.h"
#include "platform/sdk/Sdk.h"

// Runs on the activity's thread, whose Java caller sees the game's classes: the bridge
// keeps that class loader for the game's thread and the UI thread. The game's thread
// starts after this returns, so it finds the bridge installed.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    if (auto bridge = platform::jni::JniBridge::Create(vm)) platform::Sdk::SetAndroid(bridge);
    return JNI_VERSION_1_6;
}
