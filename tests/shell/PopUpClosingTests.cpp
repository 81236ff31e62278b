// A pop-up between its close and its switch-off, 1.2 s later: opened again in that time it
// stays open (the pending switch-off is cancelled), and a catalogue whose item was picked
// takes no further picks until it opens again. Played in the real scenes, as a player's
// taps reach them.
#include <gtest/gtest.h>

#include <string>

#include "nail_editor/FingerSceneManager.h"
#include "platform/ScriptRunner.h"
#include "shell/Menu.h"
#include "shell/ShellTestSupport.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;
using platform::GameObject;

constexpr const char* kSelection = "Canvas/PopUps/SelectionPopUp";

class PopUpClosingTest : public GameTest {
protected:
    // Plays `script` against the scene `scene`, as `lacquerly --headless --script` does.
    static void Play(const char* script, const char* scene) {
        platform::ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.LoadText(script, "popups.txt", &error)) << error;
        runner.Attach();
        platform::SceneManager::LoadNow(scene);
        platform::Engine::Run();
        ASSERT_EQ(runner.Finish(), 0) << runner.failure();
    }
    static bool Open(GameObject* popUp) {
        return popUp && popUp->activeInHierarchy() && popUp->GetComponent<Menu>()->IsOpen();
    }
    static int Decorations() {
        const FingerSceneManager* nail = GameObject::Find("FingerSceneManager")->GetComponent<FingerSceneManager>();
        return nail->decosHolder->childCount() + nail->tempParent->childCount();
    }
    static std::string GroupShown() {
        return GlobalVariables::currentSelectionGroup ? GlobalVariables::currentSelectionGroup->name : "(none)";
    }
};

// The decals catalogue closed by its exit button, glitter opened half a second later: the
// glitter pop-up is still open long after the decals' close would have switched it off.
TEST_F(PopUpClosingTest, ACatalogueOpenedWhileTheLastOneClosesStaysOpen) {
    Play(R"(
wait 0.6
scene GameplayFinger
click Canvas/Menu/ButtonsHolder/AnimationHolder/CatalogueButtons/Button_decals
wait 0.6
expect-active Canvas/PopUps/SelectionPopUp
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ButtonExit
wait 0.5
click Canvas/Menu/ButtonsHolder/AnimationHolder/CatalogueButtons/Button_glitterynailpolish
wait 1.5
expect-active Canvas/PopUps/SelectionPopUp
)",
         "GameplayFinger");
    EXPECT_TRUE(Open(At(kSelection))) << "the glitter pop-up was switched off by the decals' close";
    EXPECT_EQ(GroupShown(), "glitterynailpolish");
    EXPECT_FALSE(Menus().IsClosing(At(kSelection)));
}

// Every kind of pop-up, opened again 0.5 s into its close: still open a second later, and
// its next close takes its full 1.2 s again.
TEST_F(PopUpClosingTest, EveryPopUpOpenedAgainWhileClosingStaysOpenAndClosesInFullLater) {
    const char* popUps[] = {"Canvas/PopUps/PopUpHandSelection", "Canvas/PopUps/PopUpMessage",
                            "Canvas/PopUps/PopUpDialog", "Canvas/PopUps/PopUpRate", kSelection};
    for (const char* path : popUps) {
        SCOPED_TRACE(path);
        OpenMainMenu();
        GameObject* popUp = At(path);
        Menus().ShowPopUpMenu(popUp);
        Seconds(0.5);
        Menus().ClosePopUpMenu(popUp);
        EXPECT_TRUE(Menus().IsClosing(popUp));
        Seconds(0.5);
        Menus().ShowPopUpMenu(popUp);
        EXPECT_FALSE(Menus().IsClosing(popUp)) << "opened again";
        Seconds(1.0);
        EXPECT_TRUE(Open(popUp)) << "switched off by the close before it was opened again";

        Menus().ClosePopUpMenu(popUp);
        Seconds(1.15);
        EXPECT_TRUE(popUp->activeSelf()) << "its own close is cut short";
        Seconds(0.1);
        EXPECT_FALSE(popUp->activeSelf()) << "its own close does not switch it off";
        EXPECT_FALSE(Menus().IsClosing(popUp));
    }
}

// Closing twice does not put the switch-off back: it comes 1.2 s after the first close.
// CloseMenu switches off at once and leaves nothing pending.
TEST_F(PopUpClosingTest, ClosingAgainKeepsTheFirstClosesTimeAndCloseMenuEndsTheClose) {
    OpenMainMenu();
    GameObject* message = At("Canvas/PopUps/PopUpMessage");
    Menus().ShowPopUpMenu(message);
    Seconds(0.5);
    Menus().ClosePopUpMenu(message);
    Seconds(0.6);
    Menus().ClosePopUpMenu(message);
    Seconds(0.65);
    EXPECT_FALSE(message->activeSelf()) << "the second close put the switch-off back";

    Menus().ShowPopUpMenu(message);
    Seconds(0.5);
    Menus().ClosePopUpMenu(message);
    Menus().CloseMenu(message);
    EXPECT_FALSE(message->activeSelf());
    EXPECT_FALSE(Menus().IsClosing(message));
    Menus().ShowPopUpMenu(message);
    Seconds(1.5);
    EXPECT_TRUE(Open(message)) << "a close ended by CloseMenu still switched the pop-up off";
}

// Three quick taps on one decal while the pop-up closes give one decoration; a catalogue
// opened again during the close takes a pick at once.
TEST_F(PopUpClosingTest, OnePickPerOpeningOfACatalogue) {
    Play(R"(
wait 0.6
scene GameplayFinger
click Canvas/Menu/ButtonsHolder/AnimationHolder/CatalogueButtons/Button_decals
wait 0.6
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item2
frames 2
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item2
frames 2
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item2
wait 0.3
click Canvas/Menu/ButtonsHolder/AnimationHolder/CatalogueButtons/Button_rhinestones
wait 0.2
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item0
frames 2
)",
         "GameplayFinger");
    EXPECT_EQ(Decorations(), 2) << "one decal and one rhinestone: the closing pop-up took every tap, "
                                   "or the one opened again during the close refused its pick";
    EXPECT_EQ(GroupShown(), "rhinestones");
}

}  // namespace
}  // namespace lacquerly
