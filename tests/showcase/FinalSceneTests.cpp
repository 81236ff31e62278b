// The showcase builds the design exactly as it is held, read-only: bare and painted nails,
// decorations and tattoos (absent, empty and filled lists), rings and the bracelet, the
// nail shape and the skin; its backgrounds wrap and its sparkles fire one at a time; and
// every record lands where the hand scene shows it.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "design/ContentDataAsset.h"
#include "design/GlobalVariables.h"
#include "design/RequestBook.h"
#include "platform/AssetLoader.h"
#include "showcase/RequestCardView.h"
#include "showcase/ShowcaseTestSupport.h"
#include "showcase/SparkleEffect.h"
#include "support/NailClipCheck.h"
#include "support/PlacedRecords.h"

namespace lacquerly::showcasetest {
namespace {

using platform::GameObject;

// The qualified call reaches the support helper of the same name. This one only turns the name
// into a picture first, so the tests can tell tattoos apart by the name of their sprite.
HandTattooData TattooRecord(const std::string& name, glm::vec3 position, float degrees, glm::vec2 size) {
    return testsupport::TattooRecord(Picture(name), position, degrees, size);
}

// Gives a missing sprite a printable name of its own, so a failed comparison reads well and a null
// sprite is not dereferenced.
std::string NameOf(const platform::SpritePtr& sprite) { return sprite ? sprite->name : "(none)"; }

class FinalSceneTest : public ShowcaseTest {
protected:
    // The finger index, 0 to 4, is also the index into nailDecoDataPerFinger, so holder and list
    // can be compared by one number.
    static GameObject* DecosHolder(int finger) {
        return At("Canvas/NailDecorations/DecosHolder" + std::to_string(finger));
    }
    static GameObject* TattooHolder() { return At("Canvas/TattooControll/TattooHolder"); }
    // Null when nothing lies at the path, so the lookup itself does not crash. Callers that use
    // the result directly rely on the object being in the scene.
    static platform::Image* ImageAt(const std::string& path) {
        GameObject* object = At(path);
        return object ? object->GetComponent<platform::Image>() : nullptr;
    }
    // Returns the indices rather than a count, so a test can check both how many effects are on
    // and which one it was. It reads each effect's own switch (activeSelf), not whether its
    // parents are active.
    static std::vector<int> ActiveSparkles(const FinalSceneManager& showcase) {
        std::vector<int> on;
        for (int i = 0; i < static_cast<int>(showcase.sparkles.size()); ++i)
            if (showcase.sparkles[static_cast<std::size_t>(i)]->activeSelf()) on.push_back(i);
        return on;
    }
};

TEST_F(FinalSceneTest, ADecorationOverItsNailsOutlineShowsOnlyOnTheNail) {
    // The design is set before the scene opens, because the showcase builds its hand from these
    // globals while it starts. The same order holds in the tests below.
    GlobalVariables::currentNailShape = 2;
    lacquerly::testing::GiveEveryNailOneDecoration({200, 0, 200, 255});
    OpenShowcase();
    lacquerly::testing::ExpectEveryReplicaOnlyOnItsNail();
}

// --- Nails -----------------------------------------------------------------------------------------

TEST_F(FinalSceneTest, ABareDesignShowsTheDefaultNailOnAllFiveNailsAndNothingElse) {
    OpenShowcase();
    FinalSceneManager* showcase = Showcase();
    // Stops the test here if the manager is missing, since everything after it goes through this
    // pointer.
    ASSERT_NE(showcase, nullptr) << "the scene has a \"FinalSceneManager\"";
    ASSERT_NE(showcase->defaultNailTex, nullptr) << "the default nail texture is made at start";
    EXPECT_EQ(showcase->defaultNailTex->width(), 300);
    EXPECT_EQ(showcase->defaultNailTex->height(), 400);
    ASSERT_EQ(showcase->nailImageHolders.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(showcase->nailImageHolders[static_cast<std::size_t>(i)]->texture, showcase->defaultNailTex)
            << "nail " << i << " shows the default nail";
        EXPECT_EQ(DecosHolder(i)->childCount(), 0) << "finger " << i << " has no replicas";
        // An empty finger is told by a disabled image component. The ring's object itself may stay
        // active.
        EXPECT_FALSE(showcase->ringsImageHoolders[static_cast<std::size_t>(i)]->enabled()) << "ring " << i;
    }
    EXPECT_EQ(TattooHolder()->childCount(), 0);
    EXPECT_FALSE(showcase->braceletImageHolder->enabled()) << "no bracelet: its image is disabled";
}

TEST_F(FinalSceneTest, SavedTexturesShowOnTheirOwnNailsTheOthersStayBare) {
    // The two textures have the same size as the default nail, so size cannot tell them apart. The
    // checks compare pointers, and a texture on the wrong nail fails.
    auto painted0 = std::make_shared<platform::Texture2D>(300, 400);
    auto painted3 = std::make_shared<platform::Texture2D>(300, 400);
    GlobalVariables::nailTextures[0] = painted0;
    GlobalVariables::nailTextures[3] = painted3;
    OpenShowcase();
    FinalSceneManager* showcase = Showcase();
    // Filled in only after opening, because the default texture does not exist before the scene
    // has started.
    const std::array<platform::TexturePtr, 5> expected{painted0, showcase->defaultNailTex, showcase->defaultNailTex,
                                                       painted3, showcase->defaultNailTex};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(showcase->nailImageHolders[i]->texture, expected[i]) << "nail " << i;
    // The default nail must not be written back into the empty slot: that would turn a bare nail
    // into a painted one in the design itself.
    EXPECT_EQ(GlobalVariables::nailTextures[1], nullptr) << "the showcase only reads the design";
}

TEST_F(FinalSceneTest, EveryNailShowsTheShapeAndTheHandTheSkinOfTheDesign) {
    // Neither index is 0, so a showcase that ignored the design and kept the first shape or the
    // first skin would fail.
    GlobalVariables::currentNailShape = 4;
    GlobalVariables::currentSkin = 2;
    OpenShowcase();
    FinalSceneManager* showcase = Showcase();
    const ContentDataAssetPtr shapes = ContentDataAsset::Load("nailshapes");
    // Makes sure that index 4 exists before content[4] is read below.
    ASSERT_TRUE(shapes && shapes->content.size() > 4);
    // Five nails and five decoration holders make 10 masks, and the close-up doubles them to 20. A
    // part added to the hand with a mask of its own changes this number.
    ASSERT_EQ(showcase->nailShapeMaskHolders.size(), 20u)
        << "the five nails, the five decoration holders, and the same again in the close-up";
    for (const auto& mask : showcase->nailShapeMaskHolders) EXPECT_EQ(mask->sprite, shapes->content[4]);
    EXPECT_EQ(GlobalVariables::currentNailShape, 4);
    ASSERT_GT(showcase->handSprites.size(), 2u);
    EXPECT_EQ(showcase->handImageHolder->sprite, showcase->handSprites[2]);
}

// --- Decorations and tattoos ---------------------------------------------------------------------

TEST_F(FinalSceneTest, EachFingerGetsTheReplicasOfItsOwnListInSavedOrder) {
    // A reference to the design's own lists, so filling it fills the design, and the records
    // compared below are the ones the showcase was given. Fingers left alone here keep a null
    // list, which has to behave like the empty one on finger 1.
    auto& lists = GlobalVariables::nailDecoDataPerFinger;
    lists[1] = std::make_shared<NailDecorationList>();  // empty
    lists[2] = std::make_shared<NailDecorationList>(
        NailDecorationList{Deco("swirl", {-40, 120, 0}, 30, {90, 90}), Deco("rose", {55, -80, 0}, -12.5f, {120, 60})});
    lists[4] = std::make_shared<NailDecorationList>(NailDecorationList{Deco("pearl", {0, 0, 0}, 0, {40, 40})});
    OpenShowcase();

    const std::array<int, 5> counts{0, 0, 2, 0, 1};  // fingers 0 and 3 have no list at all
    for (int finger = 0; finger < 5; ++finger) {
        GameObject* holder = DecosHolder(finger);
        // Has to stop the test on a mismatch: the loop below uses the child index to read the
        // record list, and an extra child would read past its end.
        ASSERT_EQ(holder->childCount(), counts[static_cast<std::size_t>(finger)]) << "replicas on finger " << finger;
        for (int k = 0; k < holder->childCount(); ++k) {
            const NailDecorationData& record = (*lists[static_cast<std::size_t>(finger)])[static_cast<std::size_t>(k)];
            const platform::Transform& t = holder->GetChild(k)->transform();
            const std::string where = "finger " + std::to_string(finger) + " replica " + std::to_string(k);
            EXPECT_EQ(NameOf(holder->GetChild(k)->GetComponent<platform::Image>()->sprite), NameOf(record.decoSprite))
                << where << ": later records are later children";
            // The distance takes in all three axes, so a replica pushed out of the plane in z
            // fails as well.
            EXPECT_NEAR(glm::distance(t.localPosition, record.decoPosition), 0.0f, 1e-3f) << where;
            // A quaternion and its negative are the same rotation, hence the absolute value: the
            // dot product is 1 or -1 when the rotations agree. The tolerance allows about half a
            // degree, as a difference of 1 degree gives cos(0.5 degrees) = 0.99996, which is
            // already too far from 1.
            EXPECT_NEAR(glm::abs(glm::dot(t.localRotation, record.decoRotation)), 1.0f, 1e-5f) << where;
            EXPECT_NEAR(glm::distance(t.size(), record.decoSizeDelta), 0.0f, 1e-3f) << where;
        }
    }
}

TEST_F(FinalSceneTest, AbsentAndEmptyTattooListsBothGiveNoTattoos) {
    // Both passes run in one test, and the second opening builds the scene afresh. The trace names
    // the pass in a failure message.
    for (bool absent : {true, false}) {
        SCOPED_TRACE(absent ? "absent list" : "empty list");
        GlobalVariables::handTattooData = absent ? nullptr : std::make_shared<HandTattooList>();
        OpenShowcase();
        EXPECT_EQ(TattooHolder()->childCount(), 0);
    }
}

TEST_F(FinalSceneTest, TattooReplicasCarryTheirPictureOnThemselvesInSavedOrder) {
    // The two records differ in picture, place, angle and size, so a swapped order or a value
    // taken from the wrong record shows up in the checks.
    GlobalVariables::handTattooData = std::make_shared<HandTattooList>(HandTattooList{
        TattooRecord("heart", {10, 20, 0}, 15, {80, 80}), TattooRecord("anchor", {-150, -300, 0}, -40, {110, 110})});
    OpenShowcase();
    GameObject* holder = TattooHolder();
    ASSERT_EQ(holder->childCount(), 2);
    // Child k is held against record k, which is what fixes the saved order. Later children are
    // drawn over earlier ones, so the order decides which tattoo lies on top.
    for (int k = 0; k < 2; ++k) {
        const HandTattooData& record = (*GlobalVariables::handTattooData)[static_cast<std::size_t>(k)];
        GameObject* replica = holder->GetChild(k);
        ASSERT_NE(replica->GetComponent<platform::Image>(), nullptr) << "the picture is on the replica itself";
        EXPECT_EQ(NameOf(replica->GetComponent<platform::Image>()->sprite), NameOf(record.tattooSprite));
        EXPECT_NEAR(glm::distance(replica->transform().localPosition, record.tattooPosition), 0.0f, 1e-3f);
        // Compared as for the decorations: the absolute value accepts either sign of the same
        // rotation.
        EXPECT_NEAR(glm::abs(glm::dot(replica->transform().localRotation, record.tattooRotation)), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(replica->transform().size(), record.tattooSizeDelta), 0.0f, 1e-3f);
    }
}

// The templates are scaled up before the scene starts: the replicas' size must still come
// from the records alone.
TEST_F(FinalSceneTest, ReplicasHaveScaleOneWhateverTheTemplatesScale) {
    GlobalVariables::nailDecoDataPerFinger[1] =
        std::make_shared<NailDecorationList>(NailDecorationList{Deco("star", {0, 0, 0}, 0, {100, 100})});
    // Pushes into the list that is already there, so handTattooData must not be null at this
    // point. The replica is then child 0 of the holder.
    GlobalVariables::handTattooData->push_back(TattooRecord("moon", {0, 0, 0}, 0, {100, 100}));
    // Loads the scene without OpenShowcase, because the templates have to be changed between
    // loading and the first frames. The frames run below then start the manager, which copies the
    // templates.
    platform::SceneManager::LoadNow("FinalScene");
    FinalSceneManager* showcase = Showcase();
    // One template is made larger and the other smaller. A replica that inherited the scale would
    // measure 300 or 25 units instead of the 100 in its record.
    showcase->decoReplicaTemplate->transform().localScale = glm::vec3(3.0f);
    showcase->tattooReplicaTemplate->transform().localScale = glm::vec3(0.25f);
    Frames(2);

    for (GameObject* replica : {DecosHolder(1)->GetChild(0), TattooHolder()->GetChild(0)}) {
        ASSERT_NE(replica, nullptr);
        EXPECT_EQ(replica->transform().localScale, glm::vec3(1.0f)) << replica->path();
        // The holder's own scale legitimately affects what is seen, so it is part of the expected
        // width: with a holder scale of 0.5 a record 100 wide must measure 50. A scale left on the
        // replica would come on top of that and fail.
        const glm::vec3 holderScale = replica->parent()->transform().lossyScale();
        const auto corners = replica->transform().GetWorldCorners();
        EXPECT_NEAR(glm::distance(corners[0], corners[3]), 100.0f * holderScale.x, 0.01f)
            << replica->path() << ": on-screen width from the record and the holder only";
    }
}

// --- Rings and bracelet ------------------------------------------------------------------------

TEST_F(FinalSceneTest, RingsOnFingersOneAndThreeShowThereOnly) {
    // The array index is the finger. Two separate pictures on fingers that are not neighbours make
    // a shifted or swapped ring visible.
    GlobalVariables::savedRings[1] = Picture("gold solitaire");
    GlobalVariables::savedRings[3] = Picture("twin band");
    OpenShowcase();
    FinalSceneManager* showcase = Showcase();
    for (int i = 0; i < 5; ++i) {
        const auto& ring = showcase->ringsImageHoolders[static_cast<std::size_t>(i)];
        const bool worn = i == 1 || i == 3;
        EXPECT_EQ(ring->enabled(), worn) << "ring image " << i;
        // The sprite is checked only where a ring is worn, since a disabled image draws nothing
        // whatever sprite it holds.
        if (worn) {
            EXPECT_EQ(ring->sprite, GlobalVariables::savedRings[static_cast<std::size_t>(i)]) << "ring " << i;
        }
        // These images are separate from the worn rings above. They have to be off on every
        // finger, with or without a ring.
        EXPECT_FALSE(ImageAt("Canvas/Jewellery/Rings/Ring" + std::to_string(i))->enabled())
            << "no ring place is offered in the showcase";
    }
}

TEST_F(FinalSceneTest, AWornBraceletIsShownByItsImage) {
    GlobalVariables::currentBracelet = Picture("pearls");
    OpenShowcase();
    platform::Image* bracelet = Showcase()->braceletImageHolder.get();
    EXPECT_TRUE(bracelet->enabled());
    // An enabled image is still invisible when an object above it is switched off, so the whole
    // chain of parents is checked too.
    EXPECT_TRUE(bracelet->gameObject().activeInHierarchy());
    EXPECT_EQ(NameOf(bracelet->sprite), "pearls");
}

// --- Backgrounds and sparkles --------------------------------------------------------------------

TEST_F(FinalSceneTest, NextBgWrapsToTheFirstAndComesBackAfterOneRound) {
    OpenShowcase();
    FinalSceneManager* showcase = Showcase();
    // The number of backgrounds comes from the scene, as it grows with unlocked ones. The test
    // must not assume a fixed count.
    const int count = static_cast<int>(showcase->bgSprites.size());
    // With a single background every press would land on index 0 again and the wrap would prove
    // nothing.
    ASSERT_GT(count, 1);
    // The scene opens on a random background, so the expected index is counted from wherever it
    // started.
    const int start = showcase->currentBg;
    const platform::AudioSourceComponent& sparkle = *SoundManager::Instance()->sparkle;
    for (int press = 1; press <= count; ++press) {
        // Read anew before each press, so the check below asks for exactly one more start per
        // press and not merely for some sound.
        const int sparkles = sparkle.starts();
        Click("Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonBackground");
        EXPECT_EQ(sparkle.starts(), sparkles + 1) << "a new background sparkles";
        // With 7 backgrounds and a start at 5, the third press gives (5 + 3) % 7 = 1. This stops
        // the test on a mismatch, because the next line uses the index to read the sprite list.
        ASSERT_EQ(showcase->currentBg, (start + press) % count) << "after " << press << " presses";
        EXPECT_EQ(showcase->bgImageHolder->sprite, showcase->bgSprites[static_cast<std::size_t>(showcase->currentBg)]);
    }
    EXPECT_EQ(showcase->currentBg, start) << "n presses with n backgrounds come back to the start";

    // The round above wraps at a press that depends on the random start. Here the last index is
    // set by hand and NextBg is called directly, so the wrap is checked on its own, without the
    // button.
    showcase->currentBg = count - 1;
    showcase->NextBg();
    EXPECT_EQ(showcase->currentBg, 0) << "the last background is followed by the first";
}

TEST_F(FinalSceneTest, EachVisitStartsOnARandomBackground) {
    std::set<int> seen;
    // Fixed seeds make the twelve visits the same on every run, so the test cannot fail by chance.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        // Has to come before the scene opens, since the background is picked while it starts.
        platform::Random::InitState(seed);
        OpenShowcase();
        FinalSceneManager* showcase = Showcase();
        ASSERT_GE(showcase->currentBg, 0);
        ASSERT_LT(showcase->currentBg, static_cast<int>(showcase->bgSprites.size()));
        EXPECT_EQ(showcase->bgImageHolder->sprite, showcase->bgSprites[static_cast<std::size_t>(showcase->currentBg)]);
        seen.insert(showcase->currentBg);
    }
    // Asks for at least three different ones, not for all of them: random picks repeat, and twelve
    // visits need not reach every background.
    EXPECT_GT(seen.size(), 2u) << "twelve visits show more than two different backgrounds";
}

TEST_F(FinalSceneTest, AfterEveryFireExactlyOneSparkleIsOn) {
    OpenShowcase();
    FinalSceneManager* showcase = Showcase();
    // With only one effect, "exactly one is on" would hold even if the previous effect were never
    // switched off.
    ASSERT_GT(showcase->sparkles.size(), 1u);
    EXPECT_TRUE(ActiveSparkles(*showcase).empty()) << "no sparkle before the first fire";
    // Collects which effects came up over all presses. Repeats count once, so its size can reach
    // the number of effects but not pass it.
    std::set<int> fired;
    const platform::AudioSourceComponent& sparkle = *SoundManager::Instance()->sparkle;
    for (int press = 0; press < 20; ++press) {
        const int sparkles = sparkle.starts();
        Click("Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonSparkles");
        EXPECT_EQ(sparkle.starts(), sparkles + 1) << "every fire sounds";
        const std::vector<int> on = ActiveSparkles(*showcase);
        // Also guards the next line: front() on an empty vector is undefined.
        ASSERT_EQ(on.size(), 1u) << "after press " << press;
        fired.insert(on.front());
    }
    EXPECT_EQ(fired.size(), showcase->sparkles.size()) << "every effect comes up in twenty fires";
    // The last press left one effect on, so this shows that stopping really switches it off.
    showcase->StopAllSparkles();
    EXPECT_TRUE(ActiveSparkles(*showcase).empty());
}

TEST_F(FinalSceneTest, AFiredSparklePlaysItsFramesFromTheFirst) {
    OpenShowcase();
    FinalSceneManager* showcase = Showcase();
    showcase->FireSparkles();
    // Relies on a fire leaving an effect on; its index picks the object whose frames are followed.
    auto* effect =
        showcase->sparkles[static_cast<std::size_t>(ActiveSparkles(*showcase).front())]->GetComponent<SparkleEffect>();
    ASSERT_NE(effect, nullptr);
    ASSERT_FALSE(effect->copies.empty());
    // Checked before any time passes, so the effect must set its first sprite as it is switched on
    // and not wait for its next update.
    EXPECT_EQ(effect->copies[0]->sprite, effect->frames[0]) << "switched on: the first frame";
    Seconds(0.3);  // 3.6 frames at 12 a second
    // 3.6 frames round down to frame 3, which is shown from 0.25 s to 0.333 s. Waiting 0.3 s lands
    // well inside that span, so small differences in frame time do not matter.
    EXPECT_EQ(effect->copies[0]->sprite, effect->frames[3]);
    ASSERT_GT(effect->copies.size(), 1u);
    EXPECT_NE(effect->copies[1]->sprite, effect->copies[0]->sprite) << "the copies do not twinkle in step";
}

// --- The same hand in both scenes ------------------------------------------------------------------

// The hand scene and the showcase build the hand from one layout: a decoration or tattoo
// record has to cover the same screen rectangle in both.
TEST_F(FinalSceneTest, EveryRecordLandsWhereTheHandSceneShowsIt) {
    // Most sizes are not square and every record is turned, so swapped sides, a lost rotation or a
    // different pivot move the corners and are caught.
    GlobalVariables::nailDecoDataPerFinger[0] =
        std::make_shared<NailDecorationList>(NailDecorationList{Deco("fern", {30, -90, 0}, 20, {110, 140})});
    GlobalVariables::nailDecoDataPerFinger[2] = std::make_shared<NailDecorationList>(
        NailDecorationList{Deco("sun", {-100, 200, 0}, -35, {80, 80}), Deco("bow", {60, 0, 0}, 90, {130, 70})});
    GlobalVariables::handTattooData =
        std::make_shared<HandTattooList>(HandTattooList{TattooRecord("wave", {-60, -120, 0}, 25, {100, 100})});

    // The showcase places the hand its own way: corners are compared on the hand picture
    // (in the frame of the hand's layer, one unit per picture pixel).
    using Corners = std::array<glm::vec3, 4>;
    // Looks up the hand and the holder on each call, because they belong to the scene that is
    // loaded at that moment. A missing object gives an empty result, which the non-empty check
    // below turns into a failure.
    auto collect = [](const std::string& holderPath) {
        std::vector<Corners> corners;
        GameObject* hand = At("Canvas/Hand");
        if (GameObject* holder = At(holderPath); holder && hand)
            for (int k = 0; k < holder->childCount(); ++k) {
                // World corners go through the inverse of the hand's transform. That removes the
                // place and scale each scene gives its hand, and leaves positions that can be
                // compared.
                Corners onPicture = holder->GetChild(k)->transform().GetWorldCorners();
                for (glm::vec3& corner : onPicture) corner = hand->transform().InverseTransformPoint(corner);
                corners.push_back(onPicture);
            }
        return corners;
    };
    // Only the holders that received records above are listed, since each one must return at least
    // one child.
    const std::vector<std::string> holders{"Canvas/NailDecorations/DecosHolder0", "Canvas/NailDecorations/DecosHolder2",
                                           "Canvas/TattooControll/TattooHolder"};
    platform::SceneManager::LoadNow("GameplayHand");
    Frames(2);
    // Keeps the corners as plain values. The objects they were read from go away when the showcase
    // is loaded below.
    std::vector<std::vector<Corners>> inHand;
    for (const std::string& holder : holders) inHand.push_back(collect(holder));

    OpenShowcase();
    for (std::size_t h = 0; h < holders.size(); ++h) {
        const std::vector<Corners> shown = collect(holders[h]);
        // Equal sizes make the indexing below valid. The check after it is needed as well, because
        // two empty results would be equal in size and compare nothing.
        ASSERT_EQ(shown.size(), inHand[h].size()) << holders[h];
        ASSERT_FALSE(shown.empty()) << holders[h];
        for (std::size_t k = 0; k < shown.size(); ++k)
            for (std::size_t c = 0; c < 4; ++c)
                EXPECT_NEAR(glm::distance(shown[k][c], inHand[h][k][c]), 0.0f, 0.01f)
                    << holders[h] << " child " << k << " corner " << c;
    }
}

// --- Sparkle frames ------------------------------------------------------------------------------

TEST(SparkleEffectFrames, EachCopyLoopsTheFramesAheadOfTheLast) {
    // The effect is made without a scene: FrameOf needs only the frames and the two settings
    // below.
    SparkleEffect effect;
    for (int f = 0; f < 8; ++f) effect.frames.push_back(Picture("frame" + std::to_string(f)));
    effect.framesPerSecond = 12.0f;
    effect.frameStepBetweenCopies = 3;
    struct Case {
        int copy;
        float seconds;
        int frame;
    };
    // The expected frame is the elapsed frames rounded down, plus 3 for each copy, modulo 8. Copy
    // 0 at 0.08 s has 0.96 frames and shows 0, at 0.09 s it has 1.08 and shows 1, and at 0.67 s it
    // has 8.04 and is back at 0. Copy 2 at 0.25 s gives 3 + 6 = 9, so frame 1.
    for (const Case& c : {Case{0, 0.0f, 0}, Case{0, 0.08f, 0}, Case{0, 0.09f, 1}, Case{0, 0.5f, 6}, Case{0, 0.67f, 0},
                          Case{1, 0.0f, 3}, Case{2, 0.0f, 6}, Case{3, 0.0f, 1}, Case{2, 0.25f, 1}})
        EXPECT_EQ(effect.FrameOf(c.copy, c.seconds), c.frame) << "copy " << c.copy << " at " << c.seconds << " s";
    // Without frames there is no length to loop over, so the result must be a value that cannot be
    // mistaken for an index.
    effect.frames.clear();
    EXPECT_EQ(effect.FrameOf(0, 1.0f), -1) << "no frames: nothing to show";
}

}  // namespace
}  // namespace lacquerly::showcasetest

// --- Client requests -------------------------------------------------------------------------------

namespace lacquerly::showcasetest {
namespace {

class ShowcaseRequestTest : public FinalSceneTest {
protected:
    // The active request and the request book are static and outlive a test. Left as they are,
    // they would change the card and the unlocked backgrounds in tests that run later.
    void TearDown() override {
        GlobalVariables::activeRequest = -1;
        RequestBook::ResetForTests();
        FinalSceneTest::TearDown();
    }
    // Goes through the parent so that the card is found while it is switched off too, which the
    // test without a request depends on.
    static platform::GameObject* Card() {
        platform::GameObject* menu = platform::GameObject::Find("Canvas/Menu/ButtonsHolder");
        return menu ? menu->FindChild("RequestCard") : nullptr;
    }
};

TEST_F(ShowcaseRequestTest, StarsUnlockBackgroundsAndSparklesOneOfEachPerStep) {
    OpenShowcase();
    // Counted before anything is recorded, so the checks below measure only what the records add.
    const std::size_t backgrounds = Showcase()->bgSprites.size(), effects = Showcase()->sparkles.size();
    RequestBook::Record({0, 3, "2026-12-01", ""});
    RequestBook::Record({1, 3, "2026-12-02", ""});
    // Opened again because the unlocked items are added when the scene is built. Showcase() is
    // called afresh from here on, as a manager from the earlier opening is gone.
    OpenShowcase();
    ASSERT_EQ(Showcase()->bgSprites.size(), backgrounds + 2);
    // Unlocked backgrounds follow the standard ones, so the first new one sits at the old count.
    // The order of unlocking is checked along with the names.
    EXPECT_EQ(NameOf(Showcase()->bgSprites[backgrounds]), "bg_08_lilac_glitter");
    EXPECT_EQ(NameOf(Showcase()->bgSprites[backgrounds + 1]), "bg_09_ocean_pearls");
    EXPECT_EQ(Showcase()->sparkles.size(), effects + 2);
    // Fires as often as there are effects, to show that the added ones obey the rule of one at a
    // time as well.
    for (int i = 0; i < static_cast<int>(Showcase()->sparkles.size()); ++i) {
        Showcase()->FireSparkles();
        int on = 0;
        for (const auto& sparkle : Showcase()->sparkles) on += sparkle->activeSelf() ? 1 : 0;
        EXPECT_EQ(on, 1) << "fire " << i;
    }
}

TEST_F(ShowcaseRequestTest, TheCardShowsOnlyWithARequestAndRatesTheDesign) {
    OpenShowcase();
    ASSERT_NE(Card(), nullptr);
    EXPECT_FALSE(Card()->activeInHierarchy()) << "the free road has no card";

    // The nails stay bare while the bracelet is put on, so one half of the wish is met and the
    // other is missed. That is what gives two stars and one remark of each kind below.
    GlobalVariables::activeRequest = 1;  // "Glitter on every nail, and a bracelet"
    GlobalVariables::currentBracelet = platform::AssetLoader::LoadSprite("catalogue/Bracelets/05_pearls.svg");
    OpenShowcase();
    ASSERT_TRUE(Card()->activeInHierarchy());
    auto* view = Card()->GetComponent<RequestCardView>();
    EXPECT_EQ(view->rating().stars, 2);
    // The stars count from 0: with a rating of 2, indices 0 and 1 are lit and index 2 stays dark.
    EXPECT_TRUE(view->litStars[1]->enabled());
    EXPECT_FALSE(view->litStars[2]->enabled());
    EXPECT_EQ(view->lines->text, "Not every nail has glitter \u00b7 The bracelet finishes the look!");
    // Searched for rather than compared whole, because the card may put other text around the
    // wish.
    EXPECT_NE(view->request->text.find("Glitter on every nail, and a bracelet"), std::string::npos)
        << view->request->text;
}

}  // namespace
}  // namespace lacquerly::showcasetest
