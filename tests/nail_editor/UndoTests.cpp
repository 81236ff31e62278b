// The undo history in the nail scene: paint steps rebuilt exactly as they were painted,
// canvas snapshots that keep every undo short, redo, the full stack, clearing, and the
// brush the engine keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "nail_editor/NailSceneFixture.h"
#include "platform/FileSystem.h"
#include "support/FileModes.h"

namespace lacquerly::testing {
namespace {

using UndoTest = NailScene;

class UndoScene : public NailScene {
protected:
    void StrokeAt(float y, int frames = 30) { Stroke({40, y}, {260, y + 15}, frames); }
    std::vector<std::uint8_t> Canvas() { return paint().pixels; }
    // The visible texture shows the canvas bytes.
    void ExpectUploaded() { EXPECT_EQ(paint().tex->RawData(), paint().pixels) << "the undo must upload the canvas"; }
};

TEST_F(UndoScene, FifteenStrokesAndAnUndoLeaveTheFirstFourteen) {
    OpenNail();
    std::vector<std::uint8_t> afterFourteen;
    for (int i = 0; i < 15; ++i) {
        if (i == 14) afterFourteen = Canvas();
        StrokeAt(40.0f + 16.0f * i);
    }
    ASSERT_EQ(undo().steps.size(), 15u);
    undo().UndoLastStep();
    EXPECT_EQ(DifferingPixels(Canvas(), afterFourteen), 0);
    ExpectUploaded();
    EXPECT_EQ(undo().steps.size(), 14u);
    EXPECT_EQ(undo().redoSteps.size(), 1u);
    // The snapshot after ten strokes leaves four to repaint.
    EXPECT_EQ(undo().numberOfStepsSinceLastSnapshot, 4);
    EXPECT_TRUE(platform::Log::Contains("NUM OF STEPS SINCE LAST SNAP 4"));
    EXPECT_TRUE(platform::Log::Contains("UNDO WITH SC"));
    EXPECT_TRUE(platform::Log::Contains("tmpStack: 4"));
}

// The replay once joined a stroke's points otherwise than the live stroke had: a quick
// stroke (points far apart) came back different after an undo.
TEST_F(UndoScene, AnUndoGivesBackTheCanvasExactlyAsItWasBeforeTheUndoneStep) {
    OpenNail();
    // Four frames across the nail: the points lie 55 pixels apart, joined by dabs between.
    Stroke({40, 150}, {260, 150}, 4);
    Stroke({40, 250}, {260, 250}, 4);
    const std::vector<std::uint8_t> afterTwo = Canvas();
    Stroke({60, 60}, {240, 60}, 4);
    undo().UndoLastStep();
    EXPECT_EQ(undo().numberOfStepsSinceLastSnapshot, 2) << "no snapshot yet: both strokes are repainted";
    EXPECT_EQ(DifferingPixels(Canvas(), afterTwo), 0) << "the kept strokes must look as they were painted";
}

// Every undo, down to the bare nail, gives back the canvas the player had at that point, while
// repainting at most one snapshot's worth of steps; redo paints them again.
TEST_F(UndoScene, SnapshotsKeepEveryUndoShortAndExact) {
    OpenNail();
    std::vector<std::vector<std::uint8_t>> canvasAfter{Canvas()};
    for (int i = 0; i < 27; ++i) {
        if (i % 9 == 3) {
            ShowGroup("patterns");
            setUp().SetPattern(i % 13);
        } else if (i % 9 == 6) {
            ShowGroup("glitterynailpolish");
            setUp().SetGlitteryNailPolish(i % 10);
        } else if (i % 9 == 8) {
            ShowGroup("stickers");
            setUp().DrawSticker(i % 14);
            canvasAfter.push_back(Canvas());
            continue;
        } else {
            Click(Menu("ColorsPanel/colorsHolder/Color" + std::to_string(i % 16)));
        }
        StrokeAt(30.0f + 11.0f * i, 12 + i % 20);
        canvasAfter.push_back(Canvas());
    }
    ASSERT_EQ(undo().steps.size(), 27u);
    EXPECT_EQ(undo().snapshotCount(), 2);

    for (int kept = 26; kept >= 0; --kept) {
        undo().UndoLastStep();
        ASSERT_EQ(DifferingPixels(Canvas(), canvasAfter[kept]), 0) << "after undoing down to " << kept << " steps";
        EXPECT_LT(undo().numberOfStepsSinceLastSnapshot, PaintUndoManager::kStepsPerSnapshot) << kept << " steps kept";
    }
    EXPECT_EQ(undo().snapshotCount(), 0);
    for (int done = 1; done <= 27; ++done) {
        undo().RedoLastStep();
        ASSERT_EQ(DifferingPixels(Canvas(), canvasAfter[done]), 0) << "after redoing up to " << done << " steps";
    }
    ExpectUploaded();
    EXPECT_EQ(undo().snapshotCount(), 2) << "redone steps are snapshotted again";
    EXPECT_EQ(platform::FileSystem::ListFiles(PaintUndoManager::CacheFolder()).size(), 2u);
}

// Snapshots are written without waiting for the disk, so a crash may leave one torn.
// The snapshots show the player's work: their folder and files are the owner's alone, a
// folder an older version left open to others included.
TEST_F(UndoScene, SnapshotFilesAndTheirFolderAreTheOwnersAlone) {
    testsupport::OpenUmask open;
    const std::string folder = PaintUndoManager::CacheFolder();
    platform::FileSystem::CreateDirectories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    OpenNail();
    EXPECT_EQ(testsupport::ModeOf(folder), 0700u);
    for (int i = 0; i < PaintUndoManager::kStepsPerSnapshot; ++i) StrokeAt(30.0f + 11.0f * i, 12 + i);
    ASSERT_EQ(undo().snapshotCount(), 1);
    const std::vector<std::string> files = platform::FileSystem::ListFiles(folder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(testsupport::ModeOf(files[0]), 0600u) << files[0];
}

TEST_F(UndoScene, AMissingOrTornSnapshotFileOnlyMakesTheUndoLonger) {
    const struct {
        const char* name;
        std::function<void(const std::string& file)> damage;
    } damages[] = {
        {"missing", [](const std::string& file) { platform::FileSystem::DeleteFile(file); }},
        {"torn",
         [](const std::string& file) {
             std::vector<std::uint8_t> bytes = *platform::FileSystem::ReadFile(file);
             bytes.resize(bytes.size() / 2);
             platform::FileSystem::WriteFile(file, bytes);
         }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(std::string("a ") + d.name + " snapshot file");
        OpenNail();
        platform::Log::ClearCapture();
        std::vector<std::vector<std::uint8_t>> canvasAfter{Canvas()};
        for (int i = 0; i < 21; ++i) {
            StrokeAt(30.0f + 13.0f * i, 6);
            canvasAfter.push_back(Canvas());
        }
        ASSERT_EQ(undo().snapshotCount(), 2);
        for (const std::string& file : platform::FileSystem::ListFiles(PaintUndoManager::CacheFolder())) d.damage(file);
        undo().UndoLastStep();  // 20 kept: the snapshot after 20 is still in memory
        EXPECT_EQ(DifferingPixels(Canvas(), canvasAfter[20]), 0);
        undo().UndoLastStep();  // 19 kept: the snapshot after 10 is spoilt with its file
        EXPECT_EQ(DifferingPixels(Canvas(), canvasAfter[19]), 0);
        EXPECT_EQ(undo().numberOfStepsSinceLastSnapshot, 19) << "the undo repaints from the undo base instead";
        EXPECT_TRUE(platform::Log::ContainsSubstring("canvas snapshot 1 is missing or damaged"));
    }
}

// Quick swipes in every size and brush, some leaving the nail's canvas and coming back
// (each return starts afresh), are repainted byte for byte: by each snapshot-shortened undo
// and by a replay of the whole history from the undo base.
TEST_F(UndoScene, FastSwipesComeBackByteForByteFromSnapshotsAndFromTheStart) {
    OpenNail();
    const BrushSize sizes[] = {BrushSize::Small, BrushSize::Medium, BrushSize::Large};
    std::vector<std::vector<std::uint8_t>> canvasAfter{Canvas()};
    for (int i = 0; i < 23; ++i) {
        setUp().SetBrushSize(sizes[i % 3]);
        if (i % 4 == 1) {
            ShowGroup("glitterynailpolish");
            setUp().SetGlitteryNailPolish(i % 10);
        } else if (i % 4 == 3) {
            ShowGroup("patterns");
            setUp().SetPattern(i % 13);
        } else {
            Click(Menu("ColorsPanel/colorsHolder/Color" + std::to_string(i % 16)));
        }
        const float y = 30.0f + 15.0f * i;
        if (i % 5 == 2) {
            // Off the canvas's left edge and back: the stroke starts again where it returns.
            StrokeScreen({ScreenOf({120, y}), ScreenOf({-60, y + 20}), ScreenOf({90, y + 10}), ScreenOf({270, y - 5})});
        } else if (i % 5 == 4) {
            // Pressed beside the canvas, across in two frames, released beside it: the stroke
            // reaches both edges.
            StrokeScreen({ScreenOf({-40, y}), ScreenOf({80, y + 3}), ScreenOf({220, y + 5}), ScreenOf({340, y + 8})});
        } else {
            Stroke({20, y}, {280, y + 17.0f * (i % 3)}, 1 + i % 3);
        }
        canvasAfter.push_back(Canvas());
    }
    ASSERT_EQ(undo().steps.size(), 23u);
    ASSERT_EQ(undo().snapshotCount(), 2);
    std::size_t restarts = 0;
    for (const UStepPtr& step : undo().steps) restarts += step->freshStarts.size();
    EXPECT_EQ(restarts, 5u) << "each return onto the canvas is recorded";

    for (int kept = 22; kept >= 18; --kept) {
        undo().UndoLastStep();
        ASSERT_EQ(DifferingPixels(Canvas(), canvasAfter[kept]), 0) << "after undoing down to " << kept << " steps";
        EXPECT_LT(undo().numberOfStepsSinceLastSnapshot, PaintUndoManager::kStepsPerSnapshot);
    }
    for (int done = 19; done <= 23; ++done) undo().RedoLastStep();
    ASSERT_EQ(DifferingPixels(Canvas(), canvasAfter[23]), 0) << "redone as painted";

    // Without the snapshot files, once the undos pass the newest snapshot (kept in memory)
    // the history is repainted from the undo base.
    platform::FileSystem::EmptyDirectory(PaintUndoManager::CacheFolder());
    for (int i = 0; i < 4; ++i) undo().UndoLastStep();
    ASSERT_EQ(undo().numberOfStepsSinceLastSnapshot, 19) << "a replay from the undo base";
    EXPECT_EQ(DifferingPixels(Canvas(), canvasAfter[19]), 0) << "the whole history repainted as it was painted";
}

// Every snapshot holds the canvas exactly as it was right after its step, a sticker stamp
// included, and is stored compressed; an undo that starts from it gives that canvas back.
TEST_F(UndoScene, EachSnapshotIsTheCanvasAfterItsStepEvenWhenThatStepIsASticker) {
    OpenNail();
    std::vector<std::vector<std::uint8_t>> canvasAfter{Canvas()};
    for (int step = 1; step <= 21; ++step) {
        if (step % 10 == 0) {
            ShowGroup("stickers");
            setUp().DrawSticker(step / 10);
        } else {
            Click(Menu("ColorsPanel/colorsHolder/Color" + std::to_string(step % 16)));
            StrokeAt(20.0f + 16.0f * static_cast<float>(step % 20), 8);
        }
        canvasAfter.push_back(Canvas());
    }
    ASSERT_EQ(undo().steps.size(), 21u);
    ASSERT_EQ(undo().steps[9]->type, 3) << "the tenth step is a sticker";
    ASSERT_EQ(undo().snapshotCount(), 2);
    for (std::size_t i = 0; i < undo().steps.size(); ++i) {
        const auto snapshot = undo().ReadSnapshot(i);
        EXPECT_EQ(snapshot.has_value(), i == 9 || i == 19)
            << "a snapshot after every tenth step, none else: step " << i + 1;
        if (snapshot) {
            EXPECT_EQ(DifferingPixels(*snapshot, canvasAfter[i + 1]), 0) << "the snapshot after step " << i + 1;
        }
    }
    const std::size_t canvasBytes = paint().ByteCount();
    for (const std::string& file : platform::FileSystem::ListFiles(PaintUndoManager::CacheFolder()))
        EXPECT_LT(fs::file_size(file) * 10, canvasBytes) << file << " is stored compressed";

    undo().UndoLastStep();
    EXPECT_EQ(undo().numberOfStepsSinceLastSnapshot, 0) << "the undo starts from the snapshot after the sticker";
    EXPECT_EQ(DifferingPixels(Canvas(), canvasAfter[20]), 0);
    undo().UndoLastStep();  // the sticker itself: repainted from the snapshot after step 10
    EXPECT_EQ(undo().numberOfStepsSinceLastSnapshot, 9);
    EXPECT_EQ(DifferingPixels(Canvas(), canvasAfter[19]), 0);
}

TEST_F(UndoScene, UndoingAStickerRemovesItAndKeepsTheBrushOfTheMoment) {
    OpenNail();
    Click(Menu("ColorsPanel/colorsHolder/Color6"));
    StrokeAt(100);
    const std::vector<std::uint8_t> beforeSticker = Canvas();
    ShowGroup("stickers");
    setUp().DrawSticker(3);
    const std::vector<std::uint8_t> withSticker = Canvas();
    ShowGroup("patterns");
    setUp().SetPattern(2);
    const platform::TexturePtr pattern = paint().pattenTexture;

    undo().UndoLastStep();
    EXPECT_EQ(DifferingPixels(Canvas(), beforeSticker), 0) << "the sticker is gone";
    EXPECT_EQ(paint().drawMode, DrawMode::Pattern) << "the brush of the moment stays";
    EXPECT_EQ(paint().pattenTexture, pattern);
    EXPECT_TRUE(paint().useLockArea);
    undo().RedoLastStep();
    EXPECT_EQ(DifferingPixels(Canvas(), withSticker), 0) << "redo stamps it again at the draw point";
    EXPECT_TRUE(platform::Log::Contains("Redo STEP EXEC"));
    EXPECT_EQ(paint().drawMode, DrawMode::Pattern);

    // The pattern brush still paints its own pattern.
    Stroke({60, 250}, {240, 250});
    const platform::Texture2D& tile = *pattern;
    const Rgba8 want = PixelOf(tile.RawData(), tile.width(), 150 % tile.width(), 250 % tile.height());
    ASSERT_GT(want.a, 100) << "the patterns are opaque tiles";
    EXPECT_EQ(CanvasAt(150, 250), want);
}

// A repainted older stroke used to leave its pattern's bytes in the engine, so the brush of
// the moment painted the old pattern afterwards.
TEST_F(UndoScene, AfterAnUndoThePatternBrushPaintsItsOwnPattern) {
    OpenNail();
    ShowGroup("patterns");
    setUp().SetPattern(0);
    StrokeAt(80);
    setUp().SetPattern(3);
    const platform::TexturePtr current = paint().pattenTexture;
    const std::vector<std::uint8_t> currentBytes = paint().patternBrushBytes;
    StrokeAt(200);
    undo().UndoLastStep();
    EXPECT_EQ(paint().pattenTexture, current);
    EXPECT_EQ(paint().patternBrushBytes, currentBytes) << "the pattern bytes are the current pattern's";
}

TEST_F(UndoScene, UndoThenANewStrokeThenRedoPaintsTheRedoneStrokeOverTheNewOne) {
    OpenNail();
    StrokeAt(150);
    undo().UndoLastStep();
    Click(Menu("ColorsPanel/colorsHolder/Color4"));
    Stroke({150, 40}, {150, 300});  // the new stroke crosses where the undone one was
    EXPECT_EQ(CanvasAt(150, 157), (Rgba8{112, 218, 176, 255}));
    undo().RedoLastStep();
    EXPECT_EQ(CanvasAt(150, 157), SwatchColour(0)) << "the redone stroke of the first colour lies on top";
    EXPECT_EQ(undo().steps.size(), 2u);
    EXPECT_EQ(paint().paintColor, (platform::Color32{112, 218, 176, 255})) << "the brush of the moment stays";
}

TEST_F(UndoScene, AfterClearStepsUndoAndRedoDoNothing) {
    OpenNail();
    for (int i = 0; i < 11; ++i) StrokeAt(30.0f + 20.0f * i, 6);
    undo().UndoLastStep();
    ASSERT_FALSE(platform::FileSystem::ListFiles(PaintUndoManager::CacheFolder()).empty());
    undo().ClearSteps();
    EXPECT_TRUE(platform::FileSystem::ListFiles(PaintUndoManager::CacheFolder()).empty());
    EXPECT_FALSE(undo().stackFull);
    const std::vector<std::uint8_t> canvas = Canvas();
    undo().UndoLastStep();
    undo().RedoLastStep();
    EXPECT_EQ(Canvas(), canvas);
}

TEST_F(UndoScene, AFullHistoryPaintsTheNewStrokeButCannotUndoIt) {
    OpenNail();
    undo().stackDepth = 3;
    StrokeAt(60);
    StrokeAt(120);
    const std::vector<std::uint8_t> afterTwo = Canvas();
    StrokeAt(180);
    EXPECT_FALSE(undo().stackFull);
    const std::vector<std::uint8_t> afterThree = Canvas();
    StrokeAt(240);
    EXPECT_TRUE(undo().stackFull);
    EXPECT_TRUE(platform::Log::Contains("TWK: StackFull"));
    EXPECT_GT(DifferingPixels(Canvas(), afterThree), 1000) << "the fourth stroke is painted";
    EXPECT_EQ(undo().steps.size(), 3u);
    undo().UndoLastStep();
    EXPECT_EQ(DifferingPixels(Canvas(), afterTwo), 0) << "undo takes the third stroke (and the unrecorded fourth)";
}

TEST_F(UndoScene, UndoingADecorationMoveLeavesThePaintingAndLaterStrokesKeepIt) {
    OpenNail();
    StrokeAt(100);
    platform::GameObject* deco = AddDecal(0);
    platform::Engine::RunSeconds(0.2);  // the new decoration has selected itself once more
    nail().AddTransformUndoStep();
    deco->transform().localPosition = {60, 60, 0};
    const std::vector<std::uint8_t> painted = Canvas();
    undo().UndoLastStep();
    EXPECT_EQ(Canvas(), painted);
    Deco::currentDeco->DeselectDeco();
    StrokeAt(250);
    EXPECT_EQ(CanvasAt(150, 107), SwatchColour(0)) << "the earlier stroke is still there";
    EXPECT_EQ(CanvasAt(150, 257), SwatchColour(0));
}

// A new decoration selects itself a tenth of a second after it starts. A stroke begun after
// the brush put it down is cut off by that self-selection: what it painted is its own step,
// and an undo takes it, and only it.
TEST_F(UndoScene, AStrokeCutOffByPaintingSwitchedOffIsItsOwnStep) {
    OpenNail();
    StrokeAt(60);
    const std::vector<std::uint8_t> afterFirst = Canvas();
    platform::GameObject* d = AddDecal(0);
    d->transform().localPosition = {0, -150, 0};  // clear of the stroke
    Deco::currentDeco->DeselectDeco();            // as the brush button does
    Stroke({60, 200}, {240, 200}, 30);
    ASSERT_TRUE(Deco::currentDeco) << "the decoration selected itself during the stroke";
    ASSERT_FALSE(paint().drawEnabled);
    const std::vector<std::uint8_t> cut = Canvas();
    ASSERT_EQ(CanvasAt(70, 200), SwatchColour(0)) << "the stroke painted before it was cut off";
    ASSERT_EQ(CanvasAt(230, 200), PixelOf(afterFirst, 300, 230, 200)) << "and nothing after";
    ASSERT_EQ(undo().steps.size(), 3u) << "stroke, decoration added, cut stroke";
    EXPECT_EQ(undo().steps.back()->type, 1);
    EXPECT_FALSE(undo().steps.back()->drawCoordinates.empty());

    undo().UndoLastStep();
    EXPECT_EQ(DifferingPixels(Canvas(), afterFirst), 0) << "the undo takes the cut stroke, and only it";
    EXPECT_TRUE(d->activeSelf()) << "the decoration stays";
    undo().RedoLastStep();
    EXPECT_EQ(DifferingPixels(Canvas(), cut), 0);
}

TEST_F(UndoScene, AnUndoAskedForWhileOneRunsIsTurnedAway) {
    OpenNail();
    StrokeAt(100);
    undo().doingWork = true;
    undo().UndoLastStep();
    undo().RedoLastStep();
    EXPECT_EQ(undo().steps.size(), 1u);
    undo().doingWork = false;
}

TEST_F(UndoScene, AMissingStepIsLoggedAndKeptOut) {
    OpenNail();
    undo().AddStep(nullptr);
    EXPECT_TRUE(platform::Log::Contains("TWK: ERROR IN ADDING NEW STEP!"));
    EXPECT_TRUE(undo().steps.empty());
}

TEST_F(UndoTest, TheCacheFolderIsEmptiedWhenTheHistoryIsCreated) {
    const std::string folder = PaintUndoManager::CacheFolder();
    ASSERT_TRUE(platform::FileSystem::CreateDirectories(folder));
    ASSERT_TRUE(platform::FileSystem::WriteFileAtomic(folder + "/7.bytes", std::string("left over")));
    OpenNail();
    EXPECT_TRUE(platform::FileSystem::ListFiles(folder).empty());
    EXPECT_TRUE(paint().undoEnabled);
    EXPECT_EQ(paint().undoController.get(), &undo());
}

// The snapshots show a canvas that ends with its scene: leaving the nail removes them.
TEST_F(UndoTest, LeavingTheNailSceneEmptiesTheCacheFolder) {
    OpenNail();
    for (int i = 0; i < PaintUndoManager::kStepsPerSnapshot; ++i)
        Stroke({40, 40.0f + 30.0f * i}, {260, 40.0f + 30.0f * i}, 6);
    const std::string folder = PaintUndoManager::CacheFolder();
    ASSERT_EQ(platform::FileSystem::ListFiles(folder).size(), 1u) << "ten strokes leave a snapshot";
    platform::SceneManager::LoadNow("GameplayHand");
    platform::Engine::RunFrames(1);
    EXPECT_TRUE(platform::FileSystem::ListFiles(folder).empty());
}

TEST_F(UndoTest, AHistoryWithoutAPaintEngineSaysSo) {
    platform::SceneManager::Register(
        "Bare", [](platform::Scene&) { platform::GameObject::Create("PaintEngine")->AddComponent<PaintUndoManager>(); });
    platform::SceneManager::LoadNow("Bare");
    EXPECT_TRUE(platform::Log::Contains("ERROR: TWK: PaintUndoManger Cant find paint engine!")) << "an error, as written";
    EXPECT_TRUE(platform::FileSystem::Exists(PaintUndoManager::CacheFolder())) << "the cache folder is made";
}

// Strokes of stamps (a bitmap brush dragged over the nail) in two different stamps, then a
// colour stroke: every undo repaints each stamp stroke with its own stamp, and redo paints
// them again exactly as they were painted.
TEST_F(UndoScene, StampStrokesComeBackAsPaintedThroughUndoAndRedo) {
    OpenNail();
    ShowGroup("stickers");
    const ContentDataAssetPtr stickers = GlobalVariables::currentSelectionGroup;
    std::vector<std::vector<std::uint8_t>> canvasAfter{Canvas()};
    auto stampStroke = [&](int item, float y) {
        const platform::TexturePtr stamp =
            PaintUtils::ConvertSpriteToTexture(stickers->content[static_cast<std::size_t>(item)]);
        ASSERT_TRUE(stamp);
        paint().SetBitmapBrush(stamp, BrushProperties::Simple, false, true, paint().paintColor, true, true, nullptr);
        paint().drawMode = DrawMode::CustomBrush;
        Stroke({50, y}, {250, y + 30}, 5);
        ASSERT_EQ(undo().steps.back()->type, 0) << "a stamp stroke";
        canvasAfter.push_back(Canvas());
    };
    stampStroke(0, 110);
    stampStroke(2, 230);
    ASSERT_GT(DifferingPixels(canvasAfter[1], canvasAfter[2]), 500) << "the second stamp painted";
    Click(Menu("ColorsPanel/colorsHolder/Color3"));
    StrokeAt(330);
    canvasAfter.push_back(Canvas());
    ASSERT_EQ(undo().steps.size(), 3u);

    undo().UndoLastStep();
    EXPECT_EQ(DifferingPixels(Canvas(), canvasAfter[2]), 0) << "both stamp strokes repainted as painted";
    undo().UndoLastStep();
    EXPECT_EQ(DifferingPixels(Canvas(), canvasAfter[1]), 0) << "the first stamp stroke repainted in its own stamp";
    undo().RedoLastStep();
    EXPECT_EQ(DifferingPixels(Canvas(), canvasAfter[2]), 0) << "the second stamp stroke redone in its own stamp";
    undo().RedoLastStep();
    EXPECT_EQ(DifferingPixels(Canvas(), canvasAfter[3]), 0);
    EXPECT_EQ(paint().drawMode, DrawMode::Default) << "the colour brush of the moment stays";
}

// A link in the snapshot folder's place (made by another program, or by someone hostile)
// never has the game delete or write where it points: the player's files there stay as they
// were, and the undo works from a folder of the game's own.
TEST_F(UndoScene, ALinkInTheSnapshotFoldersPlaceNeverReachesWhereItPoints) {
    const fs::path pictures = fs::path(data.path()) / "players-pictures";
    fs::create_directories(pictures);
    for (const char* name : {"holiday.png", "1.bytes", "notes.txt"}) std::ofstream(pictures / name) << "the player's";
    const std::string cache = PaintUndoManager::CacheFolder();
    fs::remove_all(cache);
    fs::create_directory_symlink(pictures, cache);

    platform::FileSystem::EmptyDirectory(cache);
    PaintUndoManager::EmptyCacheFolder();
    OpenNail();
    EXPECT_FALSE(fs::is_symlink(cache)) << "the link is replaced by a folder of the game's own";
    for (int i = 0; i < 12; ++i) StrokeAt(30.0f + 25.0f * i, 4);
    EXPECT_GE(undo().snapshotCount(), 1);
    platform::SceneManager::LoadNow("GameplayFinger");  // the scene ends: its snapshots go
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(pictures)) {
        ++kept;
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "the player's") << entry.path() << " was written over";
    }
    EXPECT_EQ(kept, 3) << "every file of the player's is still there, and none was added";
}

}  // namespace
}  // namespace lacquerly::testing
