// The showcase's time-lapse of a design painted in the nail scene: it ends on the showcase's
// design pixel for pixel, lasts 8 to 15 s, saves as an animated picture that libwebp's (or
// giflib's) own decoder reads back, made smaller when it would be too large, offered to the
// share sheet where sharing works, and a record that does not give the design plays nothing.
#include <chrono>
#include <filesystem>
#include <thread>

#include "NailSceneFixture.h"
#include "design/MakingOf.h"
#include "platform/AnimatedPicture.h"
#include "platform/BackgroundWork.h"
#include "platform/FileSystem.h"
#include "platform/Gallery.h"
#include "platform/sdk/Sdk.h"
#include "shell/MenuManager.h"
#include "showcase/DialogSavePictureManager.h"
#include "showcase/FinalSceneManager.h"
#include "showcase/RecordingBridge.h"
#include "showcase/TimeLapse.h"
#include "support/TempFolder.h"

namespace lacquerly::testing {
namespace {

class TimeLapseTest : public NailScene {
protected:
    void SetUp() override {
        NailScene::SetUp();
        platform::Gallery::SetFolderOverride(gallery.path());
    }
    void TearDown() override {
        platform::BackgroundWork::Flush();
        platform::Gallery::SetFolderOverride(std::nullopt);
        platform::Sdk::SetAndroid(nullptr);
        TimeLapse::pictureFormat.reset();
        TimeLapse::mostBytes = TimeLapse::kMostBytes;
        TimeLapse::encodings.assign(std::begin(TimeLapse::kEncodings), std::end(TimeLapse::kEncodings));
        NailScene::TearDown();
    }
    // Saves the time-lapse and waits for the worker; the saved file's bytes ("" for none).
    std::vector<std::uint8_t> Save() {
        timeLapse().SaveAnimation();
        // The worker encodes at its own pace: frames go on until it is done, four minutes at most.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(4);
        while (timeLapse().saving() && std::chrono::steady_clock::now() < giveUp) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(timeLapse().saving()) << "the save never ended";
        if (timeLapse().savedFile().empty()) return {};
        return platform::FileSystem::ReadFile(timeLapse().savedFile()).value_or(std::vector<std::uint8_t>{});
    }
    static int FilesIn(const std::string& folder) {
        if (!std::filesystem::is_directory(folder)) return 0;
        return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }

    // Two painted nails (colour and glitter strokes, a sticker, a decal), a ring and a bracelet.
    void MakeDesign() {
        OpenNail(0);
        Stroke({60, 120}, {240, 280});
        ShowGroup("stickers");
        setUp().DrawSticker(2);
        AddDecal(1);
        nail().SaveNailData();
        OpenNail(3);
        ShowGroup("glitterynailpolish");
        setUp().SetGlitteryNailPolish(1);
        Stroke({150, 60}, {150, 330}, 20);
        nail().SaveNailData();
        // As the hand scene puts them on.
        const platform::SpritePtr ring = ContentDataAsset::Load("rings")->content[3];
        GlobalVariables::savedRings[2] = ring;
        MakingOf::Ring(2, ring);
        const platform::SpritePtr bracelet = ContentDataAsset::Load("Bracelets")->content[1];
        GlobalVariables::currentBracelet = bracelet;
        MakingOf::Bracelet(bracelet);
    }
    void OpenShowcase() {
        OpenScene("FinalScene");
        Seconds(1.0);
    }
    static TimeLapse& timeLapse() { return *Find(TimeLapse::kObjectName)->GetComponent<TimeLapse>(); }
    static std::vector<std::uint8_t> Frame() { return platform::Engine::CaptureFrame()->RawData(); }
    // Glints twinkle over glitter with time, drawn over the nails and never into them: two
    // frames of one design differ by them, so frames compared go without.
    static void HideGlints() {
        for (int f = 0; f < 5; ++f)
            for (const char* at : {"Canvas/Hand/Nails/Glints", "Canvas/CloseUp/Glints"})
                if (platform::GameObject* glints = platform::GameObject::Find(std::string(at) + std::to_string(f)))
                    glints->SetActive(false);
    }

    // Makes the design, shows it in the showcase and starts its time-lapse; returns the
    // showcase's frame of the finished design (without glints), taken just before.
    std::vector<std::uint8_t> PlayTimeLapseOfTheDesign() {
        MakeDesign();
        OpenShowcase();
        HideGlints();
        Frames(1);
        std::vector<std::uint8_t> design = Frame();
        timeLapse().Play();
        return design;
    }

    ::testsupport::TempFolder gallery{"timelapse-gallery"};
};

TEST_F(TimeLapseTest, ItsLastFrameIsTheShowcasesDesignPixelForPixel) {
    const std::vector<std::uint8_t> design = PlayTimeLapseOfTheDesign();
    ASSERT_TRUE(timeLapse().playing()) << "the design has a time-lapse";
    Seconds(1.5);
    const std::vector<std::uint8_t> early = Frame();
    EXPECT_GT(DifferingPixels(early, design), 1000) << "1.5 s in, the design is not yet finished";
    Seconds(timeLapse().duration());
    EXPECT_FALSE(timeLapse().playing()) << "it ends by itself";
    Frames(2);
    EXPECT_EQ(DifferingPixels(Frame(), design), 0) << "the last frame is not the showcase's design";
}

TEST_F(TimeLapseTest, ATapSkipsToTheFinishedDesign) {
    const std::vector<std::uint8_t> design = PlayTimeLapseOfTheDesign();
    Seconds(0.5);
    ASSERT_TRUE(timeLapse().skipCatcher->activeSelf()) << "the whole screen takes the skipping tap";
    ASSERT_TRUE(timeLapse().skipCatcher->GetComponent<platform::Button>()->InvokeClick());
    Frames(2);
    EXPECT_FALSE(timeLapse().playing());
    EXPECT_EQ(DifferingPixels(Frame(), design), 0);
}

TEST_F(TimeLapseTest, LastsEightToFifteenSecondsWhateverTheDesignsLength) {
    const struct {
        std::size_t units;
        double seconds;
    } cases[] = {
        {0, TimeLapse::kShortest},       // a bare design, slowed to the shortest
        {100, TimeLapse::kShortest},     // a short one too
        {100'000, TimeLapse::kLongest},  // a long one, sped up to the longest
        {static_cast<std::size_t>((11.0 - TimeLapse::kBareHand - TimeLapse::kFinished) * TimeLapse::kUnitsPerSecond),
         11.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(TimeLapse::DurationFor(c.units), c.seconds, 1e-9) << c.units << " units";
    double last = 0.0;
    for (std::size_t units = 0; units < 2000; units += 37) {
        const double d = TimeLapse::DurationFor(units);
        EXPECT_GE(d, last) << "a longer design never plays shorter";
        last = d;
    }
}

TEST_F(TimeLapseTest, SavesAnAnimatedPictureThatDecodesWithItsFramesSizeAndLength) {
    MakeDesign();
    OpenShowcase();
    timeLapse().SaveAnimation();
    // The worker encodes at its own pace: frames go on until it is done, two minutes at most.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (timeLapse().saving() && std::chrono::steady_clock::now() < giveUp) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(timeLapse().saving()) << "the save never ended";
    const std::string file = timeLapse().savedFile();
    ASSERT_FALSE(file.empty()) << "nothing was saved";
    EXPECT_EQ(file.rfind(gallery.path(), 0), 0u) << "saved into the gallery: " << file;
    const auto bytes = platform::FileSystem::ReadFile(file);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_LE(bytes->size(), TimeLapse::kMostBytes);
    const std::optional<platform::AnimatedPicture::Info> info = platform::AnimatedPicture::Inspect(*bytes);
    ASSERT_TRUE(info.has_value()) << "libwebp cannot read it";
    EXPECT_EQ(info->width, TimeLapse::kPictureWidth);
    EXPECT_EQ(info->height, TimeLapse::kPictureHeight);
    // Every frame that changed is in the file; the bare hand's and the finished design's
    // frames, unchanged, make the one before them last longer.
    // (libwebp also lets a frame that differs from the one before by less than its lossy
    // encoding keeps run on: a few fewer may be in the file.)
    EXPECT_LE(info->frames, timeLapse().changedFrames());
    EXPECT_GE(info->frames, timeLapse().changedFrames() * 9 / 10);
    EXPECT_GT(info->frames, timeLapse().FrameCount() / 3) << "the painting moves in most frames";
    EXPECT_LT(info->frames, timeLapse().FrameCount()) << "the bare hand and the finished design hold still";
    EXPECT_EQ(timeLapse().encodingTries(), 1) << "a small design is made once, at its best";
    EXPECT_EQ(timeLapse().savedEncoding(), TimeLapse::kEncodings[0]);
    const int frameMs = 1000 / TimeLapse::kFramesPerSecond;
    EXPECT_EQ(info->durationMs,
              (timeLapse().FrameCount() * 1000 + TimeLapse::kFramesPerSecond / 2) / TimeLapse::kFramesPerSecond)
        << "the picture lasts as long as its frames";
    EXPECT_GE(info->durationMs, static_cast<int>(TimeLapse::kShortest * 1000));
    EXPECT_LE(info->durationMs, static_cast<int>(TimeLapse::kLongest * 1000) + 2 * frameMs);
    // The first frame is the bare hand and the last the design: they differ.
    const auto frames = platform::AnimatedPicture::DecodeFrames(*bytes);
    ASSERT_EQ(static_cast<int>(frames.size()), info->frames);
    EXPECT_GT(DifferingPixels(frames.front(), frames.back()), 500);
}

TEST_F(TimeLapseTest, AGifHoldsEveryChangedFrameForItsWholeLengthAndEndsOnTheDesign) {
    TimeLapse::pictureFormat = platform::AnimatedPicture::Format::Gif;
    MakeDesign();
    OpenShowcase();
    // The design as the picture's last frame shows it: without the menus.
    for (const auto& menu : timeLapse().menus) menu->SetActive(false);
    Frames(1);
    const std::vector<std::uint8_t> shown = TimeLapse::PictureFrame(*platform::Engine::CapturePicture(540));
    for (const auto& menu : timeLapse().menus) menu->SetActive(true);
    const std::vector<std::uint8_t> bytes = Save();
    ASSERT_FALSE(bytes.empty()) << "nothing was saved";
    EXPECT_EQ(timeLapse().savedFile().substr(timeLapse().savedFile().size() - 4), ".gif");
    const std::optional<platform::AnimatedPicture::Info> info = platform::AnimatedPicture::Inspect(bytes);
    ASSERT_TRUE(info.has_value()) << "giflib cannot read it";
    EXPECT_EQ(info->format, platform::AnimatedPicture::Format::Gif);
    EXPECT_EQ(info->width, TimeLapse::kPictureWidth);
    EXPECT_EQ(info->height, TimeLapse::kPictureHeight);
    EXPECT_EQ(info->loops, 0) << "it plays for ever";
    // A GIF keeps exactly the frames that changed, each lasting until the next.
    EXPECT_EQ(info->frames, timeLapse().changedFrames());
    EXPECT_LT(info->frames, timeLapse().FrameCount()) << "the bare hand and the finished design hold still";
    const int frames = timeLapse().FrameCount();
    EXPECT_EQ(info->durationMs, (frames * 100 + TimeLapse::kFramesPerSecond / 2) / TimeLapse::kFramesPerSecond * 10)
        << "the picture lasts as long as its frames, to the hundredth of a second";

    // Its last frame is the design in at most 256 colours: close to the design, everywhere.
    const auto decoded = platform::AnimatedPicture::DecodeFrames(bytes);
    ASSERT_EQ(static_cast<int>(decoded.size()), info->frames);
    EXPECT_GT(DifferingPixels(decoded.front(), decoded.back()), 500) << "from the bare hand to the design";
    long long off = 0;

    for (std::size_t i = 0; i < shown.size(); i += 4)
        for (int c = 0; c < 3; ++c) off += std::abs(static_cast<int>(shown[i + c]) - decoded.back()[i + c]);
    EXPECT_LT(static_cast<double>(off) / static_cast<double>(shown.size() / 4 * 3), 3.0) << "the mean error of a channel";
}

TEST_F(TimeLapseTest, AFileThatWouldBeTooLargeIsMadeAgainSmallerOrNotAtAll) {
    MakeDesign();
    OpenShowcase();
    const std::size_t best = Save().size();
    ASSERT_GT(best, 0u);
    ASSERT_EQ(timeLapse().encodingTries(), 1);

    // A byte under it: made again at the next lower quality, and that one fits.
    TimeLapse::mostBytes = best - 1;
    const std::vector<std::uint8_t> smaller = Save();
    ASSERT_FALSE(smaller.empty()) << "a smaller file is made rather than none";
    EXPECT_LE(smaller.size(), TimeLapse::mostBytes);
    EXPECT_EQ(timeLapse().encodingTries(), 2);
    EXPECT_EQ(timeLapse().savedEncoding(), TimeLapse::kEncodings[1]);
    const std::optional<platform::AnimatedPicture::Info> info = platform::AnimatedPicture::Inspect(smaller);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->width, TimeLapse::kPictureWidth);

    // The tries go to lower qualities first, then fewer frames a second, never below 15.
    for (std::size_t i = 1; i < std::size(TimeLapse::kEncodings); ++i) {
        const TimeLapse::Encoding before = TimeLapse::kEncodings[i - 1], now = TimeLapse::kEncodings[i];
        EXPECT_TRUE(now.quality < before.quality || now.framesPerSecond < before.framesPerSecond) << i;
        EXPECT_LE(now.framesPerSecond, before.framesPerSecond) << i;
        EXPECT_GE(now.framesPerSecond, TimeLapse::kFewestFramesPerSecond) << i;
        EXPECT_GE(now.framesPerSecond, 15) << i;
    }
    // At fewer frames a second the picture still lasts as long.
    TimeLapse::encodings = {{30.0f, TimeLapse::kFewestFramesPerSecond}};
    TimeLapse::mostBytes = TimeLapse::kMostBytes;
    const std::vector<std::uint8_t> fewer = Save();
    const std::optional<platform::AnimatedPicture::Info> fewerInfo = platform::AnimatedPicture::Inspect(fewer);
    ASSERT_TRUE(fewerInfo.has_value());
    EXPECT_LT(fewer.size(), best);
    EXPECT_NEAR(fewerInfo->durationMs, info->durationMs, 1000.0 / TimeLapse::kFewestFramesPerSecond + 1);

    // Too large even at its smallest: not saved, and the player hears so.
    TimeLapse::mostBytes = 1000;
    const int filesBefore = FilesIn(gallery.path() + "/" + DialogSavePictureManager::kPictureFolder);
    platform::Log::ClearCapture();
    EXPECT_TRUE(Save().empty());
    EXPECT_TRUE(timeLapse().savedFile().empty());
    EXPECT_EQ(FilesIn(gallery.path() + "/" + DialogSavePictureManager::kPictureFolder), filesBefore)
        << "no file of a refused picture";
    EXPECT_TRUE(platform::Log::ContainsSubstring("even at its smallest"));
}

TEST_F(TimeLapseTest, WhereSharingWorksASavedTimeLapseIsOfferedToTheShareSheetAsItsOwnType) {
    auto bridge = std::make_shared<showcasetest::RecordingBridge>();
    bridge->galleryFolder = gallery.path() + "/";
    platform::Sdk::SetAndroid(bridge);
    MakeDesign();
    OpenShowcase();
    const std::vector<std::uint8_t> bytes = Save();
    ASSERT_FALSE(bytes.empty());
    const std::string copy = timeLapse().shareCopy();
    ASSERT_FALSE(copy.empty()) << "a share copy is written where sharing works";
    EXPECT_NE(copy.find(std::string("/") + DialogSavePictureManager::kShareFolder + "/" +
                        DialogSavePictureManager::kSharePrefix),
              std::string::npos)
        << "in the folder the file provider hands out, named as a share copy: " << copy;
    EXPECT_EQ(platform::FileSystem::ReadFile(copy).value_or(std::vector<std::uint8_t>{}), bytes);

    MenuManager* menus = MenuManager::OfScene(false);
    ASSERT_NE(menus, nullptr);
    ASSERT_TRUE(menus->questionPending()) << "the player is asked whether to share it";
    const std::size_t before = bridge->Calls().size();
    menus->AnswerDialog(true);
    const std::vector<std::string> calls = bridge->Calls();
    const std::vector<std::string> shared(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end());
    auto made = [&](const std::string& call) {
        return std::any_of(shared.begin(), shared.end(),
                           [&](const std::string& c) { return c.find(call) != std::string::npos; });
    };
    EXPECT_TRUE(made("new java.io.File('" + copy + "')"));
    EXPECT_TRUE(made(".setType('image/webp')"));
    EXPECT_TRUE(made("<activity>.startActivity("));
    EXPECT_FALSE(made("image/png"));

    // The gallery is told of the saved file on the UI thread; the posted task holds the bridge,
    // so it is run here, as Android would, and not left in the bridge.
    const std::size_t beforeUi = bridge->Calls().size();
    bridge->RunUiTasks();
    const std::vector<std::string> ui = bridge->Calls();
    EXPECT_TRUE(std::any_of(ui.begin() + static_cast<std::ptrdiff_t>(beforeUi), ui.end(), [](const std::string& c) {
        return c.find(".RefreshGallery(") != std::string::npos;
    })) << "the gallery hears of the saved time-lapse";
}

TEST_F(TimeLapseTest, WithoutSharingNoShareCopyIsWrittenAndNothingIsAsked) {
    MakeDesign();
    OpenShowcase();
    ASSERT_FALSE(Save().empty());
    EXPECT_TRUE(timeLapse().shareCopy().empty());
    EXPECT_EQ(FilesIn(platform::Application::persistentDataPath() + "/" + DialogSavePictureManager::kShareFolder), 0);
    MenuManager* menus = MenuManager::OfScene(false);
    ASSERT_NE(menus, nullptr);
    EXPECT_FALSE(menus->questionPending());
}

TEST_F(TimeLapseTest, ARecordThatDoesNotGiveTheDesignPlaysNothingAndSaysSo) {
    const struct {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"no record at all", [] { GlobalVariables::makingOf.reset(); }},
        {"a stroke missing",
         [] {
             auto nail = std::make_shared<NailRecord>(*GlobalVariables::makingOf->nails[0]);
             for (auto it = nail->steps.begin(); it != nail->steps.end(); ++it)
                 if (it->kind == MakingStep::Kind::Stroke) {
                     nail->steps.erase(it);
                     break;
                 }
             GlobalVariables::makingOf->nails[0] = nail;
         }},
        {"a nail shape that is not there",
         [] {
             auto nail = std::make_shared<NailRecord>(*GlobalVariables::makingOf->nails[3]);
             nail->steps.front().number = 999;
             GlobalVariables::makingOf->nails[3] = nail;
         }},
        {"the ring left out", [] { GlobalVariables::makingOf->hand.erase(GlobalVariables::makingOf->hand.begin()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalVariables::ResetToLaunchState();
        MakeDesign();
        c.damage();
        OpenShowcase();
        platform::Log::ClearCapture();
        timeLapse().Play();
        Frames(2);
        EXPECT_FALSE(timeLapse().playing());
        EXPECT_TRUE(platform::Log::ContainsSubstring("no time-lapse")) << "one log line says why";
        timeLapse().SaveAnimation();
        EXPECT_FALSE(timeLapse().saving()) << "nothing to save either";
    }
}

}  // namespace
}  // namespace lacquerly::testing
