// "My designs" in the main menu: the kept designs as a grid, the last changed first; a tap
// opens one in the hand scene as the design in progress; the delete control asks first.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "design/ContentDataAsset.h"
#include "design/DesignInProgress.h"
#include "design/DesignStore.h"
#include "platform/Button.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "shell/MyDesigns.h"
#include "shell/ShellTestSupport.h"
#include "support/DesignAlbumCase.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;
namespace fs = std::filesystem;

constexpr const char* kAlbum = "Canvas/PopUps/PopUpMyDesigns";
// The parent of the cells. Its own parent is the view, whose height the drag test subtracts to
// find how much is hidden.
constexpr const char* kGrid = "Canvas/PopUps/PopUpMyDesigns/AnimationHolder/Body/ScrollView/Designs";
constexpr const char* kCount = "Canvas/PopUps/PopUpMyDesigns/AnimationHolder/Body/TextCount";
constexpr const char* kEmpty = "Canvas/PopUps/PopUpMyDesigns/AnimationHolder/Body/TextEmpty";
using testsupport::album::kQuestion;
using testsupport::album::kQuestionNo;
using testsupport::album::kQuestionTitle;
using testsupport::album::kQuestionYes;
using testsupport::album::Ring;

// A picture of one colour, as a capture would be, for the thumbnail.
platform::TexturePtr Capture(std::uint8_t shade) {
    // RGB24 takes three bytes a pixel, so writing one shade to every byte gives equal red, green
    // and blue, and reading one pixel's red is enough to recognise a capture.
    auto picture = std::make_shared<platform::Texture2D>(120, 160, platform::TextureFormat::RGB24);
    for (std::uint8_t& byte : picture->RawData()) byte = shade;
    return picture;
}

class MyDesignsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        testsupport::album::Open(now, 60'000);
        platform::SettingsStore::SetInt("privacy", 1);
    }
    // The album is flushed while the game is still up and forgotten only after the base class has
    // taken the game down.
    void TearDown() override {
        testsupport::album::Flush();
        GameTest::TearDown();
        testsupport::album::Forget();
    }

    // Keeps a design with ring k on finger 0 and a thumbnail of shade k.
    static std::string KeepWithRing(int k) {
        StoredDesign design;
        design.rings[0] = Ring(k);
        // Ring 3 gives shade 30, the value the grid test reads back. From k = 26 the cast wraps
        // (260 becomes 4), so the shade tells designs apart only for small k.
        const std::string id = DesignStore::Keep(design, Capture(static_cast<std::uint8_t>(10 * k)));
        EXPECT_FALSE(id.empty());
        return id;
    }
    static void Press(const std::string& path) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later checks still run and may fail as well.
        platform::GameObject* o = At(path);
        ASSERT_TRUE(o && o->GetComponent<platform::Button>()->InvokeClick()) << path;
        Frames(1);
    }
    static void OpenAlbum() {
        OpenMainMenu();
        Press("Canvas/ButtonMyDesigns");
        Frames(1);
        ASSERT_TRUE(IsOn(kAlbum));
    }
    static MyDesigns& Album() { return *At(kAlbum)->GetComponent<MyDesigns>(); }
    static std::string TextAt(const std::string& path) { return At(path)->GetComponent<platform::Text>()->text; }
    // The active cells of the grid, in grid order.
    static std::vector<platform::GameObject*> Cells() {
        // Gathered anew on each call: pointers kept from an earlier call may be stale once the
        // grid has been refilled. Children already marked for destruction are passed over, since
        // they can still hang under the grid.
        std::vector<platform::GameObject*> cells;
        platform::GameObject* grid = At(kGrid);
        for (int i = 0; grid && i < grid->childCount(); ++i)
            if (grid->GetChild(i)->activeSelf() && !grid->GetChild(i)->destroyRequested())
                cells.push_back(grid->GetChild(i));
        return cells;
    }
    static void PressDelete(platform::GameObject* cell) {
        ASSERT_TRUE(cell->FindChild("Delete")->GetComponent<platform::Button>()->InvokeClick());
        Frames(1);
    }

    std::int64_t now = 1'700'000'000'000;
};

TEST_F(MyDesignsTest, TheGridShowsEveryKeptDesignTheLastChangedFirstWithItsThumbnail) {
    const std::string first = KeepWithRing(1);
    const std::string second = KeepWithRing(2);
    const std::string third = KeepWithRing(3);
    // Passing the id updates that entry instead of adding one, so the count stays at 3 while the
    // first design moves to the front.
    DesignStore::Keep(*DesignStore::Open(first), Capture(99), first);  // changed last
    OpenAlbum();
    ASSERT_EQ(Album().shownIds(), (std::vector<std::string>{first, third, second}));
    const std::vector<platform::GameObject*> cells = Cells();
    ASSERT_EQ(cells.size(), 3u);
    // Cell 1 belongs to the third design, as the order is first, third, second; its capture was
    // made with shade 10 * 3 = 30.
    const platform::TexturePtr& shown = cells[1]->FindChild("Thumbnail")->GetComponent<platform::RawImage>()->texture;
    ASSERT_TRUE(shown) << "no thumbnail";
    EXPECT_EQ(shown->GetPixel(3, 3).r, 30) << "the third design's capture, in its place";
    EXPECT_EQ(TextAt(kCount), "3 of 60");
    EXPECT_FALSE(IsOn(kEmpty));
}

TEST_F(MyDesignsTest, AnEmptyAlbumSaysHowToFillIt) {
    OpenAlbum();
    EXPECT_TRUE(Cells().empty());
    EXPECT_TRUE(IsOn(kEmpty));
    EXPECT_EQ(TextAt(kCount), "0 of 60");
}

TEST_F(MyDesignsTest, AFullAlbumShowsAllSixtyInAContentTallEnoughToScrollToTheLast) {
    for (int k = 0; k < DesignStore::kMostDesigns; ++k) KeepWithRing(k);
    OpenAlbum();
    EXPECT_EQ(Cells().size(), static_cast<std::size_t>(DesignStore::kMostDesigns));
    EXPECT_EQ(TextAt(kCount), "60 of 60");
    // 20 rows of 347 with gaps of 40: the content must hold them all.
    EXPECT_GE(At(kGrid)->transform().sizeDelta.y, 20 * 347.0f + 19 * 40.0f);
}

TEST_F(MyDesignsTest, ADragScrollsToTheLastRowAndItStaysThere) {
    for (int k = 0; k < 12; ++k) KeepWithRing(k);  // four rows, one more than the view shows
    OpenAlbum();
    Seconds(1.5);  // the pop-up has popped in
    platform::GameObject* grid = At(kGrid);
    // Taken before the drag, so the check below measures the distance moved and does not depend on
    // where the layout puts the grid.
    const float top = grid->transform().localPosition.y;
    // Up the screen from the third row, well past the end (screen points count from the bottom).
    const glm::vec2 from(540, 420);
    // One press, 36 moves and one release make 38 queued steps, matching the 38 frames run below.
    // Each move adds about 16.7 points, up to 600 in all.
    input.push_back([from] { platform::Input::PointerDown(from); });
    for (int i = 1; i <= 36; ++i)
        input.push_back([from, i] { platform::Input::PointerMove(from + glm::vec2(0, i * 600.0f / 36)); });
    input.push_back([from] { platform::Input::PointerUp(from + glm::vec2(0, 600)); });
    Frames(38);
    // Time to settle after the release. A list that sprang back, or stayed pulled past its end,
    // would be caught by the position check.
    Seconds(1.5);
    // The height of the content less that of the view, which is the farthest the list may come to
    // rest from its top.
    const float hidden = grid->transform().sizeDelta.y - At(kGrid)->parent()->transform().sizeDelta.y;
    ASSERT_GT(hidden, 300.0f) << "four rows must not fit the view";
    EXPECT_NEAR(grid->transform().localPosition.y - top, hidden, 2.0f) << "the last row at the view's bottom";
    EXPECT_EQ(ActiveScene(), "MainScene") << "a drag is no tap";
}

TEST_F(MyDesignsTest, ATapOpensTheDesignInTheHandSceneAsTheDesignInProgress) {
    KeepWithRing(1);
    const std::string picked = KeepWithRing(4);
    OpenAlbum();
    ASSERT_EQ(Album().shownIds().front(), picked);
    ASSERT_TRUE(Cells().front()->GetComponent<platform::Button>()->InvokeClick());
    // Long enough for the cover to arrive and the hand scene to load behind it.
    Seconds(1.5);
    EXPECT_EQ(ActiveScene(), "GameplayHand");
    EXPECT_EQ(GlobalVariables::savedRings[0], Ring(4));
    EXPECT_EQ(DesignInProgress::openedFrom(), picked) << "keeping it again must update this entry";
    EXPECT_TRUE(DesignInProgress::IsKept());
}

TEST_F(MyDesignsTest, OpeningADesignOverAnUnkeptOneOnTheHandAsksFirst) {
    const std::string kept = KeepWithRing(1);
    OpenAlbum();
    // As the hand scene's way back to the hand choice leaves it: a ring on, never kept.
    GlobalVariables::savedRings[3] = Ring(5);
    ASSERT_TRUE(Cells().front()->GetComponent<platform::Button>()->InvokeClick());
    Frames(1);
    ASSERT_TRUE(IsOn(kQuestion));
    EXPECT_EQ(TextAt(kQuestionTitle), "Open this design?");
    Press(kQuestionNo);
    Seconds(1.5);
    EXPECT_EQ(ActiveScene(), "MainScene");
    // After a No, the ring on finger 3 must still be there: the kept design may be put on the hand
    // only once the question is answered with Yes.
    EXPECT_EQ(GlobalVariables::savedRings[3], Ring(5)) << "replaced without the player's yes";
    ASSERT_TRUE(Cells().front()->GetComponent<platform::Button>()->InvokeClick());
    Frames(1);
    Press(kQuestionYes);
    Seconds(1.5);
    EXPECT_EQ(ActiveScene(), "GameplayHand");
    EXPECT_EQ(GlobalVariables::savedRings[0], Ring(1));
    // The kept design has a ring on finger 0 only. The opened design replaces the whole hand and
    // is not merged into it, so the ring on finger 3 goes.
    EXPECT_FALSE(GlobalVariables::savedRings[3]);
    EXPECT_EQ(DesignInProgress::openedFrom(), kept);
}

TEST_F(MyDesignsTest, TheDeleteControlAsksAndOnlyAYesDeletes) {
    const std::string older = KeepWithRing(1);
    const std::string newer = KeepWithRing(2);
    // Makes the design in progress belong to the entry deleted later, so that the last check can
    // show the link being cut.
    DesignInProgress::Open(newer, *DesignStore::Open(newer));
    OpenAlbum();

    PressDelete(Cells().front());
    ASSERT_TRUE(IsOn(kQuestion));
    EXPECT_EQ(TextAt(kQuestionTitle), "Delete this design?");
    Press(kQuestionNo);
    Seconds(1.4);
    // Flushed before looking, so that a deletion still under way would show up here and not slip
    // past the check.
    DesignStore::Flush();
    EXPECT_TRUE(DesignStore::Exists(newer)) << "deleted without the player's yes";
    EXPECT_EQ(Cells().size(), 2u);

    // The front cell is still the newer design, as the No changed neither the entries nor their
    // order.
    PressDelete(Cells().front());
    Press(kQuestionYes);
    Frames(1);
    DesignStore::Flush();
    EXPECT_FALSE(DesignStore::Exists(newer));
    EXPECT_TRUE(DesignStore::Exists(older));
    EXPECT_EQ(Album().shownIds(), std::vector<std::string>{older});
    EXPECT_EQ(Cells().size(), 1u);
    EXPECT_EQ(TextAt(kCount), "1 of 60");
    EXPECT_EQ(DesignInProgress::openedFrom(), "") << "the design in progress no longer belongs to the deleted entry";
}

TEST_F(MyDesignsTest, TheBackKeyClosesTheAlbum) {
    OpenAlbum();
    Back();
    Seconds(1.4);
    EXPECT_FALSE(IsOn(kAlbum));
    EXPECT_EQ(ActiveScene(), "MainScene");
}

TEST_F(MyDesignsTest, ADamagedDesignIsLeftOutAndTheOthersShow) {
    const std::string damaged = KeepWithRing(1);
    const std::string whole = KeepWithRing(2);
    // The files must be on disk before they are cut short, or a later write could put the whole
    // design back.
    DesignStore::Flush();
    for (const auto& file : fs::directory_iterator(DesignStore::AlbumPath() + "/" + damaged))
        if (file.path().filename().string().starts_with("design-")) fs::resize_file(file.path(), 10);
    OpenAlbum();
    // The list skips the design it cannot read and still shows the one after it, so one bad entry
    // does not empty the album.
    EXPECT_EQ(Album().shownIds(), std::vector<std::string>{whole});
    EXPECT_TRUE(fs::exists(DesignStore::AlbumPath() + "/" + damaged)) << "a damaged design is never deleted";
}

}  // namespace
}  // namespace lacquerly
