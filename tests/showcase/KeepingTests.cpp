// The showcase keeps designs: a saved picture also keeps the design in My designs (new, or
// over the entry it came from), a full album asks before the oldest goes, the home button
// and the back key ask before a design that is not kept is left, and a button goes back to
// the hand to keep editing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "design/ContentDataAsset.h"
#include "design/DesignInProgress.h"
#include "design/DesignStore.h"
#include "showcase/ShowcaseTestSupport.h"
#include "support/DesignAlbumCase.h"

namespace lacquerly::showcasetest {
namespace {

using testsupport::album::kQuestion;
using testsupport::album::kQuestionNo;
using testsupport::album::kQuestionTitle;
using testsupport::album::kQuestionYes;
using testsupport::album::Ring;
constexpr const char* kHome = "Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonHome";
constexpr const char* kEdit = "Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonEdit";

class KeepingTest : public ShowcaseTest {
protected:
    void SetUp() override {
        ShowcaseTest::SetUp();
        testsupport::album::Open(now, 1000);
    }
    // Pending album work is flushed while the scene still exists, and the album is forgotten only
    // after the base has torn the scene down.
    void TearDown() override {
        testsupport::album::Flush();
        ShowcaseTest::TearDown();
        testsupport::album::Forget();
    }
    // The camera, then yes in the picture dialog.
    void SavePicture() {
        Click(kCamera);
        Frames(1);
        Seconds(0.4);
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after a failed save still run and may fail too.
        ASSERT_TRUE(Active(kDialog)) << "the picture dialog did not open";
        Click(kYes);
        Frames(2);
        // The order matters: the flush waits for the worker to write the entry, and the frame
        // after it delivers the report. Before that frame, IsKept and openedFrom may still show
        // the old state.
        DesignStore::Flush();
        Frames(1);  // the save's report, once the worker wrote it
    }
    // Sets two separate parts of the design, so a test can see that both are kept. It is static
    // because the lambdas without captures in the leaving test call it.
    static void Dress(int ring) {
        GlobalVariables::savedRings[2] = Ring(ring);
        GlobalVariables::currentNailShape = 3;
    }
    // Needs the popup to be open as well as the title to match, since the text alone does not show
    // that anything is being asked.
    static bool Asking(const std::string& title) { return Active(kQuestion) && TextAt(kQuestionTitle) == title; }
    // Can be called whether or not a message is up. The wait runs in both cases and lets popups
    // finish closing before the next click.
    void CloseMessage() {
        if (Active(kMessage)) Click("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonsHolder/ButtonOk");
        Seconds(1.4);
    }

    std::int64_t now = 1'700'000'000'000;
};

TEST_F(KeepingTest, ASavedPictureKeepsTheDesignWithTheCaptureAsItsThumbnail) {
    Dress(1);
    OpenShowcase();
    SavePicture();
    // True asks for the thumbnails as well; the other tests need only ids and counts and pass
    // false.
    const std::vector<AlbumEntry> album = DesignStore::List(true);
    ASSERT_EQ(album.size(), 1u) << "the design was not kept";
    ASSERT_TRUE(album[0].index.thumbnail);
    EXPECT_EQ(album[0].index.thumbnail->width(), DesignStore::kThumbnailWidth);
    const std::optional<StoredDesign> kept = DesignStore::Open(album[0].id);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->rings[2], Ring(1));
    EXPECT_EQ(kept->nailShape, 3);
    EXPECT_TRUE(DesignInProgress::IsKept());
    // The kept entry becomes the one this design came from, which is what lets the next save
    // update it instead of adding another.
    EXPECT_EQ(DesignInProgress::openedFrom(), album[0].id);
}

TEST_F(KeepingTest, SavingAgainUpdatesTheEntryTheDesignCameFrom) {
    const struct {
        const char* what;
        bool openedFromTheAlbum;
    } cases[] = {{"kept in this visit", false}, {"opened from My designs", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases need an empty album and a design with no entry behind it. An entry left by
        // the first case would make the second count 2.
        std::filesystem::remove_all(DesignStore::AlbumPath());
        DesignInProgress::ResetForNewRun();
        Dress(1);
        std::string id;
        if (c.openedFromTheAlbum) {
            id = DesignStore::Keep(StoredDesign::Capture(), nullptr);
            DesignInProgress::Open(id, *DesignStore::Open(id));
        }
        OpenShowcase();
        // In this case the id exists only after a first save, so it is read from the design in
        // progress and not from Keep.
        if (!c.openedFromTheAlbum) {
            SavePicture();
            CloseMessage();
            id = DesignInProgress::openedFrom();
        }
        ASSERT_FALSE(id.empty());
        GlobalVariables::savedRings[2] = Ring(4);  // changed, as the hand scene would
        SavePicture();
        const std::vector<AlbumEntry> album = DesignStore::List(false);
        ASSERT_EQ(album.size(), 1u) << "a second entry instead of the same one updated";
        EXPECT_EQ(album[0].id, id);
        EXPECT_EQ(DesignStore::Open(id)->rings[2], Ring(4));
        CloseMessage();
    }
}

TEST_F(KeepingTest, AFullAlbumAsksBeforeTheOldestGoesAndANoDropsNothing) {
    std::string oldest;
    // Fills the album exactly to its limit, so one more new design has no room. The first one
    // added is the oldest and the one that may be dropped.
    for (int k = 0; k < DesignStore::kMostDesigns; ++k) {
        StoredDesign design;
        design.rings[0] = Ring(k);
        const std::string id = DesignStore::Keep(design, nullptr);
        ASSERT_FALSE(id.empty()) << k;
        if (k == 0) oldest = id;
    }
    Dress(2);
    OpenShowcase();

    SavePicture();
    ASSERT_TRUE(Asking("My designs is full")) << "a full album must say so";
    // Nothing may be dropped while the question is still open, so the count is checked before any
    // answer.
    EXPECT_EQ(DesignStore::Count(), DesignStore::kMostDesigns);
    Click(kQuestionNo);
    Seconds(1.4);
    DesignStore::Flush();
    EXPECT_EQ(DesignStore::Count(), DesignStore::kMostDesigns);
    EXPECT_TRUE(DesignStore::Exists(oldest)) << "dropped without the player's yes";
    EXPECT_FALSE(DesignInProgress::IsKept());
    CloseMessage();

    // The same save again, now answered with yes. The earlier no must have left the design unkept
    // and the album full, or the question would not return.
    SavePicture();
    ASSERT_TRUE(Asking("My designs is full"));
    Click(kQuestionYes);
    Frames(1);
    DesignStore::Flush();
    EXPECT_EQ(DesignStore::Count(), DesignStore::kMostDesigns);
    EXPECT_FALSE(DesignStore::Exists(oldest)) << "the oldest makes room";
    EXPECT_TRUE(DesignInProgress::IsKept());
    EXPECT_EQ(DesignStore::List(false).front().id, DesignInProgress::openedFrom()) << "the new one, newest first";
}

TEST_F(KeepingTest, HomeAndTheBackKeyAskBeforeLeavingADesignThatIsNotKept) {
    const struct {
        const char* what;
        // A plain function pointer: the lambdas below capture nothing, so they convert to it and
        // each case can prepare its own design.
        void (*dress)();
        bool asks;
    } cases[] = {
        {"a bare hand", [] {}, false},
        {"a ring, not kept", [] { Dress(1); }, true},
        {"a ring, kept as it is",
         [] {
             // Dressing comes first, so that what is captured and marked as kept is the state the
             // player then leaves with.
             Dress(1);
             DesignInProgress::MarkKept(DesignStore::Keep(StoredDesign::Capture(), nullptr));
         },
         false},
    };
    for (bool byBackKey : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (byBackKey ? ", the back key" : ", the home button"));
            // The cases share static state, so each one starts from a bare design with no entry
            // behind it. This has to run before dress, or it would wipe what the case sets up.
            GlobalVariables::ResetToLaunchState();
            DesignInProgress::ResetForNewRun();
            c.dress();
            OpenShowcase();
            auto leave = [&] {
                if (byBackKey) Back();
                else Click(kHome);
            };
            leave();
            Frames(1);
            EXPECT_EQ(Asking("Go home?"), c.asks);
            // Where it asks, leaving is tried twice: no must stay in the scene, and a second try
            // with yes must go home. The other cases are on their way home after the first try.
            if (c.asks) {
                Click(kQuestionNo);
                Seconds(1.4);
                EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "FinalScene") << "no stays";
                leave();
                Frames(1);
                Click(kQuestionYes);
            }
            Seconds(1.0);
            EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "MainScene");
        }
}

TEST_F(KeepingTest, TheEditButtonGoesBackToTheHandWithTheDesign) {
    Dress(3);
    OpenShowcase();
    ASSERT_TRUE(Active(kEdit));
    Click(kEdit);
    Seconds(1.0);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "GameplayHand");
    EXPECT_EQ(GlobalVariables::savedRings[2], Ring(3)) << "the design goes along as it is";
    // Going back to edit loses nothing, so the question asked on the way home must not appear,
    // even though this design is not kept.
    EXPECT_FALSE(Asking("Go home?"));
}

}  // namespace
}  // namespace lacquerly::showcasetest
