// The back key, row by row: the hand choice closing at once, the pop-up listed last
// answered by its own button, the main menu's leaving, and each editor scene's own button.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Application.h"
#include "platform/Button.h"
#include "scenes/ShellLayout.h"
#include "shell/MainMenuButtons.h"
#include "shell/Menu.h"
#include "shell/ShellTestSupport.h"
#include "support/LogLines.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;
using platform::GameObject;

using ::testsupport::CountLines;

// Makes the button at `path` write "pressed <path>" when clicked, besides what it does.
void Spy(GameObject* button, const std::string& path) {
    // A failed ASSERT here leaves only this helper. The calling test goes on, and then fails at
    // its own check for the "pressed" line.
    ASSERT_NE(button, nullptr) << path;
    button->GetComponent<platform::Button>()->onClick.AddListener([path] { platform::Log::Info("pressed " + path); });
}

// A scene of the shell with its own button at `buttonPath` below "Canvas" (the editors'
// back, return and home buttons), and a pop-up of its own, "PopUpDialogSavePicture".
void BuildEditorLikeScene(const std::string& buttonPath) {
    scenes::ShellLayout shell = scenes::ShellLayout::Begin("");
    GameObject* parent = shell.canvas;
    std::string rest = buttonPath;
    // Each part before a slash becomes a nested holder and the last part becomes the button.
    // "Menu/ButtonsHolder/AnimationHolder/ButtonHome" gives three holders with ButtonHome inside
    // the third. A path without a slash puts the button straight on the canvas.
    for (auto slash = rest.find('/'); slash != std::string::npos; slash = rest.find('/')) {
        parent = scenes::Rect(rest.substr(0, slash), parent, {100, 100});
        rest = rest.substr(slash + 1);
    }
    scenes::ArtButton(rest, parent, "", {100, 100});
    scenes::PopUp save = shell.AddPopUp("PopUpDialogSavePicture", "ui/panels/popup_save_picture.svg", {960, 1500});
    GameObject* buttons = scenes::Rect("ButtonsHolder", save.body, {800, 200});
    platform::Button* no = scenes::ArtButton("ButtonNo", buttons, "ui/buttons/btn_no.svg", {160, 160});
    // The button has to close the pop-up itself, because the back key is expected to answer a
    // pop-up by pressing its button, and the tests then check that the menu is no longer open.
    scenes::OnClick(no, [menus = platform::Ref<MenuManager>(shell.menus), root = platform::Ref<GameObject>(save.root)] {
        menus->ClosePopUpMenu(root.get());
    });
    shell.AddExitButton(save);
    shell.Finish({save.root});
}

class BackPressTest : public GameTest {};

TEST_F(BackPressTest, EachEditorSceneWithNothingOpenPressesItsOwnButton) {
    struct Case {
        const char* scene;
        const char* button;  // from the scene root
    } cases[] = {
        {"GameplayHand", "Canvas/Menu/ButtonsHolder/AnimationHolder/TopButtons/ButtonBack"},
        {"GameplayFinger", "Canvas/Menu/ButtonsHolder/AnimationHolder/MenuLeft/GameplayHand"},
        {"FinalScene", "Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonHome"},
    };
    for (const Case& c : cases) {
        // The builder starts at the canvas, so the leading "Canvas/" is cut off here, while the
        // spies below look the button up by its full path.
        const std::string below = std::string(c.button).substr(std::string("Canvas/").size());
        platform::SceneManager::Register(c.scene, [below](platform::Scene&) { BuildEditorLikeScene(below); });
        platform::SceneManager::LoadNow(c.scene);
        Frames(1);
        // A scene is built with just its own button, so lookups of the other cases' paths can come
        // back null and are skipped.
        for (const Case& other : cases) {
            if (GameObject* b = platform::GameObject::Find(other.button)) Spy(b, other.button);
        }
        // Clearing here keeps the count of "Back pressed" at one per scene; otherwise the second
        // scene would also count the press made in the first.
        platform::Log::ClearCapture();
        Back();
        EXPECT_TRUE(platform::Log::Contains(std::string("pressed ") + c.button)) << c.scene;
        EXPECT_EQ(CountLines("Back pressed"), 1) << c.scene;
        EXPECT_FALSE(platform::Application::quitRequested()) << c.scene;
    }
}

// The scene holds the same button at the same path as GameplayHand, so only the scene's name can
// explain why the press leaves it alone.
TEST_F(BackPressTest, ASceneOutsideTheTableOnlyWritesTheLogLine) {
    platform::SceneManager::Register("Elsewhere", [](platform::Scene&) {
        BuildEditorLikeScene("Menu/ButtonsHolder/AnimationHolder/TopButtons/ButtonBack");
    });
    platform::SceneManager::LoadNow("Elsewhere");
    Frames(1);
    Spy(GameObject::Find("Canvas/Menu/ButtonsHolder/AnimationHolder/TopButtons/ButtonBack"), "back button");
    platform::Log::ClearCapture();
    Back();
    EXPECT_EQ(CountLines("Back pressed"), 1);
    EXPECT_FALSE(platform::Log::Contains("pressed back button"));
    EXPECT_FALSE(platform::Application::quitRequested());
}

// The scene's own button is present and spied on in each case, so the test shows both that the
// pop-up's button is pressed and that the press goes no further.
TEST_F(BackPressTest, AnOpenPopUpIsAnsweredByItsOwnButtonBeforeTheScenesButton) {
    struct Case {
        const char* popUp;   // below Canvas
        const char* button;  // below the pop-up
    } cases[] = {
        {"PopUps/PopUpMessage", "AnimationHolder/Body/ButtonsHolder/ButtonOk"},
        {"PopUps/PopUpDialog", "AnimationHolder/Body/ButtonsHolder/ButtonNo"},
        {"PopUps/PopUpDialogSavePicture", "AnimationHolder/Body/ButtonsHolder/ButtonNo"},
        {"PopUps/SelectionPopUp", "AnimationHolder/Body/ButtonExit"},
    };
    platform::SceneManager::Register("GameplayHand", [](platform::Scene&) {
        BuildEditorLikeScene("Menu/ButtonsHolder/AnimationHolder/TopButtons/ButtonBack");
    });
    for (const Case& c : cases) {
        // The scene is loaded anew for each case, so that the pop-up opened and the spies added by
        // the case before do not carry over.
        platform::SceneManager::LoadNow("GameplayHand");
        Frames(1);
        GameObject* popUp = At(std::string("Canvas/") + c.popUp);
        // This path is relative to the pop-up. It differs between cases: the message is answered
        // by its OK button, the two dialogs by No, and the selection pop-up by an exit button
        // outside ButtonsHolder.
        Spy(popUp->FindChild(c.button), c.button);
        Spy(GameObject::Find("Canvas/Menu/ButtonsHolder/AnimationHolder/TopButtons/ButtonBack"), "scene button");
        Menus().ShowPopUpMenu(popUp);
        Frames(1);
        platform::Log::ClearCapture();
        Back();
        EXPECT_TRUE(platform::Log::Contains(std::string("pressed ") + c.button)) << c.popUp;
        EXPECT_FALSE(platform::Log::Contains("pressed scene button")) << c.popUp;
        // Open and switched on are separate states: a closing pop-up stops being open at once but
        // can stay active while its animation plays.
        EXPECT_FALSE(popUp->GetComponent<Menu>()->IsOpen()) << c.popUp << ": its answer closes it";
        EXPECT_EQ(CountLines("Back pressed"), 1) << c.popUp;
    }
}

TEST_F(BackPressTest, WithTwoPopUpsOpenOnlyTheOneListedLaterIsAnswered) {
    platform::SettingsStore::SetInt("privacy", 1);
    OpenMainMenu();
    GameObject* rate = At("Canvas/PopUps/PopUpRate");
    GameObject* message = At("Canvas/PopUps/PopUpMessage");
    const auto& list = Menus().disabledObjects;
    // The order in disabledObjects decides who is answered, not the order of opening. Comparing
    // the two positions first makes a changed layout fail here, with a clear reason, and not at
    // the key presses below.
    ASSERT_LT(std::find(list.begin(), list.end(), rate), std::find(list.begin(), list.end(), message))
        << "the message must be listed after the rate pop-up";
    Menus().ShowPopUpMenu(rate);
    Menus().ShowPopUpMessage("Saved", "Your picture is in the gallery.");
    Frames(1);
    Back();
    EXPECT_FALSE(MenuOpen(message)) << "the message, listed later, is answered";
    EXPECT_TRUE(MenuOpen(rate)) << "the rate pop-up is left alone";

    // The message stays switched on while it closes, so the back key still finds it.
    Back();
    // This second press went to the closing message, so it must not have reached the rate pop-up.
    EXPECT_TRUE(MenuOpen(rate));
    // Long enough for the closing animation to end and switch the message off, which the next line
    // confirms before the third press.
    Seconds(1.3);
    ASSERT_FALSE(message->activeSelf());
    Back();
    EXPECT_FALSE(MenuOpen(rate)) << "once the message is off, the rate pop-up's exit answers";
}

TEST_F(BackPressTest, InTheMainMenuTheHandChoiceClosesAtOnceEvenOverAnotherPopUp) {
    OpenMainMenu();
    GameObject* hands = At("Canvas/PopUps/PopUpHandSelection");
    // The hand choice is recognised by its place at the front of the list, so a layout that put
    // another pop-up first would change what this press does.
    ASSERT_EQ(Menus().disabledObjects.front(), hands) << "the hand choice must be element 0";
    GameObject* message = At("Canvas/PopUps/PopUpMessage");
    Menus().ShowPopUpMenu(hands);
    Menus().ShowPopUpMessage("Hello", "A message over the hand choice");
    Frames(1);
    platform::Log::ClearCapture();
    Back();
    // Checking activeSelf is stricter than checking that the menu is closed: a pop-up closed with
    // its animation would still be active here.
    EXPECT_FALSE(hands->activeSelf()) << "closed in the frame of the press, without its animation";
    EXPECT_TRUE(MenuOpen(message)) << "one press answers one row only";
    EXPECT_EQ(CountLines("Back pressed"), 1);
}

// A main menu without the panels quits on the back key at once.
TEST_F(BackPressTest, TheMainMenuWithoutPanelsQuits) {
    // This stands in for the real main menu and must be registered before OpenMainMenu. It keeps
    // the hand choice as the pop-up handed to Finish but builds neither PanelRateUs nor PanelExit,
    // and the hand choice is not opened, so nothing is left to answer the press before quitting.
    platform::SceneManager::Register("MainScene", [](platform::Scene&) {
        scenes::ShellLayout shell = scenes::ShellLayout::Begin("");
        scenes::PopUp hands = shell.AddPopUp("PopUpHandSelection", "ui/panels/popup_hand_select.svg", {1000, 1300});
        shell.AddExitButton(hands);
        shell.Finish({hands.root});
    });
    OpenMainMenu();
    Back();
    EXPECT_TRUE(platform::Application::quitRequested());
    EXPECT_EQ(CountLines("Back pressed"), 1);
}

// In the real main menu leaving goes through the panels: the rate-us panel until the player
// has followed the rate-us link, the leave-the-game panel after; a second press closes it.
TEST_F(BackPressTest, TheMainMenuOffersAPanelAndItsYesQuits) {
    // Each case presses back three times: the first press shows the panel, the second hides it,
    // and the third shows it again so that its leave button can be clicked. With rateus 0 that is
    // PanelRateUs, with 1 it is PanelExit.
    struct Case {
        int rateUs;
        const char* shown;
        const char* hidden;
    } cases[] = {{0, "Canvas/PopUps/PanelRateUs", "Canvas/PopUps/PanelExit"},
                 {1, "Canvas/PopUps/PanelExit", "Canvas/PopUps/PanelRateUs"}};
    for (const Case& c : cases) {
        platform::SettingsStore::SetInt("privacy", 1);
        // Both settings are written before the menu is opened, so the scene already starts with
        // the values of this case.
        platform::SettingsStore::SetInt("rateus", c.rateUs);
        OpenMainMenu();
        Back();
        EXPECT_FALSE(platform::Application::quitRequested()) << "rateus " << c.rateUs;
        EXPECT_TRUE(IsOn(c.shown)) << "rateus " << c.rateUs;
        EXPECT_FALSE(IsOn(c.hidden)) << "rateus " << c.rateUs;
        Back();
        EXPECT_FALSE(IsOn(c.shown)) << "rateus " << c.rateUs << ": the second press closes the panel";
        EXPECT_FALSE(platform::Application::quitRequested());
        Back();
        ASSERT_TRUE(IsOn(c.shown));
        // The button that quits has a different name on each panel: ButtonYes on PanelExit, when
        // rateus is 1, and ButtonLeave on PanelRateUs, when it is 0.
        const std::string leave =
            std::string(c.shown) + (c.rateUs ? "/AnimationHolder/Body/ButtonYes" : "/AnimationHolder/Body/ButtonLeave");
        At(leave)->GetComponent<platform::Button>()->InvokeClick();
        EXPECT_TRUE(platform::Application::quitRequested()) << leave;
        // The quit request outlasts the scene, so without this reset the second case would fail
        // its first check that nothing has asked to quit.
        platform::Application::ResetQuitRequest();
    }
}

// This test does not set rateus, so it checks both panels: whichever one a press on the bare menu
// would have shown, neither may appear while a pop-up is open.
TEST_F(BackPressTest, APopUpOverTheMainMenuIsAnsweredBeforeAnyPanel) {
    platform::SettingsStore::SetInt("privacy", 1);
    OpenMainMenu();
    GameObject* rate = At("Canvas/PopUps/PopUpRate");
    Menus().ShowPopUpMenu(rate);
    Frames(1);
    Back();
    EXPECT_FALSE(MenuOpen(rate));
    EXPECT_FALSE(IsOn("Canvas/PopUps/PanelRateUs")) << "the press went to the pop-up, not to the panels";
    EXPECT_FALSE(IsOn("Canvas/PopUps/PanelExit"));
}

}  // namespace
}  // namespace lacquerly
