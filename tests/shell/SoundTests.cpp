// The sound manager (one per run, the on/off switch, its plays, fade-out and mute) and the
// sound toggle, down to the switch surviving a restart of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/Application.h"
#include "platform/Image.h"
#include "scenes/ShellLayout.h"
#include "shell/ShellTestSupport.h"
#include "shell/SoundSettings.h"
#include "support/LogLines.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;
using platform::AudioSourceComponent;
using platform::GameObject;

using ::testsupport::CountLines;

// A scene with the game's sound manager and a toggle button shaped as the menu's.
void BuildSoundScene(platform::Scene&) {
    scenes::EnsureSoundManager();
    GameObject* toggle = GameObject::Create("Toggle");
    // On must be child 0 and Off child 1, since Showing and PictureShows go by index. The toggle's
    // component is added when both are in place.
    scenes::Picture("On", toggle, "", {10, 10});
    scenes::Picture("Off", toggle, "", {10, 10});
    toggle->AddComponent<SoundSettings>();
}

class SoundTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Only registered here. A test can still store a value for the switch before it opens the
        // scene, which is when the manager reads it.
        platform::SceneManager::Register("Sound", BuildSoundScene);
        platform::SceneManager::Register("Elsewhere", [](platform::Scene&) {});
    }
    void OpenSoundScene() {
        platform::SceneManager::LoadNow("Sound");
        // Gives the manager and the toggle a frame to start, after which the switch has been read
        // and the picture set.
        Frames(1);
        ASSERT_NE(SoundManager::Instance(), nullptr);
    }
    // Looked up on each call and dereferenced at once, so it may only be used while a manager
    // exists.
    static SoundManager& Sound() { return *SoundManager::Instance(); }
    static SoundSettings& Toggle() { return *GameObject::Find("Toggle")->GetComponent<SoundSettings>(); }
    static bool Showing(int child) {
        return GameObject::Find("Toggle")->GetChild(child)->GetComponent<platform::Image>()->enabled();
    }
    // Holds only if exactly one of the two pictures is visible, and the right one.
    static bool PictureShows(bool on) { return Showing(0) == on && Showing(1) == !on; }
};

// Each play method is checked against its own source with the switch at 1 and then at 0. The
// music's log line is written in both cases, so the line alone does not prove that anything is
// heard.
TEST_F(SoundTest, EachSoundPlaysOnlyWithSoundOnAndTheMusicAlwaysLogs) {
    struct Case {
        const char* what;
        std::function<void(SoundManager&)> play;
        std::function<AudioSourceComponent&(SoundManager&)> source;
    } cases[] = {
        {"click", [](SoundManager& s) { s.Play_ButtonClick(); },
         [](SoundManager& s) -> AudioSourceComponent& { return *s.buttonClick; }},
        {"item", [](SoundManager& s) { s.Play_ItemSelect(); },
         [](SoundManager& s) -> AudioSourceComponent& { return *s.itemSelect; }},
        {"photo", [](SoundManager& s) { s.Play_TakePhoto(); },
         [](SoundManager& s) -> AudioSourceComponent& { return *s.takePhoto; }},
        {"stamp", [](SoundManager& s) { s.Play_Stamp(); },
         [](SoundManager& s) -> AudioSourceComponent& { return *s.stamp; }},
        {"pop", [](SoundManager& s) { s.Play_Pop(); }, [](SoundManager& s) -> AudioSourceComponent& { return *s.pop; }},
        {"swish", [](SoundManager& s) { s.Play_Swish(); },
         [](SoundManager& s) -> AudioSourceComponent& { return *s.swish; }},
        {"chime", [](SoundManager& s) { s.Play_Chime(); },
         [](SoundManager& s) -> AudioSourceComponent& { return *s.chime; }},
        {"sparkle", [](SoundManager& s) { s.Play_Sparkle(); },
         [](SoundManager& s) -> AudioSourceComponent& { return *s.sparkle; }},
        {"brush", [](SoundManager& s) { s.Play_Brush(); },
         [](SoundManager& s) -> AudioSourceComponent& { return *s.brush; }},
        {"music", [](SoundManager& s) { s.Play_MenuMusic(); },
         [](SoundManager& s) -> AudioSourceComponent& { return *s.menuMusic; }},
    };
    OpenSoundScene();
    for (int on : {1, 0}) {
        for (const Case& c : cases) {
            SoundManager::soundOn = on;
            // Stopped before each play: otherwise a sound left over from the round with sound on
            // would look as if it had played with sound off.
            c.source(Sound()).Stop();
            platform::Log::ClearCapture();
            c.play(Sound());
            EXPECT_EQ(c.source(Sound()).isPlaying(), on == 1) << c.what << ", soundOn " << on;
            if (std::string(c.what) == "music") {
                EXPECT_TRUE(platform::Log::Contains("MenuMusic Played")) << "soundOn " << on;
            }
        }
    }
}

// The switch guards stopping as well as playing. Code that turns the sound off through
// Stop_MenuMusic has to call it while soundOn is still 1, or the music goes on.
TEST_F(SoundTest, StoppingTheMusicWithSoundOffDoesNothing) {
    OpenSoundScene();
    Sound().Play_MenuMusic();
    SoundManager::soundOn = 0;
    Sound().Stop_MenuMusic();
    EXPECT_TRUE(Sound().menuMusic->isPlaying());
    SoundManager::soundOn = 1;
    Sound().Stop_MenuMusic();
    EXPECT_FALSE(Sound().menuMusic->isPlaying());
}

TEST_F(SoundTest, ASourceWithoutAClipNeverPlays) {
    OpenSoundScene();
    Sound().buttonClick->clip.reset();
    Sound().Play_ButtonClick();
    EXPECT_FALSE(Sound().buttonClick->isPlaying());
    // The second way to be without sound: a clip asked for by a file name that does not exist.
    // Playing it must be as harmless as having no clip.
    Sound().itemSelect->clip = platform::AudioClip::Load("sounds/no_such_sound.wav");
    Sound().Play_ItemSelect();
    EXPECT_FALSE(Sound().itemSelect->isPlaying());
}

TEST_F(SoundTest, TheManagerSurvivesSceneLoadsAndIsFoundAgainWhenItsCacheIsEmpty) {
    OpenSoundScene();
    // The Ref tells whether the object is still alive, which a plain pointer could not.
    platform::Ref<SoundManager> manager(SoundManager::Instance());
    EXPECT_TRUE(platform::Application::keepScreenOn());
    Sound().Play_MenuMusic();
    // This scene builds no manager of its own, so the one found afterwards can only be the first,
    // carried across the load.
    platform::SceneManager::LoadNow("Elsewhere");
    Frames(2);
    ASSERT_TRUE(manager) << "the sound manager must survive the scene load";
    EXPECT_TRUE(manager->menuMusic->isPlaying()) << "the music goes on across scenes";
    SoundManager::ResetForNewRun();  // empties the cache
    EXPECT_EQ(SoundManager::Instance(), manager.get()) << "found again among the loaded objects";
    GameObject::Destroy(&manager->gameObject());
    Frames(1);
    EXPECT_EQ(SoundManager::Instance(), nullptr) << "a destroyed manager is not handed out";
}

// A stored 0 has to replace the value the switch would have on a first run.
TEST_F(SoundTest, TheStoredSwitchIsReadWhenTheManagerStarts) {
    platform::SettingsStore::SetInt(SoundManager::kSoundOnKey, 0);
    OpenSoundScene();
    EXPECT_EQ(SoundManager::soundOn, 0);
}

TEST_F(SoundTest, FadeOutLowersTheVolumeOneStepPerFrameThenStopsAndRestoresIt) {
    // The first step runs inside StartCoroutine. From 1.0 by 0.1 that leaves 0.9 and nine more
    // frames to silence. From 0.5 by 0.2 it goes 0.3, 0.1, then 0, as the last step is cut at 0
    // instead of going negative. The source stops one frame after that. The -1 marks a start at 0,
    // which stops within the call.
    struct Case {
        float start;
        float step;
        int framesToSilence;  // frames after the call until the volume is 0
    } cases[] = {{1.0f, 0.1f, 9}, {0.5f, 0.2f, 2}, {0.0f, 0.1f, -1}};
    OpenSoundScene();
    for (const Case& c : cases) {
        AudioSourceComponent& music = *Sound().menuMusic;
        music.volume = c.start;
        // Played on the source itself, so the fade is tested apart from the switch and the log
        // line.
        music.Play();
        Sound().StartCoroutine(Sound().FadeOut(Sound().menuMusic, c.step), "FadeOut");
        if (c.framesToSilence < 0) {
            EXPECT_FALSE(music.isPlaying()) << "a silent source stops in the first step";
            EXPECT_EQ(music.volume, 0.0f);
            continue;
        }
        EXPECT_FLOAT_EQ(music.volume, std::max(0.0f, c.start - c.step)) << "the first step runs in the call";
        Frames(c.framesToSilence);
        EXPECT_EQ(music.volume, 0.0f) << c.start << " by " << c.step;
        EXPECT_TRUE(music.isPlaying()) << "still playing at volume 0";
        Frames(1);
        EXPECT_FALSE(music.isPlaying()) << c.start << " by " << c.step;
        EXPECT_FLOAT_EQ(music.volume, c.start) << "the starting volume comes back";
    }
}

TEST_F(SoundTest, TheBrushLoopsUntilStoppedThenFadesOutInFourFramesAndAPlayTakesTheFadeBack) {
    OpenSoundScene();
    AudioSourceComponent& brush = *Sound().brush;
    const float volume = brush.volume;
    EXPECT_TRUE(brush.loop) << "the brush plays as long as the stroke";
    Sound().Play_Brush();
    Sound().Play_Brush();
    EXPECT_EQ(brush.starts(), 1) << "a stroke's frames keep one loop going, never restart it";
    // This only begins the fade; the source goes on playing, and its volume changes, over the next
    // frames.
    Sound().Stop_Brush();
    Frames(2);
    EXPECT_TRUE(brush.isPlaying()) << "fading, not cut off";
    EXPECT_LT(brush.volume, volume);
    // A play in the middle of the fade must both cancel it and restore the volume. If the fade
    // kept running, it would stop the loop under the new stroke.
    Sound().Play_Brush();
    EXPECT_FLOAT_EQ(brush.volume, volume) << "a stroke going on again takes its volume back";
    // Longer than a whole fade, so one that had survived would have ended by now and been noticed.
    Frames(6);
    EXPECT_TRUE(brush.isPlaying()) << "the stopped fade lowers nothing more";
    EXPECT_FLOAT_EQ(brush.volume, volume);
    Sound().Stop_Brush();
    Frames(5);
    EXPECT_FALSE(brush.isPlaying()) << "silent and stopped within five frames";
    EXPECT_FLOAT_EQ(brush.volume, volume) << "ready for the next stroke at its own volume";
    // Stopping a brush that is already silent must do no harm: the next play still starts at the
    // full volume.
    Sound().Stop_Brush();
    EXPECT_FALSE(brush.isPlaying());
    Sound().Play_Brush();
    EXPECT_TRUE(brush.isPlaying()) << "the next stroke plays again";
    EXPECT_FLOAT_EQ(brush.volume, volume);
}

// Mute is a flag on each source, separate from soundOn, so unmuting does not need to know what the
// player chose. The loops expect each child of the manager's object to carry an audio source; a
// child added without one would break them.
TEST_F(SoundTest, MutingSilencesEverySourceWithoutTouchingTheSwitch) {
    OpenSoundScene();
    Sound().MuteAllSounds();
    for (int i = 0; i < Sound().gameObject().childCount(); ++i)
        EXPECT_TRUE(Sound().gameObject().GetChild(i)->GetComponent<AudioSourceComponent>()->mute) << "source " << i;
    EXPECT_EQ(SoundManager::soundOn, 1);
    Sound().UnmuteAllSounds();
    for (int i = 0; i < Sound().gameObject().childCount(); ++i)
        EXPECT_FALSE(Sound().gameObject().GetChild(i)->GetComponent<AudioSourceComponent>()->mute) << "source " << i;
}

TEST_F(SoundTest, TheToggleShowsTheSwitchAndFlipsIt) {
    OpenSoundScene();
    EXPECT_TRUE(PictureShows(true)) << "first run: sound on";
    Sound().Play_MenuMusic();

    Toggle().AudioOnOff();
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_TRUE(PictureShows(false));
    EXPECT_FALSE(Sound().menuMusic->isPlaying()) << "switching off stops the music at once";
    // The default of -1 tells a stored 0 from a value that was not written.
    EXPECT_EQ(platform::SettingsStore::GetInt(SoundManager::kSoundOnKey, -1), 0);

    // Clears the line logged by the first play, so that the count below covers this toggle alone.
    platform::Log::ClearCapture();
    Toggle().AudioOnOff();
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_TRUE(PictureShows(true));
    EXPECT_TRUE(Sound().menuMusic->isPlaying());
    // The click can only be heard if the switch is set to 1 before it is played, since plays are
    // silent at 0.
    EXPECT_TRUE(Sound().buttonClick->isPlaying()) << "switching on plays one click";
    EXPECT_EQ(CountLines("MenuMusic Played"), 1);
    EXPECT_EQ(platform::SettingsStore::GetInt(SoundManager::kSoundOnKey, -1), 1);
}

// The parts read the switch differently: the picture shows on for 7, while sounds play only at 1.
// The toggle has to turn 7 into 1, so it can neither subtract from 1 nor treat each value but 0 as
// on.
TEST_F(SoundTest, AStrangeStoredValueShowsOnPlaysNothingAndTheNextToggleTurnsSoundOn) {
    platform::SettingsStore::SetInt(SoundManager::kSoundOnKey, 7);
    OpenSoundScene();
    EXPECT_TRUE(PictureShows(true));
    Sound().Play_ButtonClick();
    EXPECT_FALSE(Sound().buttonClick->isPlaying());
    Toggle().AudioOnOff();
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_TRUE(Sound().menuMusic->isPlaying());
}

TEST_F(SoundTest, TheSwitchIsWrittenAtOnceAndSurvivesARestartOfTheGame) {
    platform::SettingsStore::SetInt("privacy", 1);
    OpenMainMenu();
    ASSERT_TRUE(SoundManager::Instance()->menuMusic->isPlaying()) << "the main menu starts the music";
    auto* toggle = At("Canvas/BottomButtons/ButtonSound")->GetComponent<platform::Button>();
    ASSERT_TRUE(toggle->InvokeClick());
    EXPECT_FALSE(SoundManager::Instance()->menuMusic->isPlaying());
    // Flushed by the toggle itself: a game killed now keeps the answer.
    platform::SettingsStore::ResetForTests();
    // The settings held in memory have just been dropped, so a 0 here was read back from what the
    // toggle had saved.
    EXPECT_EQ(platform::SettingsStore::GetInt(SoundManager::kSoundOnKey, -1), 0);

    // Starts the game again over the same saved settings; the main menu must then come up silent
    // and with the Off picture.
    NewRun();
    OpenMainMenu();
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_FALSE(SoundManager::Instance()->menuMusic->isPlaying()) << "no music in a run that starts with sound off";
    EXPECT_FALSE(At("Canvas/BottomButtons/ButtonSound/SoundOn")->GetComponent<platform::Image>()->enabled());
    EXPECT_TRUE(At("Canvas/BottomButtons/ButtonSound/SoundOff")->GetComponent<platform::Image>()->enabled());
}

TEST_F(SoundTest, ComingBackToTheMainMenuDoesNotRestartTheMusic) {
    platform::SettingsStore::SetInt("privacy", 1);
    OpenMainMenu();
    EXPECT_EQ(CountLines("MenuMusic Played"), 1);
    Menus().LoadSceneWithTransition("MainScene");
    // The transition's own length and a little more, so that the second load has taken place.
    Seconds(scenes::ShellLayout::kTransitionSeconds + 0.2);
    // Proves that the scene really was loaded twice. Without it, a transition that did nothing
    // would also leave one line in the log.
    EXPECT_EQ(GlobalVariables::mainSceneLoadCount, 2);
    EXPECT_EQ(CountLines("MenuMusic Played"), 1) << "the music was still playing";
    EXPECT_TRUE(SoundManager::Instance()->menuMusic->isPlaying());
}

}  // namespace
}  // namespace lacquerly
