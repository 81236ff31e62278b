// The shell's scene start (first arrival, the design reset or the hand choice), scene
// changes behind the cover, pop-ups, messages, the loading overlay and the design
// operations the buttons call.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/AssetLoader.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "scenes/ShellLayout.h"
#include "shell/HandSceneHooks.h"
#include "shell/Menu.h"
#include "shell/ShellTestSupport.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;
using platform::GameObject;

// A hand scene's controller as the shell sees it.
class FakeHandScene : public platform::Component, public HandSceneHooks {
public:
    // Counts the shell's calls, so a test can tell a shape change applied straight away (1) from
    // one still waiting for the player's answer (0).
    int resets = 0;
    void ResetNailShapesAndTextures() override { ++resets; }
    bool BraceletWorn() const override { return false; }
    void ShowBraceletRemoveMark() override {}
};

// The tests that need a hand scene register this under the name GameplayHand. It adds only the
// shell and one object, whose name must stay HandSceneManager: the nail shape test finds the fake
// controller by it.
void BuildFixtureHandScene(platform::Scene&) {
    scenes::ShellLayout shell = scenes::ShellLayout::Begin("");
    GameObject::Create("HandSceneManager")->AddComponent<FakeHandScene>();
    shell.Finish({});
}

// A design with something on every part, two fingers sharing one decoration list (as copy
// mode leaves them).
struct DesignFixture {
    // Stands before picture, which is built from it: members are initialised in the order of their
    // declaration.
    platform::TexturePtr texture = std::make_shared<platform::Texture2D>(4, 4);
    // Two entries, so that a kept list (size 2) can be told from one emptied in place (size 0)
    // through this pointer as well as through the fingers.
    NailDecorationListPtr shared = std::make_shared<NailDecorationList>(2);
    platform::SpritePtr picture = platform::Sprite::Create(texture, "picture");
    ContentDataAssetPtr group = std::make_shared<ContentDataAsset>();

    // Creating a fixture is what writes the design into the globals. The members hold the same
    // pointers, so a test can check by identity whether a value was kept. It matters whether this
    // runs before or after OpenMainMenu, since an arrival without the hand choice request clears
    // most of these values.
    DesignFixture() {
        using G = GlobalVariables;
        G::nailTextures[2] = texture;
        G::nailDecoDataPerFinger[1] = shared;
        G::nailDecoDataPerFinger[3] = shared;
        G::savedRings[0] = picture;
        G::savedRings[4] = picture;
        // Resizes the list the globals already hold, so handTattooData must point to one before a
        // fixture is created.
        G::handTattooData->resize(3);
        G::currentBracelet = picture;
        // Differs from 0, the shape the reset leaves, so a kept shape and a reset one cannot be
        // confused.
        G::currentNailShape = 3;
        G::currentSkin = 2;
        G::selectedRing = picture;
        G::currentSelectionGroup = group;
        G::currentFingerIndex = 4;
    }
};

class MenuManagerTest : public GameTest {
protected:
    // Asks for the current manager on each call, because a scene load replaces the manager
    // together with its cover. A reference kept across a load would dangle.
    static platform::Animator& Cover() { return *Menus().transitionScreen; }
    static std::string TextAt(const std::string& path) { return At(path)->GetComponent<platform::Text>()->text; }
};

TEST_F(MenuManagerTest, TheFirstArrivalAtTheMainMenuPlaysNoDepartingCoverAndLaterOnesDo) {
    OpenMainMenu();
    EXPECT_EQ(GlobalVariables::mainSceneLoadCount, 1);
    EXPECT_EQ(Cover().currentStateName(), "Idle") << "coming from the splash there is no cover to take away";

    Menus().LoadSceneWithTransition("MainScene");
    EXPECT_EQ(GlobalVariables::sceneToLoad, "MainScene");
    EXPECT_EQ(Cover().currentStateName(), "TransitionArriving");
    // The scene is called MainScene before and after, so its name cannot show a reload. The Ref
    // turns false once the old manager is destroyed, and that does show it.
    const platform::Ref<MenuManager> first(&Menus());
    // Slightly longer than the cover takes to arrive, so its closing event has fired and the new
    // scene has begun to take the cover away.
    Seconds(scenes::ShellLayout::kTransitionSeconds + 0.1);
    ASSERT_FALSE(first) << "the cover's closing event must load the scene again";
    EXPECT_EQ(GlobalVariables::mainSceneLoadCount, 2);
    EXPECT_EQ(Cover().currentStateName(), "TransitionDeparting");
}

TEST_F(MenuManagerTest, OtherScenesAlwaysStartBehindTheDepartingCover) {
    platform::SceneManager::Register("GameplayHand", BuildFixtureHandScene);
    // LoadNow goes round the arriving cover, so the departing one seen below comes from the new
    // scene's own start, which the single frame lets run.
    platform::SceneManager::LoadNow("GameplayHand");
    Frames(1);
    EXPECT_EQ(Cover().currentStateName(), "TransitionDeparting");
    EXPECT_EQ(GlobalVariables::mainSceneLoadCount, 0) << "only the main menu counts its arrivals";
}

TEST_F(MenuManagerTest, ArrivingWithoutTheHandChoiceRequestClearsTheDesign) {
    // Filled before the arrival and with no ShowHandSelection call, so the scene start finds a
    // design to clear and no request to keep it.
    DesignFixture design;
    OpenMainMenu();
    using G = GlobalVariables;
    EXPECT_EQ(G::currentNailShape, 0);
    for (int f = 0; f < G::kFingerCount; ++f) {
        EXPECT_EQ(G::nailTextures[f], nullptr) << "finger " << f;
        EXPECT_EQ(G::savedRings[f], nullptr) << "finger " << f;
    }
    EXPECT_TRUE(design.shared->empty()) << "the shared list is emptied in place";
    // The pointers survive the reset, so fingers 1 and 3 still share one list afterwards. Code
    // that holds the list sees it empty rather than replaced.
    EXPECT_EQ(G::nailDecoDataPerFinger[1], design.shared);
    EXPECT_EQ(G::nailDecoDataPerFinger[3], design.shared);
    EXPECT_TRUE(G::handTattooData->empty());
    EXPECT_EQ(G::currentBracelet, nullptr);
    // What the reset leaves alone.
    EXPECT_EQ(G::currentSkin, 2);
    EXPECT_EQ(G::selectedRing, design.picture);
    EXPECT_EQ(G::currentSelectionGroup, design.group);
    EXPECT_EQ(G::currentFingerIndex, 4);
    EXPECT_FALSE(IsOn("Canvas/PopUps/PopUpHandSelection"));
}

TEST_F(MenuManagerTest, ArrivingWithTheRequestOpensTheHandChoiceAndKeepsTheDesign) {
    DesignFixture design;
    platform::SettingsStore::SetInt("appStartedNumber", 9);  // the rate prompt would be due
    OpenMainMenu();                                          // the first arrival: it resets the design as usual
    // The temporary's constructor writes the globals afresh, and the assignment then moves its
    // pointers into design, so the checks below compare with what the globals hold now. The first
    // fixture would not do: the first arrival has emptied its shared list.
    design = DesignFixture();
    // Has to come before the load: the next start of the main menu reads the request, and without
    // it would clear the design just written.
    Menus().ShowHandSelection(true);
    EXPECT_TRUE(GlobalVariables::showHandSelection);
    Menus().LoadSceneWithTransition("MainScene");
    Seconds(scenes::ShellLayout::kTransitionSeconds + 0.1);

    using G = GlobalVariables;
    EXPECT_TRUE(MenuOpen(At("Canvas/PopUps/PopUpHandSelection")));
    EXPECT_FALSE(G::showHandSelection) << "the request is used up";
    EXPECT_EQ(G::nailTextures[2], design.texture);
    EXPECT_EQ(design.shared->size(), 2u);
    EXPECT_EQ(G::savedRings[0], design.picture);
    EXPECT_EQ(G::handTattooData->size(), 3u);
    EXPECT_EQ(G::currentBracelet, design.picture);
    EXPECT_EQ(G::currentNailShape, 3);
    EXPECT_FALSE(IsOn("Canvas/PopUps/PopUpRate")) << "the rate check does not run with the request";
    EXPECT_EQ(platform::SettingsStore::GetInt("appStartedNumber"), 0) << "the first arrival showed it and set it back";
}

TEST_F(MenuManagerTest, ClosePopUpMenuKeepsThePopUpOnWhileItsClosingAnimationPlays) {
    OpenMainMenu();
    GameObject* message = At("Canvas/PopUps/PopUpMessage");
    Menus().ShowPopUpMenu(message);
    EXPECT_TRUE(platform::Log::Contains("ShowPopUpMenu::PopUpMessage"));
    Seconds(0.5);
    ASSERT_TRUE(MenuOpen(message));
    Menus().ClosePopUpMenu(message);
    // The menu counts as closed at once while its object stays active, so the two states are
    // checked separately.
    EXPECT_FALSE(message->GetComponent<Menu>()->IsOpen());
    // This wait and the next put the two checks at 1.15 s and 1.25 s, on either side of the
    // switch-off at 1.2 s.
    Seconds(1.15);
    EXPECT_TRUE(message->activeSelf()) << "switched off before 1.2 s";
    EXPECT_EQ(message->GetComponent<platform::Animator>()->currentStateName(), "Close");
    Seconds(0.1);
    EXPECT_FALSE(message->activeSelf()) << "still on after 1.2 s";
}

TEST_F(MenuManagerTest, CloseMenuAndShowMenuSwitchAtOnce) {
    OpenMainMenu();
    GameObject* dialog = At("Canvas/PopUps/PopUpDialog");
    GameObject* message = At("Canvas/PopUps/PopUpMessage");
    // No frame runs from here to the end of the test, so each check shows what the call itself
    // did, without the help of an animation or a delayed step.
    Menus().ShowMenu(dialog);
    EXPECT_TRUE(MenuOpen(dialog));
    EXPECT_EQ(Menus().currentMenu.get(), dialog->GetComponent<Menu>());
    Menus().ShowMenu(message);
    EXPECT_FALSE(dialog->activeSelf()) << "ShowMenu closes the current menu at once";
    EXPECT_TRUE(MenuOpen(message));
    Menus().CloseMenu(message);
    EXPECT_FALSE(message->activeSelf()) << "CloseMenu switches off in the same frame";
}

TEST_F(MenuManagerTest, ClosingAPopUpFreesTheScreenForTouchesBeforeItSwitchesOff) {
    OpenMainMenu();
    GameObject* message = At("Canvas/PopUps/PopUpMessage");
    Menus().ShowPopUpMenu(message);
    Seconds(0.5);
    // The centre of the 1080 x 1920 screen, which an open pop-up covers.
    const glm::vec2 middle{540, 960};
    EXPECT_TRUE(platform::EventSystem::Raycast(middle)->IsChildOf(*message)) << "an open pop-up takes the touches";
    Menus().ClosePopUpMenu(message);
    Seconds(0.5);
    // Half a second falls inside the 1.2 s of closing. If the pop-up were already off, the touch
    // check below would pass without proving anything.
    ASSERT_TRUE(message->activeSelf());
    GameObject* hit = platform::EventSystem::Raycast(middle);
    // Passes when nothing is hit or when the hit lies outside the pop-up. The null test comes
    // first because IsChildOf is called through the pointer.
    EXPECT_TRUE(!hit || !hit->IsChildOf(*message)) << "a closing pop-up must not block the menu";
}

TEST_F(MenuManagerTest, MessagesAndDialogsFillTheirTextsAndOpenAsAsked) {
    // One row for each call. The title-only calls leave the pop-up shut and the body calls open
    // it, so a caller who wants both sets the title first and the body last.
    struct Case {
        const char* what;
        std::function<void(MenuManager&)> call;
        const char* popUp;
        const char* title;  // expected, "" = left as it was
        const char* body;
        bool opens;
    } cases[] = {
        {"message", [](MenuManager& m) { m.ShowPopUpMessage("T1", "B1"); }, "PopUpMessage", "T1", "B1", true},
        {"message title", [](MenuManager& m) { m.ShowPopUpMessageTitleText("T2"); }, "PopUpMessage", "T2", "", false},
        {"message body", [](MenuManager& m) { m.ShowPopUpMessageCustomMessageText("B3"); }, "PopUpMessage", "", "B3",
         true},
        {"dialog", [](MenuManager& m) { m.ShowPopUpDialog("T4", "B4"); }, "PopUpDialog", "T4", "B4", true},
        {"dialog title", [](MenuManager& m) { m.ShowPopUpDialogTitleText("T5"); }, "PopUpDialog", "T5", "", false},
        {"dialog body", [](MenuManager& m) { m.ShowPopUpDialogCustomMessageText("B6 {0}%"); }, "PopUpDialog", "",
         "B6 {0}%", true},
    };
    for (const Case& c : cases) {
        // Each row needs a fresh menu: the first row opens PopUpMessage, and the second expects
        // the same pop-up to be shut.
        OpenMainMenu();
        const std::string root = std::string("Canvas/PopUps/") + c.popUp + "/AnimationHolder/Body/";
        const std::string title = root + "HeaderHolder/TextHeader", body = root + "ContentHolder/TextBG/TextMessage";
        // Read before the call, so that a column left as "" can be compared with the text that was
        // there.
        const std::string titleBefore = TextAt(title), bodyBefore = TextAt(body);
        c.call(Menus());
        // *c.title is the first character, which is zero for "". The row "message title" therefore
        // expects "T2" here and the old body text in the next check.
        EXPECT_EQ(TextAt(title), *c.title ? c.title : titleBefore) << c.what;
        EXPECT_EQ(TextAt(body), *c.body ? c.body : bodyBefore) << c.what;
        EXPECT_EQ(MenuOpen(At(std::string("Canvas/PopUps/") + c.popUp)), c.opens) << c.what;
    }
}

TEST_F(MenuManagerTest, DirectLoadsWithoutANameOrToAnUnknownSceneAreLoggedAndTheSceneStays) {
    struct Case {
        std::function<void(MenuManager&, const std::string&)> load;
        std::string name;
        std::string logged;
    } cases[] = {
        {[](MenuManager& m, const std::string& n) { m.LoadScene(n); }, "", "Can't load scene: Level name to set"},
        {[](MenuManager& m, const std::string& n) { m.LoadSceneAsync(n); }, "", "Can't load scene: Level name to set"},
        {[](MenuManager& m, const std::string& n) { m.LoadScene(n); }, "Nowhere", "Can't load scene: Scene 'Nowhere'"},
        {[](MenuManager& m, const std::string& n) { m.LoadSceneAsync(n); }, "Nowhere",
         "Can't load scene: Scene 'Nowhere'"},
    };
    OpenMainMenu();
    const platform::Ref<MenuManager> menus(&Menus());
    for (const Case& c : cases) {
        // Two rows in a row expect the same log line, so without clearing, the second could pass
        // on what the first one wrote.
        platform::Log::ClearCapture();
        c.load(Menus(), c.name);
        // Leaves an asynchronous load time to run its course. One started by mistake would have
        // replaced the manager by then, and the Ref below would be false.
        Frames(12);
        EXPECT_TRUE(platform::Log::ContainsSubstring(c.logged)) << "'" << c.name << "'";
        EXPECT_EQ(ActiveScene(), "MainScene");
        EXPECT_TRUE(menus) << "'" << c.name << "': the scene must not be reloaded";
    }
}

TEST_F(MenuManagerTest, DirectLoadsOfAKnownSceneReplaceTheScene) {
    platform::SceneManager::Register("GameplayHand", BuildFixtureHandScene);
    OpenMainMenu();
    Menus().LoadScene("GameplayHand");
    // A direct load is done by the next frame, with no cover to wait for; the asynchronous one
    // below is given 12 frames.
    Frames(1);
    EXPECT_EQ(ActiveScene(), "GameplayHand");
    Menus().LoadSceneAsync("MainScene");
    Frames(12);
    EXPECT_EQ(ActiveScene(), "MainScene");
}

TEST_F(MenuManagerTest, ATransitionToASceneThatCannotLoadUncoversTheCurrentScene) {
    OpenMainMenu();
    Menus().LoadSceneWithTransition("NoSuchScene");
    // By now the cover has closed and the load behind it has failed. The current scene stays, so
    // there is no new scene start to take the cover away, and the failed load itself has to lead
    // to the departure.
    Seconds(scenes::ShellLayout::kTransitionSeconds + 0.1);
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_TRUE(platform::Log::ContainsSubstring("Can't load scene: Scene 'NoSuchScene'"));
    EXPECT_EQ(Cover().currentStateName(), "TransitionDeparting") << "the cover must not stay over the menu";
}

TEST_F(MenuManagerTest, OpeningANailStoresTheFingerAndTheNailScene) {
    OpenMainMenu();
    // No time passes after this call, so the test covers what is stored for the next scene and the
    // start of the cover, not the load.
    Menus().LoadSceneWithFingerIndex(3);
    EXPECT_EQ(GlobalVariables::currentFingerIndex, 3);
    EXPECT_EQ(GlobalVariables::sceneToLoad, "GameplayFinger");
    EXPECT_EQ(Cover().currentStateName(), "TransitionArriving");
}

TEST_F(MenuManagerTest, TheLoadingOverlayComesInAndStays) {
    OpenMainMenu();
    EXPECT_FALSE(IsOn("Canvas/LoadingMenu"));
    Menus().StartLoading();
    EXPECT_TRUE(IsOn("Canvas/LoadingMenu"));
    EXPECT_EQ(At("Canvas/LoadingMenu/AnimationHolder")->GetComponent<platform::Animator>()->currentStateName(),
              "Arriving");
    // Nothing else is called meanwhile, which shows that the overlay does not leave by itself when
    // its arriving animation is over.
    Seconds(2);
    EXPECT_TRUE(IsOn("Canvas/LoadingMenu"));
}

TEST_F(MenuManagerTest, ChoosingAHandKeepsTheNailsAndTakesOffTattoosAndBracelet) {
    OpenMainMenu();
    // Created after the menu has opened: this arrival carries no request and would have cleared
    // the nails that the checks below expect to be kept.
    DesignFixture design;
    Menus().SelectHand(1);
    using G = GlobalVariables;
    EXPECT_EQ(G::currentSkin, 1);
    EXPECT_TRUE(G::handTattooData->empty());
    EXPECT_EQ(G::currentBracelet, nullptr);
    EXPECT_EQ(G::nailTextures[2], design.texture);
    EXPECT_EQ(design.shared->size(), 2u);
    EXPECT_EQ(G::savedRings[0], design.picture);
    EXPECT_EQ(G::currentNailShape, 3);
}

TEST_F(MenuManagerTest, ANailShapeChangeWarnsOnlyWhenANailIsPainted) {
    platform::SceneManager::Register("GameplayHand", BuildFixtureHandScene);
    for (bool painted : {false, true}) {
        // Clears what the previous pass left, so that the unpainted pass has no texture on any
        // finger and the dialog's absence means something.
        GlobalVariables::ResetToLaunchState();
        platform::SceneManager::LoadNow("GameplayHand");
        Frames(1);
        // A single painted nail is enough to bring up the warning.
        if (painted) GlobalVariables::nailTextures[4] = std::make_shared<platform::Texture2D>(2, 2);
        // Looked up in each pass, since LoadNow builds a new scene with a new controller whose
        // count starts at 0.
        auto* hand = GameObject::Find("HandSceneManager")->GetComponent<FakeHandScene>();
        Menus().SetNailShapeIndex(5);
        EXPECT_EQ(GlobalVariables::currentNailShape, 5) << "painted " << painted << ": stored whatever the answer";
        // With nothing painted the hand scene is reset within the call; with a painted nail the
        // reset waits for the dialog's answer, so the count is still 0 here.
        EXPECT_EQ(hand->resets, painted ? 0 : 1) << "painted " << painted;
        GameObject* dialog = At("Canvas/PopUps/PopUpDialog");
        EXPECT_EQ(MenuOpen(dialog), painted);
        if (painted) {
            EXPECT_EQ(TextAt("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader"), "Warning!");
            EXPECT_EQ(TextAt("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ContentHolder/TextBG/TextMessage"),
                      "Changing nail shapes will cause all nails to be reset! Continue?");
        }
    }
}

// The restart itself, once asked (or with nothing to lose): the scene's questions are the
// hand scene's tests.
TEST_F(MenuManagerTest, TheHandRestartClearsTheDesignAndReloadsTheHandAtOnce) {
    platform::SceneManager::Register("GameplayHand", BuildFixtureHandScene);
    platform::SceneManager::LoadNow("GameplayHand");
    Frames(1);
    DesignFixture design;
    // The restart loads the scene that is already active, so only the old manager's end can show
    // that it was loaded again.
    const platform::Ref<MenuManager> before(&Menus());
    Menus().StartOver();
    EXPECT_EQ(GlobalVariables::nailTextures[2], nullptr);
    EXPECT_TRUE(design.shared->empty());
    // Two frames do because the restart plays no arriving cover; a change through
    // LoadSceneWithTransition needs kTransitionSeconds first.
    Frames(2);
    EXPECT_EQ(ActiveScene(), "GameplayHand");
    EXPECT_FALSE(before) << "reloaded";
    EXPECT_EQ(Cover().currentStateName(), "TransitionDeparting");
}

TEST_F(MenuManagerTest, SmallOperationsWriteTheirLogLines) {
    OpenMainMenu();
    // Drops the lines written while the menu opened, so the count of 4 below comes from the four
    // calls, one line each.
    platform::Log::ClearCapture();
    Menus().ActionForwardBack();
    Menus().ActionHomeButton();
    Menus().ActionStartOver();
    Menus().ActionChangeBackground();
    const auto lines = platform::Log::Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Call Ads"), 4);
    Menus().ShowMessage("a line for the log");
    EXPECT_TRUE(platform::Log::Contains("a line for the log"));

    GameObject* logo = At("Canvas/Logo");
    Menus().DisableObject(logo);
    EXPECT_TRUE(platform::Log::Contains("Disable Object"));
    EXPECT_FALSE(logo->activeSelf());
    Menus().EnableObject(logo);
    EXPECT_TRUE(logo->activeSelf());
    Menus().DisableObject(nullptr);  // a missing object is skipped
}

TEST_F(MenuManagerTest, AMenuFillsItsParentAndSwitchesItselfOrOthersOff) {
    OpenMainMenu();
    GameObject* message = At("Canvas/PopUps/PopUpMessage");
    EXPECT_EQ(message->transform().size(), glm::vec2(1080, 1920));
    // With both offsets at zero the corners lie on their anchors, so the size checked above comes
    // from the parent and not from a size of the pop-up's own.
    EXPECT_EQ(message->transform().offsetMin(), glm::vec2(0.0f));
    EXPECT_EQ(message->transform().offsetMax(), glm::vec2(0.0f));
    Menus().ShowPopUpMenu(message);
    // Switches the menu's own object off within the call, unlike ClosePopUpMenu, which waits for
    // the closing animation.
    message->GetComponent<Menu>()->ResetObject();
    EXPECT_FALSE(message->activeSelf());
    // Works on another object, found by its name, even though the menu's own object has just been
    // switched off.
    message->GetComponent<Menu>()->DisableObject("Logo");
    EXPECT_FALSE(At("Canvas/Logo")->activeSelf());
    // Has no check after it: a name that matches nothing only has to be passed over without a
    // crash.
    message->GetComponent<Menu>()->DisableObject("NoSuchObject");
}

}  // namespace
}  // namespace lacquerly
