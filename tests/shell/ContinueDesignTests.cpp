// The design in progress survives the game being ended from outside: an editor scene that
// ends, or the app going to the background, leaves a saved copy, and the next launch's main
// menu offers to continue it; a quit through the game's own buttons offers nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "design/ContentDataAsset.h"
#include "design/DesignInProgress.h"
#include "design/DesignStore.h"
#include "hand_editor/TattooControll.h"
#include "nail_editor/paint/Tintwork.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "shell/ShellTestSupport.h"
#include "support/DesignAlbumCase.h"
#include "support/SystemEvents.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;
using testsupport::SystemEvents;
namespace fs = std::filesystem;

constexpr const char* kDialog = "Canvas/PopUps/PopUpDialog";
constexpr const char* kDialogTitle = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader";
using testsupport::album::kQuestionNo;
using testsupport::album::kQuestionYes;
constexpr platform::Color32 kMark{12, 200, 34, 255};

class ContinueDesignTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        NewDesignRun();
        platform::SettingsStore::SetInt("privacy", 1);  // the notice was answered long ago
    }
    void TearDown() override {
        DesignStore::Flush();
        GameTest::TearDown();
        NewDesignRun();
    }
    static void NewDesignRun() {
        DesignStore::ResetForTests();
        DesignInProgress::ResetForNewRun();
    }

    // The process killed: the files stay as the moment left them, nothing of the shutdown
    // (no scene ends) reaches the disk, and the next launch starts from those files.
    void Killed() {
        DesignStore::Flush();
        const fs::path folder(data.path());
        const fs::path saved = folder.string() + "-at-the-kill";
        fs::remove_all(saved);
        fs::copy(folder, saved, fs::copy_options::recursive);
        NewRun();
        DesignStore::Flush();
        fs::remove_all(folder);
        fs::rename(saved, folder);
        platform::SettingsStore::ResetForTests();
        NewDesignRun();
    }
    // The game ended in order (its scenes end, the engine shuts down), then started again.
    void Restarted() {
        NewRun();
        DesignStore::Flush();
        NewDesignRun();
    }

    static void Press(const std::string& path) {
        platform::GameObject* o = At(path);
        ASSERT_TRUE(o && o->GetComponent<platform::Button>()->InvokeClick()) << path;
        Frames(1);
    }
    static std::string DialogTitle() {
        platform::GameObject* title = At(kDialogTitle);
        return title ? title->GetComponent<platform::Text>()->text : "";
    }
    static bool Offered() { return IsOn(kDialog) && DialogTitle() == "Continue your design?"; }

    // The main menu, then the hand scene with a ring on finger 1 chosen there.
    static void DressedHand() {
        OpenMainMenu();
        GlobalVariables::showHandSelection = true;
        platform::SceneManager::LoadNow("GameplayHand");
        Frames(2);
        GlobalVariables::savedRings[1] = ContentDataAsset::Load("rings")->content.at(2);
    }
    // The dressed hand sent to the background and killed there, then the game started again.
    void OfferedAfterAKillInTheHandScene() {
        DressedHand();
        SystemEvents::ToBackground();
        Frames(1);
        Killed();
        OpenMainMenu();
    }
    static platform::SpritePtr Ring() { return ContentDataAsset::Load("rings")->content.at(2); }

    // Finger 3 in the nail scene, set up, with a pixel painted that the design does not have yet.
    static void PaintingNail3() {
        GlobalVariables::currentFingerIndex = 3;
        platform::SceneManager::LoadNow("GameplayFinger");
        Seconds(0.3);
        platform::GameObject* paintObject = platform::GameObject::Find("PaintEngine");
        ASSERT_TRUE(paintObject) << "no paint engine";
        auto* paint = paintObject->GetComponent<Tintwork>();
        ASSERT_TRUE(paint && paint->tex) << "the nail was not set up";
        paint->tex->SetPixel(20, 30, kMark);
        paint->tex->Apply();
    }
    static bool Nail3Painted() {
        const platform::TexturePtr& nail = GlobalVariables::nailTextures[3];
        if (!nail) return false;
        const platform::Color32 c = nail->GetPixel(20, 30);
        return c.r == kMark.r && c.g == kMark.g && c.b == kMark.b;
    }

    // The next launch's main menu, the offer answered yes: the hand scene with the design.
    void ContinueAtTheNextLaunch() {
        OpenMainMenu();
        ASSERT_TRUE(Offered()) << "no offer to continue";
        EXPECT_FALSE(GlobalVariables::savedRings[1]) << "the design stays bare until the player says yes";
        Press(kQuestionYes);
        Seconds(1.5);
        EXPECT_EQ(ActiveScene(), "GameplayHand");
    }
};

TEST_F(ContinueDesignTest, AGameEndedInAnEditorSceneOffersItsDesignAtTheNextLaunch) {
    SystemEvents events;
    const struct {
        const char* what;
        std::function<void()> play;  // ends with the process about to be killed
        bool nail3Painted;
    } endings[] = {
        {"the hand scene, sent to the background",
         [] {
             DressedHand();
             SystemEvents::ToBackground();
             Frames(1);
         },
         false},
        {"the nail scene, sent to the background while painting",
         [] {
             DressedHand();
             PaintingNail3();
             SystemEvents::ToBackground();
             Frames(1);
         },
         true},
        {"the nail scene ended by its way back, killed in the hand scene",
         [] {
             DressedHand();
             PaintingNail3();
             Press("Canvas/Menu/ButtonsHolder/AnimationHolder/MenuLeft/GameplayHand");
             Seconds(1.5);
             ASSERT_EQ(ActiveScene(), "GameplayHand");
         },
         true},
        {"the hand scene ended by the way to the showcase, killed there",
         [] {
             DressedHand();
             Press("Canvas/Menu/ButtonsHolder/AnimationHolder/TopButtons/ButtonNext");
             Seconds(1.5);
             ASSERT_EQ(ActiveScene(), "FinalScene");
         },
         false},
    };
    for (const auto& e : endings) {
        SCOPED_TRACE(e.what);
        e.play();
        Killed();
        ContinueAtTheNextLaunch();
        EXPECT_EQ(GlobalVariables::savedRings[1], Ring()) << "the ring chosen in the hand scene";
        EXPECT_EQ(Nail3Painted(), e.nail3Painted) << "the nail as it was on the canvas";
        // Done with this one: the next ending starts with nothing to continue.
        Restarted();
        fs::remove_all(DesignStore::InProgressPath());
        NewDesignRun();
    }
}

TEST_F(ContinueDesignTest, TattoosLyingOnTheHandAreSavedWithTheTripToTheBackground) {
    SystemEvents events;
    DressedHand();
    GlobalVariables::currentSelectionGroup = ContentDataAsset::Load("tattoos");
    auto* tattoos = At("Canvas/TattooControll")->GetComponent<TattooControll>();
    tattoos->InstantiateTattoo(1);
    Frames(2);
    ASSERT_TRUE(GlobalVariables::handTattooData->empty()) << "the design has the tattoo only once the scene is left";
    SystemEvents::ToBackground();
    Frames(1);
    Killed();
    ContinueAtTheNextLaunch();
    ASSERT_EQ(GlobalVariables::handTattooData->size(), 1u);
    EXPECT_EQ((*GlobalVariables::handTattooData)[0].tattooSprite, ContentDataAsset::Load("tattoos")->content.at(1));
}

TEST_F(ContinueDesignTest, NoMeansABareStartNowAndNoOfferNextTime) {
    SystemEvents events;
    OfferedAfterAKillInTheHandScene();
    ASSERT_TRUE(Offered());
    Press(kQuestionNo);
    Seconds(1.5);
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_FALSE(GlobalVariables::savedRings[1]);
    Killed();
    OpenMainMenu();
    EXPECT_FALSE(IsOn(kDialog)) << "the design the player let go came back";
}

TEST_F(ContinueDesignTest, TheBackKeyOnTheOfferAnswersNo) {
    SystemEvents events;
    OfferedAfterAKillInTheHandScene();
    ASSERT_TRUE(Offered());
    Back();
    Seconds(1.5);
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_FALSE(DesignInProgress::ContinueOffered());
}

TEST_F(ContinueDesignTest, AQuitThroughTheGamesOwnButtonsOffersNothing) {
    const struct {
        const char* what;
        const char* button;  // in the panel the back key opens
        int rated;           // which panel that is
    } quits[] = {
        {"leave the game, from the rate-us panel", "Canvas/PopUps/PanelRateUs/AnimationHolder/Body/ButtonLeave", 0},
        {"yes, from the leave-the-game panel", "Canvas/PopUps/PanelExit/AnimationHolder/Body/ButtonYes", 1},
    };
    for (const auto& q : quits) {
        SCOPED_TRACE(q.what);
        platform::SettingsStore::SetInt("rateus", q.rated);
        DressedHand();
        // Back to the hand choice: the design stays, and the hand scene's end saved it.
        Press("Canvas/Menu/ButtonsHolder/AnimationHolder/TopButtons/ButtonBack");
        Seconds(1.5);
        ASSERT_EQ(ActiveScene(), "MainScene");
        ASSERT_TRUE(GlobalVariables::savedRings[1]);
        Press("Canvas/PopUps/PopUpHandSelection/AnimationHolder/Body/ButtonExit");
        Seconds(1.5);
        Back();
        Press(q.button);
        EXPECT_TRUE(platform::Application::quitRequested());
        Killed();
        platform::Application::ResetQuitRequest();
        OpenMainMenu();
        EXPECT_FALSE(IsOn(kDialog)) << "the player left on purpose";
        Restarted();
    }
}

TEST_F(ContinueDesignTest, AKeptDesignIsNotOffered) {
    SystemEvents events;
    DressedHand();
    const std::string id = DesignStore::Keep(StoredDesign::Capture(), nullptr);
    DesignInProgress::MarkKept(id);
    SystemEvents::ToBackground();
    Frames(1);
    Killed();
    OpenMainMenu();
    EXPECT_FALSE(IsOn(kDialog)) << "the album holds it as it is";
}

}  // namespace
}  // namespace lacquerly
