// The making-of record of a nail: what each visit of the nail scene keeps of the undo stack,
// and that playing the record back through the paint engine gives the saved nail exactly.
#include <glm/gtc/quaternion.hpp>

#include "NailSceneFixture.h"
#include "design/MakingOf.h"
#include "nail_editor/NailReplay.h"
#include "platform/AssetLoader.h"

namespace lacquerly::testing {
namespace {

using Kind = MakingStep::Kind;

class MakingOfRecord_ : public NailScene {
protected:
    // The nail's record played whole, as the time-lapse does.
    NailReplay ReplayOf(int finger) {
        // The pictures the nail scene paints with, loaded as the showcase loads them.
        NailReplay replay(platform::AssetLoader::LoadSprite("nails/bare_nail.svg"), ContentDataAsset::Load("nailshapes"));
        const NailRecordPtr record = MakingOf::NailAt(finger);
        EXPECT_NE(record, nullptr) << "nail " << finger << " has no record";
        if (record) replay.PlayWhole(*record);
        return replay;
    }
    static std::vector<std::uint8_t> SavedCanvas(int finger) {
        const platform::TexturePtr& saved = GlobalVariables::nailTextures[static_cast<std::size_t>(finger)];
        EXPECT_NE(saved, nullptr);
        return saved ? saved->RawData() : std::vector<std::uint8_t>{};
    }
    void ExpectReplayGivesSavedNail(int finger, const std::string& what) {
        NailReplay replay = ReplayOf(finger);
        EXPECT_FALSE(replay.failed()) << what;
        EXPECT_EQ(DifferingPixels(replay.pixels(), SavedCanvas(finger)), 0)
            << what << ": the replay differs from the saved canvas";
        const NailDecorationListPtr& saved = GlobalVariables::nailDecoDataPerFinger[static_cast<std::size_t>(finger)];
        const NailDecorationList played = replay.Decorations();
        ASSERT_EQ(played.size(), saved ? saved->size() : 0u) << what;
        for (std::size_t i = 0; i < played.size(); ++i) {
            EXPECT_EQ(played[i].decoSprite, (*saved)[i].decoSprite) << what << ", decoration " << i;
            EXPECT_EQ(played[i].decoPosition, (*saved)[i].decoPosition) << what << ", decoration " << i;
            EXPECT_EQ(played[i].decoSizeDelta, (*saved)[i].decoSizeDelta) << what << ", decoration " << i;
        }
    }
    static std::vector<Kind> KindsOf(int finger) {
        std::vector<Kind> kinds;
        if (const NailRecordPtr record = MakingOf::NailAt(finger))
            for (const MakingStep& step : record->steps) kinds.push_back(step.kind);
        return kinds;
    }
    static void Place(platform::GameObject& deco, glm::vec2 position, glm::vec2 size, float degrees) {
        platform::Transform& t = deco.transform();
        t.localPosition = {position, 0.0f};
        t.SetSize(size);
        t.localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
    }
};

// Each way of painting a nail, saved and played back: the same bytes and decorations.
struct Painting {
    const char* name;
    std::function<void(MakingOfRecord_&)> paint;
};

class ReplayOfAVisit : public MakingOfRecord_, public ::testing::WithParamInterface<int> {};

TEST_P(ReplayOfAVisit, GivesTheSavedNailByteForByte) {
    OpenNail(0);
    switch (GetParam()) {
        case 0:  // plain colours, crossing strokes
            Stroke({60, 120}, {240, 280});
            setUp().SetUpPaintColor(3);
            Stroke({240, 120}, {60, 280}, 12);
            break;
        case 1:  // glitter at each brush size
            ShowGroup("glitterynailpolish");
            setUp().SetGlitteryNailPolish(1);
            setUp().SetBrushSize(BrushSize::Small);
            Stroke({80, 100}, {220, 300});
            setUp().SetBrushSize(BrushSize::Large);
            Stroke({220, 100}, {80, 300}, 9);
            break;
        case 2:  // a pattern, then a sticker on it, then a stroke after the sticker
            ShowGroup("patterns");
            setUp().SetPattern(2);
            Stroke({150, 60}, {150, 330});
            ShowGroup("stickers");
            setUp().DrawSticker(1);
            setUp().DrawSticker(3);
            Stroke({70, 200}, {230, 210}, 5);
            break;
        case 3:  // a stroke undone, another redone, a decoration added and moved twice
            Stroke({60, 150}, {240, 150});
            Stroke({60, 250}, {240, 250});
            undo().UndoLastStep();
            setUp().SetUpPaintColor(5);
            Stroke({150, 80}, {150, 320});
            undo().UndoLastStep();
            undo().RedoLastStep();
            if (platform::GameObject* deco = AddDecal(1)) {
                Place(*deco, {10, 40}, {60, 60}, 15);
                nail().AddTransformUndoStep();
                Place(*deco, {-30, 90}, {90, 80}, -40);
                nail().AddTransformUndoStep();
                Place(*deco, {25, -60}, {50, 55}, 70);
            }
            break;
    }
    nail().SaveNailData();
    ExpectReplayGivesSavedNail(0, "painting " + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Paintings, ReplayOfAVisit, ::testing::Values(0, 1, 2, 3));

TEST_F(MakingOfRecord_, UndoneStepsAreNotInTheRecordAndRedoneOnesAre) {
    OpenNail(0);
    Stroke({60, 150}, {240, 150});
    Stroke({60, 200}, {240, 200});
    Stroke({60, 250}, {240, 250});
    undo().UndoLastStep();  // the third goes
    undo().UndoLastStep();  // the second goes ...
    undo().RedoLastStep();  // ... and comes back
    AddDecal(0);
    undo().UndoLastStep();  // the decoration goes
    nail().SaveNailData();
    const std::vector<Kind> expected{Kind::VisitBegins, Kind::Stroke, Kind::Stroke, Kind::VisitKept};
    EXPECT_EQ(KindsOf(0), expected) << "only the two kept strokes between the visit's start and its save";
    const NailRecordPtr record = MakingOf::NailAt(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->steps[1].points.front().y, record->steps[1].points.back().y);
    EXPECT_NE(record->steps[1].points.front().y, record->steps[2].points.front().y) << "the two strokes, in order";
    EXPECT_LT(record->steps[1].points.front().y, record->steps[2].points.front().y);
    ExpectReplayGivesSavedNail(0, "after undo and redo");
}

TEST_F(MakingOfRecord_, SurvivesLeavingAndComingBackToTheNail) {
    OpenNail(2);
    Stroke({60, 120}, {240, 280});
    AddDecal(3);
    nail().SaveNailData();
    OpenScene("GameplayHand");
    Seconds(0.3);
    OpenNail(2);
    // The restored decoration selects itself, which keeps painting off until it is put down.
    if (Deco::currentDeco) Deco::currentDeco->DeselectDeco();
    setUp().SetUpPaintColor(4);
    Stroke({70, 320}, {230, 330});  // clear of the decoration, which a touch would move
    nail().SaveNailData();
    const std::vector<Kind> expected{Kind::VisitBegins, Kind::Stroke, Kind::DecorationAdded, Kind::VisitKept,
                                     Kind::VisitBegins, Kind::Stroke, Kind::VisitKept};
    EXPECT_EQ(KindsOf(2), expected);
    ExpectReplayGivesSavedNail(2, "after two visits");
}

TEST_F(MakingOfRecord_, AVisitLeftWithoutSavingAddsNothing) {
    OpenNail(1);
    Stroke({60, 120}, {240, 280});
    nail().SaveNailData();
    const NailRecordPtr before = MakingOf::NailAt(1);
    OpenScene("GameplayHand");
    Seconds(0.3);
    OpenNail(1);
    Stroke({240, 120}, {60, 280});
    OpenScene("GameplayHand");  // left without the save
    Seconds(0.3);
    EXPECT_EQ(MakingOf::NailAt(1), before);
    ExpectReplayGivesSavedNail(1, "after a visit left unsaved");
}

TEST_F(MakingOfRecord_, SavingTwiceInAVisitRecordsTheVisitOnce) {
    OpenNail(0);
    Stroke({60, 120}, {240, 280});
    nail().SaveNailData();
    Stroke({240, 120}, {60, 280});
    nail().SaveNailData();
    const std::vector<Kind> expected{Kind::VisitBegins, Kind::Stroke, Kind::Stroke, Kind::VisitKept};
    EXPECT_EQ(KindsOf(0), expected);
    ExpectReplayGivesSavedNail(0, "saved twice");
}

TEST_F(MakingOfRecord_, AStartOverKeepsWhatCameBeforeItAndPaintsBare) {
    OpenNail(0);
    Stroke({60, 120}, {240, 280});
    AddDecal(0);
    nail().ResetButton();
    Seconds(0.1);
    setUp().SetUpPaintColor(2);
    Stroke({150, 80}, {150, 320});
    nail().SaveNailData();
    const std::vector<Kind> expected{Kind::VisitBegins, Kind::Stroke, Kind::DecorationAdded,
                                     Kind::StartOver,   Kind::Stroke, Kind::VisitKept};
    EXPECT_EQ(KindsOf(0), expected);
    ExpectReplayGivesSavedNail(0, "after a start-over");
}

TEST_F(MakingOfRecord_, ACopyPlaysTheSourceNailOntoTheCopy) {
    OpenNail(0);
    ShowGroup("glitterynailpolish");
    setUp().SetGlitteryNailPolish(0);
    Stroke({60, 120}, {240, 280});
    AddDecal(2);
    nail().SaveNailData();
    // Copy mode shares nail 0's canvas and list with nail 3, and tells the record.
    GlobalVariables::nailTextures[3] = GlobalVariables::nailTextures[0];
    GlobalVariables::nailDecoDataPerFinger[3] = GlobalVariables::nailDecoDataPerFinger[0];
    MakingOf::Copy(0, 3);
    ASSERT_EQ(KindsOf(3), std::vector<Kind>{Kind::CopiedFrom});
    ExpectReplayGivesSavedNail(3, "the copy");
    // Painting the copy further goes on from the copied nail.
    OpenScene("GameplayHand");
    Seconds(0.3);
    OpenNail(3);
    if (Deco::currentDeco) Deco::currentDeco->DeselectDeco();
    setUp().SetUpPaintColor(1);
    Stroke({70, 320}, {230, 330});
    nail().SaveNailData();
    EXPECT_EQ(KindsOf(3), (std::vector<Kind>{Kind::CopiedFrom, Kind::VisitBegins, Kind::Stroke, Kind::VisitKept}));
    ExpectReplayGivesSavedNail(3, "the copy painted on");
    ExpectReplayGivesSavedNail(0, "the source, untouched");
}

TEST_F(MakingOfRecord_, ANailPaintedWithoutARecordLeavesTheDesignWithoutOne) {
    // A design opened from before records were kept: a canvas and no record of it.
    GlobalVariables::nailTextures[4] =
        PaintUtils::ConvertSpriteToTexture(platform::AssetLoader::LoadSprite("nails/bare_nail.svg"));
    platform::Log::ClearCapture();
    OpenNail(4);
    EXPECT_EQ(GlobalVariables::makingOf, nullptr);
    EXPECT_TRUE(platform::Log::ContainsSubstring("has no time-lapse"));
    Stroke({60, 120}, {240, 280});
    nail().SaveNailData();  // nothing to record into, and no crash
    EXPECT_FALSE(MakingOf::Playable());
}

}  // namespace
}  // namespace lacquerly::testing
