// The game as Android treats a background app: the player's answers are on the disk by the
// end of the frame they were given in, so a process ended from outside (no shutdown) keeps
// them; a trip to the background pauses the music and the game's clock.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Audio.h"
#include "platform/Button.h"
#include "services/AdsIds.h"
#include "shell/ShellTestSupport.h"
#include "support/SystemEvents.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;
using testsupport::SystemEvents;

class BackgroundTest : public GameTest {
protected:
    void TearDown() override {
        AdsIds::rates_us = "";
        GameTest::TearDown();
    }
    // The process is ended from outside after the frame: whatever the store held only in
    // memory is lost, and the next launch reads the file.
    void EndedFromOutside() {
        platform::SettingsStore::ResetForTests();
        NewRun();
    }
    static void Press(const std::string& path) {
        platform::GameObject* o = At(path);
        ASSERT_TRUE(o && o->GetComponent<platform::Button>()->InvokeClick()) << path;
    }
};

TEST_F(BackgroundTest, AnAnswerSurvivesTheProcessBeingEndedAfterItsFrame) {
    const struct {
        const char* what;
        std::function<void()> answer;
        std::function<void()> nextLaunchShows;
    } cases[] = {
        {"the privacy notice accepted",
         [] {
             OpenMainMenu();
             ASSERT_TRUE(IsOn("Canvas/PopUps/PanelPrivacy"));
             Press("Canvas/PopUps/PanelPrivacy/AnimationHolder/Body/ButtonAccept");
         },
         [] {
             OpenMainMenu();
             EXPECT_FALSE(IsOn("Canvas/PopUps/PanelPrivacy")) << "the notice came back after it was accepted";
         }},
        {"a start counted by the splash", [] { platform::SceneManager::LoadNow("Splash"); },
         [] { EXPECT_EQ(platform::SettingsStore::GetInt("appStartedNumber", -1), 1) << "the start was not counted"; }},
        {"the rate-us link followed",
         [] {
             platform::SettingsStore::SetInt("privacy", 1);
             AdsIds::rates_us = "market://details?id=example";
             OpenMainMenu();
             Press("Canvas/BottomButtons/ButtonRateUs");
         },
         [this] {
             OpenMainMenu();
             Back();
             EXPECT_TRUE(IsOn("Canvas/PopUps/PanelExit")) << "the rate-us link counts as followed";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        std::filesystem::remove(data / "settings.json");
        platform::SettingsStore::ResetForTests();
        c.answer();
        Frames(1);
        EndedFromOutside();
        c.nextLaunchShows();
    }
}

// The splash's timetable is in game time: ten seconds in the background move it by nothing,
// and the first segment lights two seconds of play after the splash began.
TEST_F(BackgroundTest, TheSplashsTimetableStandsStillInTheBackground) {
    SystemEvents system;
    platform::SceneManager::LoadNow("Splash");
    Frames(60);  // 1 s in
    auto firstSegment = [] {
        platform::GameObject* bar = platform::GameObject::Find("ProgressBar");
        return bar && bar->GetChild(0)->GetComponent<platform::Graphic>()->enabled();
    };
    SystemEvents::ToBackground();
    Frames(600);
    ASSERT_EQ(ActiveScene(), "Splash") << "the splash ran to its end in the background";
    EXPECT_FALSE(firstSegment()) << "the splash ran on in the background";
    SystemEvents::ToForeground();
    Frames(58);
    EXPECT_FALSE(firstSegment()) << "the time in the background was counted";
    Frames(3);
    EXPECT_TRUE(firstSegment()) << "the splash did not go on after the return";
}

TEST_F(BackgroundTest, TheMusicPausesInTheBackgroundAndPlaysOnAfter) {
    SystemEvents system;
    platform::SettingsStore::SetInt("privacy", 1);
    OpenMainMenu();
    Frames(1);
    ASSERT_TRUE(SoundManager::Instance()->menuMusic->isPlaying());
    ASSERT_EQ(Mix_PausedMusic(), 0);

    SystemEvents::ToBackground();
    Frames(1);
    EXPECT_TRUE(platform::AudioSystem::paused());
    EXPECT_EQ(Mix_PausedMusic(), 1) << "the music plays on in the background";
    EXPECT_TRUE(SoundManager::Instance()->menuMusic->isPlaying()) << "paused music is still the music playing";

    SystemEvents::ToForeground();
    Frames(1);
    EXPECT_FALSE(platform::AudioSystem::paused());
    EXPECT_EQ(Mix_PausedMusic(), 0) << "the music did not resume";
    EXPECT_TRUE(SoundManager::Instance()->menuMusic->isPlaying());
}

}  // namespace
}  // namespace lacquerly
