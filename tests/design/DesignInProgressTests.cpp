// The design in progress: kept or not, its saved copy, and the offer to continue it after a
// game that did not end by the player's own hand.
#include <filesystem>

#include "design/DesignTestSupport.h"

namespace lacquerly::designtest {
namespace {

namespace fs = std::filesystem;

// Dresses the design held in GlobalVariables, saves or marks it through DesignInProgress, plays
// out the end of a run and checks what the next run offers. Two kinds of state are involved:
// statics in memory, which a new run starts without, and the saved copy on disk, which outlives
// it. Tests that walk a table of cases therefore put both back as needed before each case, since
// one case would otherwise colour the next.
class DesignInProgressTest : public DesignTest {
protected:
    // The game killed and started again: the files stay, the memory goes.
    static void Killed() {
        // The flush comes first, so that a save still pending reaches the disk before the memory
        // is dropped.
        DesignStore::Flush();
        NewRun();
    }
    static bool SavedCopyExists() {
        // Without the flush a write or removal still pending could make the file check answer too
        // early.
        DesignStore::Flush();
        return fs::exists(DesignStore::InProgressPath() + "/index.json");
    }
};

TEST_F(DesignInProgressTest, AnythingOnTheHandCountsButAHandAndAShapeAlone) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing and work on
        // global state.
        void (*dress)();
        bool hasAnything;
    };
    // The order runs from what must not count to what must. An empty decoration list is the subtle
    // one: the finger has a list object, but there is nothing in it to lose.
    const Case cases[] = {
        {"bare", [] {}, false},
        {"another hand and shape only",
         [] {
             GlobalVariables::currentSkin = 3;
             GlobalVariables::currentNailShape = 4;
         },
         false},
        {"an empty decoration list",
         [] { GlobalVariables::nailDecoDataPerFinger[2] = std::make_shared<NailDecorationList>(); }, false},
        {"a painted nail", [] { GlobalVariables::nailTextures[4] = Canvas(1); }, true},
        {"a decoration", [] { GlobalVariables::nailDecoDataPerFinger[1] = std::make_shared<NailDecorationList>(1); },
         true},
        {"a ring", [] { GlobalVariables::savedRings[3] = Item("rings", 0); }, true},
        {"a bracelet", [] { GlobalVariables::currentBracelet = Item("Bracelets", 0); }, true},
        {"a tattoo", [] { GlobalVariables::handTattooData->push_back(Tattoo(Item("tattoos", 1), 1)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases add to global state, so without this reset the painted nail of one case would make
        // the following ones count as dressed too.
        GlobalVariables::ResetToLaunchState();
        c.dress();
        EXPECT_EQ(DesignInProgress::HasAnything(), c.hasAnything);
        // The live design and a snapshot of it have to give the same answer.
        EXPECT_EQ(StoredDesign::Capture().HasAnything(), c.hasAnything);
    }
}

TEST_F(DesignInProgressTest, KeptUntilAnythingChangesThenKeptAgainByKeeping) {
    FullyDressed().Apply();
    EXPECT_FALSE(DesignInProgress::IsKept()) << "a design never kept";
    DesignInProgress::MarkKept("d1");
    EXPECT_TRUE(DesignInProgress::IsKept());
    EXPECT_EQ(DesignInProgress::openedFrom(), "d1");

    struct Change {
        const char* what;
        void (*change)();
    };
    const Change changes[] = {
        {"a pixel painted",
         [] {
             // The pixel is changed inside the existing texture, so comparing texture pointers
             // would miss it. The last change in the table is the opposite: a clone is a new
             // object with equal pixels and must still count as kept.
             GlobalVariables::nailTextures[2]->SetPixel(7, 7, {9, 9, 9, 9});
             GlobalVariables::nailTextures[2]->Apply();
         }},
        {"a decoration moved", [] { (*GlobalVariables::nailDecoDataPerFinger[0])[1].decoPosition.x += 0.5f; }},
        {"a ring taken off", [] { GlobalVariables::savedRings[1].reset(); }},
        {"another bracelet", [] { GlobalVariables::currentBracelet = Item("Bracelets", 1); }},
        {"a tattoo turned", [] { (*GlobalVariables::handTattooData)[2].tattooRotation.z += 0.01f; }},
        {"another shape", [] { GlobalVariables::currentNailShape = 1; }},
        {"another hand", [] { GlobalVariables::currentSkin = 0; }},
        {"the nail saved anew with the same pixels",
         [] { GlobalVariables::nailTextures[2] = GlobalVariables::nailTextures[2]->Clone(); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // The full design is applied and marked again for each entry, so every change is measured
        // alone against a freshly kept design.
        FullyDressed().Apply();
        DesignInProgress::MarkKept("d1");
        c.change();
        // The one case expected to stay kept is picked out by its label, so rewording that label
        // would turn its expectation round.
        const bool samePixelsOnly = std::string(c.what).starts_with("the nail saved anew");
        EXPECT_EQ(DesignInProgress::IsKept(), samePixelsOnly) << "kept is about what the design shows";
    }
}

TEST_F(DesignInProgressTest, AGameKilledWithAnUnkeptDesignOffersItBack) {
    const StoredDesign dressed = FullyDressed();
    dressed.Apply();
    DesignInProgress::SaveNow();
    Killed();

    ASSERT_TRUE(DesignInProgress::ContinueOffered());
    EXPECT_FALSE(DesignInProgress::HasAnything()) << "the design stays bare until the player says yes";
    ASSERT_TRUE(DesignInProgress::Continue());
    EXPECT_EQ(GlobalVariables::currentSkin, dressed.skin);
    EXPECT_EQ(GlobalVariables::savedRings[4], dressed.rings[4]);
    ASSERT_TRUE(GlobalVariables::nailTextures[2]);
    // The restored nail comes from the saved copy, so its pixels are compared and not its pointer.
    // The ring above can be compared by pointer because pictures are shared.
    EXPECT_TRUE(GlobalVariables::nailTextures[2]->RawData() == dressed.nails[2]->RawData());
    EXPECT_EQ(GlobalVariables::handTattooData->size(), dressed.tattoos.size());
    EXPECT_FALSE(DesignInProgress::ContinueOffered()) << "offered once";
}

TEST_F(DesignInProgressTest, TheOfferWaitsForTheAnswerWhateverHappensMeanwhile) {
    FullyDressed().Apply();
    DesignInProgress::SaveNow();
    Killed();
    // The main menu starts bare and the app goes to the background before the answer.
    DesignInProgress::Forget();
    DesignInProgress::SaveNow();
    Killed();
    EXPECT_TRUE(DesignInProgress::ContinueOffered()) << "the copy was lost before the player answered";

    DesignInProgress::Decline();
    // A further restart shows that the refusal also holds on disk and not only in memory.
    Killed();
    EXPECT_FALSE(DesignInProgress::ContinueOffered()) << "no means no, at the next launch too";
    EXPECT_FALSE(SavedCopyExists());
}

TEST_F(DesignInProgressTest, NothingIsOfferedWhenThereIsNothingToLose) {
    struct Ending {
        const char* what;
        void (*before)();
    };
    // The endings differ in why nothing is lost. The kept design never calls SaveNow, the wiped
    // one goes through Forget, and the bare one relies on SaveNow alone to replace the earlier
    // copy. The first launch does nothing and serves as the baseline.
    const Ending endings[] = {
        {"quit through the game's own buttons",
         [] {
             FullyDressed().Apply();
             DesignInProgress::SaveNow();
             DesignInProgress::EndedByPlayer();
         }},
        {"the design was kept as it is",
         [] {
             FullyDressed().Apply();
             DesignInProgress::MarkKept("d7");
         }},
        {"the design was wiped",
         [] {
             FullyDressed().Apply();
             DesignInProgress::SaveNow();
             GlobalVariables::ResetToLaunchState();
             DesignInProgress::Forget();
         }},
        {"a bare design was saved over a dressed one",
         [] {
             FullyDressed().Apply();
             DesignInProgress::SaveNow();
             GlobalVariables::ResetToLaunchState();
             DesignInProgress::SaveNow();
         }},
        {"a first launch", [] {}},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        // The directory goes before NewRun, so the new run cannot pick up a copy left by the
        // previous ending.
        fs::remove_all(DesignStore::InProgressPath());
        NewRun();
        e.before();
        Killed();
        EXPECT_FALSE(DesignInProgress::ContinueOffered());
    }
}

TEST_F(DesignInProgressTest, AKeptDesignChangedAfterwardsIsOfferedAndStillBelongsToItsAlbumEntry) {
    FullyDressed().Apply();
    const std::string id = DesignStore::Keep(StoredDesign::Capture(), nullptr);
    DesignInProgress::MarkKept(id);
    // One changed ring is enough to make the kept design unkept again, so there is something to
    // offer after the restart.
    GlobalVariables::savedRings[0] = Item("rings", 5);
    DesignInProgress::SaveNow();
    Killed();

    ASSERT_TRUE(DesignInProgress::ContinueOffered());
    ASSERT_TRUE(DesignInProgress::Continue());
    EXPECT_EQ(DesignInProgress::openedFrom(), id) << "keeping it again must update its album entry";
    // The saved copy remembers both facts: which album entry the design came from, and that it has
    // changed since it was kept there.
    EXPECT_FALSE(DesignInProgress::IsKept());
    EXPECT_EQ(GlobalVariables::savedRings[0], Item("rings", 5));
}

TEST_F(DesignInProgressTest, OpeningAKeptDesignMakesItKeptAndDeletingItsEntryUnkeepsIt) {
    const StoredDesign dressed = FullyDressed();
    const std::string id = DesignStore::Keep(dressed, nullptr);
    // Open puts the stored design on the hand and marks it as kept under this id, with no separate
    // MarkKept.
    DesignInProgress::Open(id, *DesignStore::Open(id));
    EXPECT_TRUE(DesignInProgress::IsKept());
    EXPECT_EQ(GlobalVariables::currentNailShape, dressed.nailShape);
    // Deleting some other entry must not matter. Only the matching id below breaks the link and
    // makes the design unkept, since its album copy is then gone.
    DesignInProgress::AlbumDesignDeleted("another");
    EXPECT_TRUE(DesignInProgress::IsKept());
    DesignInProgress::AlbumDesignDeleted(id);
    EXPECT_FALSE(DesignInProgress::IsKept());
    EXPECT_EQ(DesignInProgress::openedFrom(), "");
}

}  // namespace
}  // namespace lacquerly::designtest
