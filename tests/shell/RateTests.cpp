// The rate prompt's schedule over many runs of the game (the settings store kept between
// them) and its answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "shell/Menu.h"
#include "shell/ShellTestSupport.h"
#include "shell/SplashScene.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;
using platform::GameObject;

// Plays the game from launch to the main menu again and again inside one process, and checks when
// the rate pop-up opens and what an answer to it leaves behind. Run() restarts the engine with
// NewRun(), which keeps the settings store, and lets a splash count the start before MainScene
// loads. The cases about a single showing skip the splash: they plant the start counter and call
// OpenMainMenu(). What must outlive a restart is read from the store, since the restart zeroes the
// static fields of Rate. Store links end up in `opened`, where a case can inspect them.
class RateTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        platform::Application::SetOpenUrlHandler([this](std::string url) { opened.push_back(std::move(url)); });
        // A splash that only counts the start: the real one's art is not what these cases are about.
        platform::SceneManager::Register(
            "CountingSplash", [](platform::Scene&) { GameObject::Create("Splash")->AddComponent<SplashScene>(); });
    }
    // One run of the game up to the main menu; true when the rate prompt opened.
    bool Run() {
        NewRun();
        platform::SettingsStore::SetInt("privacy", 1);
        platform::SceneManager::LoadNow("CountingSplash");
        // Gives the splash at most 480 frames to hand over and stops at the first one that finds
        // MainScene active; if the frames run out, the check below fails.
        for (int i = 0; i < 60 * 8 && ActiveScene() != "MainScene"; ++i) Frames(1);
        EXPECT_EQ(ActiveScene(), "MainScene");
        // The menu needs a frame to start its objects, so the pop-up is looked at only after it.
        Frames(1);
        return RateOpen();
    }
    static GameObject* RatePopUp() { return At("Canvas/PopUps/PopUpRate"); }
    static bool RateOpen() { return RatePopUp()->activeInHierarchy() && RatePopUp()->GetComponent<Menu>()->IsOpen(); }
    // A star is lit when its Image component is enabled; stars are numbered from 1.
    static bool StarLit(int i) {
        return GameObject::Find(Rate::StarPath(i))->GetComponent<platform::Image>()->enabled();
    }
    static void Press(const std::string& path) {
        GameObject* button = At(path);
        ASSERT_TRUE(button && button->GetComponent<platform::Button>()->InvokeClick()) << path;
    }

    std::vector<std::string> opened;
};

TEST_F(RateTest, WithoutAnAnswerThePromptShowsOnTheSixthRunAndEverySixthAfter) {
    std::vector<int> shownOn;
    // Each run counts one start: run 6 reaches six and puts the counter back to 0, runs 7 to 12
    // count to six again, and run 13 shows that the prompt does not stay due.
    for (int run = 1; run <= 13; ++run) {
        if (Run()) shownOn.push_back(run);
        if (run == 6) {
            // The default of -1 tells a stored 0 from a key that is not there.
            EXPECT_EQ(platform::SettingsStore::GetInt(Rate::kStartCounterKey, -1), 0) << "set back when shown";
        }
        // The player leaves without answering; the close button only puts it off.
        if (RateOpen()) Press("Canvas/PopUps/PopUpRate/AnimationHolder/Body/ButtonExit");
    }
    EXPECT_EQ(shownOn, (std::vector<int>{6, 12}));
}

TEST_F(RateTest, ARunThatShowedThePromptDoesNotShowItAgainOnComingBack) {
    platform::SettingsStore::SetInt(Rate::kStartCounterKey, 6);
    OpenMainMenu();
    ASSERT_TRUE(RateOpen());
    Press("Canvas/PopUps/PopUpRate/AnimationHolder/Body/ButtonExit");
    Menus().LoadSceneWithTransition("MainScene");
    Seconds(1.0);
    // Proves that the scene was really loaded again; otherwise the check below would pass on the
    // old scene, whose pop-up was just closed.
    ASSERT_EQ(GlobalVariables::mainSceneLoadCount, 2);
    EXPECT_FALSE(RateOpen());
}

TEST_F(RateTest, AStarLightsTheStarsUpToItOpensTheStoreAndClosesHalfASecondLater) {
    platform::SettingsStore::SetInt(Rate::kStartCounterKey, 6);
    OpenMainMenu();
    ASSERT_TRUE(RateOpen());
    Seconds(0.5);
    Press("Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG3");
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(StarLit(i), i <= 3) << "star " << i;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("market://details?id=", 0), 0u) << opened[0];
    EXPECT_EQ(Rate::alreadyRated, 1);
    // Looks at 0.45 s and 0.55 s, on either side of the half second. The last wait ends at 1.85 s,
    // past the switch-off that follows 1.2 s after the close.
    Seconds(0.45);
    EXPECT_TRUE(RatePopUp()->GetComponent<Menu>()->IsOpen()) << "closed before 0.5 s";
    Seconds(0.1);
    EXPECT_FALSE(RatePopUp()->GetComponent<Menu>()->IsOpen()) << "still open after 0.5 s";
    Seconds(1.3);
    EXPECT_FALSE(RatePopUp()->activeSelf());
}

TEST_F(RateTest, AnAnswerIsStoredAtOnceAndNoLaterRunAsksAgain) {
    struct Case {
        const char* answer;
    } cases[] = {{"Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG5"},
                 {"Canvas/PopUps/PopUpRate/AnimationHolder/Body/ButtonNoThanks"}};
    for (const Case& c : cases) {
        NewRun();
        // The answer stored by the case before would keep the prompt from opening, so the store is
        // emptied before the counter is planted.
        platform::SettingsStore::DeleteAll();
        platform::SettingsStore::SetInt(Rate::kStartCounterKey, 6);
        OpenMainMenu();
        ASSERT_TRUE(RateOpen()) << c.answer;
        Press(c.answer);
        Seconds(0.6);
        EXPECT_FALSE(RatePopUp()->GetComponent<Menu>()->IsOpen()) << c.answer;
        platform::SettingsStore::ResetForTests();  // what a killed game would find
        EXPECT_EQ(platform::SettingsStore::GetInt(Rate::kAlreadyRatedKey), 1) << c.answer << ": saved by the answer";
        // NewRun() zeroes Rate::alreadyRated, so only the stored answer can keep the prompt shut,
        // even with a counter that is due.
        for (int later : {6, 12, 100}) {
            NewRun();
            platform::SettingsStore::SetInt(Rate::kStartCounterKey, later);
            OpenMainMenu();
            EXPECT_FALSE(RateOpen()) << c.answer << ", counter " << later;
            EXPECT_EQ(platform::SettingsStore::GetInt(Rate::kStartCounterKey), later) << "the counter is left alone";
        }
    }
}

// RatePromptDue() also writes: when it says yes it sets the counter to 0, so a second call would
// get another answer. Six is a threshold, not a multiple, as 40 is due too; an answered prompt
// leaves the counter at 6.
TEST_F(RateTest, TheScheduleAlone) {
    struct Case {
        int counter;
        int answered;
        bool due;
        int counterAfter;
    } cases[] = {{0, 0, false, 0}, {5, 0, false, 5}, {6, 0, true, 0},
                 {40, 0, true, 0}, {6, 1, false, 6}, {-3, 0, false, -3}};
    for (const Case& c : cases) {
        platform::SettingsStore::SetInt(Rate::kStartCounterKey, c.counter);
        platform::SettingsStore::SetInt(Rate::kAlreadyRatedKey, c.answered);
        EXPECT_EQ(Rate::RatePromptDue(), c.due) << c.counter << "/" << c.answered;
        EXPECT_EQ(platform::SettingsStore::GetInt(Rate::kStartCounterKey), c.counterAfter)
            << c.counter << "/" << c.answered;
    }
    platform::SettingsStore::DeleteAll();
    EXPECT_FALSE(Rate::RatePromptDue()) << "nothing stored: the first run";
}

}  // namespace
}  // namespace lacquerly
