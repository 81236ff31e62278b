// The game's activity as the bridge and Android see it: it publishes itself as the host
// activity, keeps the back key for the game, loads every native library SDL needs, asks
// for no permission at start; and the native library
// installs the bridge when it is loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JniTestSupport.h"
#include "platform/Log.h"
#include "platform/sdk/Sdk.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*);

namespace {

using jnitest::Recorded;
using platform::JavaObjectPtr;
using platform::jni::JniObject;

bool Same(const JavaObjectPtr& a, const JavaObjectPtr& b) {
    return jnitest::Env()->IsSameObject(JniObject::Raw(a), JniObject::Raw(b));
}

class HostActivityTest : public jnitest::BridgeTest {};

TEST_F(HostActivityTest, IsTheCurrentActivityFromCreateToDestroy) {
    JavaObjectPtr activity = bridge->NewObject("com.lacquerly.game.LacquerlyActivity", {});
    EXPECT_FALSE(bridge->CurrentActivity()) << "no current activity before onCreate";
    jnitest::CallLifecycle(activity, "onCreate");
    JavaObjectPtr current = bridge->CurrentActivity();
    ASSERT_TRUE(current);
    EXPECT_TRUE(Same(current, activity));
    jnitest::CallLifecycle(activity, "onDestroy");
    EXPECT_FALSE(bridge->CurrentActivity()) << "a destroyed activity is not the host";
}

// When Android makes the new activity before it destroys the old one, the old one's end
// must not take the new one's place away.
TEST_F(HostActivityTest, AnOldActivityEndingLaterLeavesTheNewOne) {
    JavaObjectPtr old = jnitest::CreateHostActivity(*bridge);
    JavaObjectPtr fresh = jnitest::CreateHostActivity(*bridge);
    jnitest::CallLifecycle(old, "onDestroy");
    EXPECT_TRUE(Same(bridge->CurrentActivity(), fresh));
}

TEST_F(HostActivityTest, ThePlayerClassIsASetting) {
    auto elsewhere = platform::jni::JniBridge::Create(jnitest::Vm(), {.playerClass = "com.example.NoPlayer"});
    ASSERT_TRUE(elsewhere);
    jnitest::CreateHostActivity(*bridge);
    EXPECT_FALSE(elsewhere->CurrentActivity());
    EXPECT_TRUE(platform::Log::ContainsSubstring("finding class com.example.NoPlayer"));
}

TEST_F(HostActivityTest, LoadsSdlItsSatellitesAndTheGameLast) {
    jnitest::CreateHostActivity(*bridge);
    std::vector<std::string> lines = Recorded();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1],
              "[game] LacquerlyActivity#1.onCreate (SDLActivity) loads SDL2, SDL2_image, SDL2_mixer, "
              "SDL2_ttf, main");
}

TEST_F(HostActivityTest, TheBackKeyIsLeftToTheGame) {
    JavaObjectPtr game = jnitest::CreateHostActivity(*bridge);
    JavaObjectPtr plain = bridge->NewObject("org.libsdl.app.SDLActivity", {});
    Recorded();
    bridge->CallVoid(game, "onBackPressed", {});
    EXPECT_TRUE(Recorded().empty()) << "the game's activity must not finish on the back key";
    bridge->CallVoid(plain, "onBackPressed", {});
    EXPECT_EQ(Recorded(), std::vector<std::string>{"[game] SDLActivity#1.finish()"})
        << "without the trap the activity finishes (the stand-in's default)";
}

// The storage permission is the first save's question (the gallery tests), never the
// start's, whatever the Android version.
TEST_F(HostActivityTest, StartingAsksForNoPermission) {
    for (int sdk : {22, 23, 29, 30, 34}) {
        jnitest::SetStaticInt("android/os/Build$VERSION", "SDK_INT", sdk);
        jnitest::CreateHostActivity(*bridge);
        jnitest::DrainUiThread();
        for (const std::string& line : Recorded())
            EXPECT_EQ(line.find("requestPermissions"), std::string::npos) << "API " << sdk << ": " << line;
    }
}

TEST_F(HostActivityTest, LoadingTheNativeLibraryInstallsTheBridge) {
    platform::Sdk::Reset();
    EXPECT_EQ(JNI_OnLoad(jnitest::Vm(), nullptr), JNI_VERSION_1_6);
    std::shared_ptr<platform::AndroidBridge> installed = platform::Sdk::android();
    EXPECT_NE(dynamic_cast<platform::jni::JniBridge*>(installed.get()), nullptr);
    platform::Sdk::Reset();
}

}  // namespace
