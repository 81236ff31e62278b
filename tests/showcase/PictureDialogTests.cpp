// The picture of the showcase, in the headless game: the capture leaves the menus out and
// puts them back, the dialog previews it, a yes writes the private and the gallery copy
// (the PNG holds the rendered frame), a no or the back key writes nothing, and every way a
// save can fail tells the player. Sharing writes its copy and asks the share sheet.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <future>
#include <string>
#include <system_error>
#include <vector>

#include "design/ContentDataAsset.h"
#include "design/GlobalVariables.h"
#include "nail_editor/GlitterGlints.h"
#include "nail_editor/paint/PaintUtils.h"
#include "platform/BackgroundWork.h"
#include "platform/Camera.h"
#include "showcase/RecordingBridge.h"
#include "showcase/ShowcaseTestSupport.h"
#include "support/FileModes.h"
#include "support/GlintCheck.h"
#include "support/LogLines.h"

namespace lacquerly::showcasetest {
namespace {

using platform::GameObject;
using platform::TexturePtr;

// The clock given to the manager and the stamp in the expected file names describe one moment and
// must change together: 7 April 2023, 09:05:03 becomes "20230407_090503", with every field but the
// year padded to two digits.
const std::tm kCaptureTime = LocalTime(2023, 4, 7, 9, 5, 3);
constexpr const char* kStamp = "20230407_090503";

// A file that cannot be read comes back as an empty vector instead of stopping the test. Two
// unreadable files would therefore compare equal, so check that a file has content, or exists,
// before relying on a comparison.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    auto bytes = platform::FileSystem::ReadFile(path);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// The RGB bytes of a picture, bottom row first, whatever its format.
std::vector<std::uint8_t> Rgb(const platform::Texture2D& texture) {
    // Alpha is dropped, so a rendered RGB24 frame and a texture decoded from a PNG can be compared
    // byte for byte. The width is widened before multiplying; a 1080 by 1920 picture needs
    // 6,220,800 bytes.
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(texture.width()) * texture.height() * 3);
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x) {
            const platform::Color32 c = texture.GetPixel(x, y);
            rgb.insert(rgb.end(), {c.r, c.g, c.b});
        }
    return rgb;
}

using ::testsupport::CountLines;

// Expected texts are built from the error number, because the wording of a system message differs
// between platforms.
std::string SystemMessage(int error) { return std::error_code(error, std::generic_category()).message(); }

// Adds to the showcase fixture the steps that a picture goes through: open the scene with a fixed
// clock, press the camera, answer yes, then look in the private and gallery folders. The steps
// advance frames themselves, so a test that checks the state between two frames has to click and
// step by hand instead of using TakePicture or SaveWithYes.
class PictureDialogTest : public ShowcaseTest {
protected:
    // The clock is set on the manager found after the scene has opened, so a test that opens the
    // showcase again must come through here again. The assertion returns before a null manager
    // would be used.
    void OpenShowcaseWithClock() {
        OpenShowcase();
        ASSERT_NE(Pictures(), nullptr) << "the scene has a \"DialogSavePictureManager\"";
        Pictures()->clock = [] { return kCaptureTime; };
    }
    // The camera press, then the frames the capture takes and the dialog's opening.
    void TakePicture() {
        Click(kCamera);
        Frames(1);
        Seconds(0.4);
    }
    // The yes, what the worker writes, and the frame in which the player hears of it.
    void SaveWithYes() {
        // The order matters: the click hands the work over, Flush waits until the worker has
        // finished it, and the following frame delivers the result to the player. Stepping the
        // frame before the flush could check the message before the file is written.
        Click(kYes);
        platform::BackgroundWork::Flush();
        Frames(1);
    }
    // The frame as drawn now with the menus at `scale`.
    static TexturePtr RenderWithMenusAt(float scale) {
        // Scale 0 makes the menus vanish while their objects stay active, which is also how the
        // capture hides them. The scale is put back to 1 before returning, so a reference render
        // leaves the menus at full size for the steps that follow.
        GameObject* menu = At(kMenu);
        menu->transform().localScale = glm::vec3(scale);
        // Drawn as the picture is: off the screen, at the picture's size.
        TexturePtr frame = platform::Engine::CapturePicture(DialogSavePictureManager::kPictureWidth);
        menu->transform().localScale = glm::vec3(1.0f);
        return frame;
    }
    // Takes only the stamp, including any number suffix such as "20230407_090503_2", while
    // GalleryPicture takes the whole file name without its extension.
    std::string PrivatePicture(const std::string& stamp = kStamp) const {
        return data.path() + "/LacquerlyArt/Nails_" + stamp + ".png";
    }
    std::string GalleryPicture(const std::string& name = std::string("Nails_") + kStamp) const {
        return gallery.path() + "/LacquerlyArt/" + name + ".png";
    }
    // The names are relative to the folder, for example "LacquerlyArt/Nails_20230407_090503.png",
    // and keep the order FilesBelow gives. Files of other kinds are left out, so an empty result
    // means no picture, not an empty folder.
    static std::vector<std::string> Pngs(const std::string& folder) {
        std::vector<std::string> pngs;
        for (const std::string& file : FilesBelow(folder))
            if (file.ends_with(".png")) pngs.push_back(file);
        return pngs;
    }
};

// --- Capture and preview ---------------------------------------------------------------------------

TEST_F(PictureDialogTest, TheCaptureHasNoMenusAndTheMenusAreBackWhenTheDialogOpens) {
    OpenShowcaseWithClock();
    // Both references are rendered before the camera press, from the same scene. They have to
    // differ: if the menus did not show at all, a picture equal to the menu-less frame would prove
    // nothing.
    const TexturePtr withoutMenus = RenderWithMenusAt(0.0f);
    const TexturePtr withMenus = RenderWithMenusAt(1.0f);
    ASSERT_NE(withoutMenus->RawData(), withMenus->RawData()) << "the menus show in this scene at all";

    // The click alone leaves the capture half way, which is the only moment when the shrunken
    // menus can be seen. The next frame finishes it, restores the scale and opens the dialog.
    Click(kCamera);
    EXPECT_EQ(At(kMenu)->transform().localScale, glm::vec3(0.0f)) << "shrunk while the capture runs";
    EXPECT_TRUE(At(kMenu)->activeInHierarchy()) << "shrunk, not switched off";
    Frames(1);
    DialogSavePictureManager* pictures = Pictures();
    EXPECT_EQ(At(kMenu)->transform().localScale, glm::vec3(1.0f)) << "back at full size when the dialog opens";
    EXPECT_TRUE(Active(kDialog));
    EXPECT_TRUE(pictures->dialogState);

    const TexturePtr& picture = pictures->textureToSave;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 1080) << "a full-size picture from a half-size screen";
    EXPECT_EQ(picture->height(), 1920);
    EXPECT_EQ(picture->format(), platform::TextureFormat::RGB24);
    // Raw bytes can be compared directly because the reference was drawn at the picture's own
    // width and by the same off-screen route.
    EXPECT_TRUE(picture->RawData() == withoutMenus->RawData()) << "the picture is the frame without its menus";
    EXPECT_FALSE(picture->RawData() == withMenus->RawData());
}

TEST_F(PictureDialogTest, TheDialogPreviewsTheCaptureUnderItsTitle) {
    OpenShowcaseWithClock();
    TakePicture();
    DialogSavePictureManager* pictures = Pictures();
    const std::string body = std::string(kDialog) + "/AnimationHolder/Body";
    EXPECT_EQ(TextAt(body + "/HeaderHolder/TextHeader"), "Save picture");
    auto* preview = At(body + "/ContentHolder/TextBG")->GetChild(0)->GetComponent<platform::RawImage>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->texture, pictures->textureToSave);
    const float aspect = platform::Camera::MainView().aspect;
    // The preview has a fixed height of 500 and takes its width from the view's aspect: a 9:16
    // view gives 0.5625 * 500 = 281.25 by 500. The size on the transform is compared with a small
    // tolerance.
    EXPECT_EQ(pictures->previewImageSize, glm::vec2(aspect * 500.0f, 500.0f));
    EXPECT_NEAR(glm::distance(preview->transform().size(), pictures->previewImageSize), 0.0f, 1e-3f);
    EXPECT_EQ(pictures->fileNameByDate, kStamp);
    EXPECT_TRUE(platform::Log::Contains("ShowPopUpMenu::PopUpDialogSavePicture"));
}

TEST_F(PictureDialogTest, SparklesThatWereOnAreInThePictureAndOffAfterIt) {
    OpenShowcaseWithClock();
    // Rendered before the sparkles fire and without menus, so the difference checked at the end
    // comes from the sparkles and not from the menus.
    const TexturePtr calm = RenderWithMenusAt(0.0f);
    FinalSceneManager* showcase = Showcase();
    showcase->FireSparkles();
    Frames(1);
    // Two moments are checked: right after the click at least one sparkle must still be on, and
    // one frame later all of them must be off. Switching them off any earlier could lose them from
    // the picture.
    Click(kCamera);
    bool anyOn = false;
    for (const auto& sparkle : showcase->sparkles) anyOn = anyOn || sparkle->activeSelf();
    EXPECT_TRUE(anyOn) << "still on right after the capture";
    Frames(1);
    for (const auto& sparkle : showcase->sparkles) EXPECT_FALSE(sparkle->activeSelf()) << sparkle->name;
    EXPECT_FALSE(Pictures()->textureToSave->RawData() == calm->RawData()) << "the sparkle is in the picture";
}

TEST_F(PictureDialogTest, TheGlintsShowingAtTheCaptureAreInThePicture) {
    const platform::TexturePtr tile =
        PaintUtils::ConvertSpriteToTexture(ContentDataAsset::Load("glitterynailpolish")->content[0]);
    // The glittered textures are in place before the showcase opens, so the scene starts with
    // nails that can glint.
    for (auto& texture : GlobalVariables::nailTextures) texture = testing::NailGlitteredFrom(*tile, 0);
    OpenShowcaseWithClock();
    // A frame with bright glints.
    std::vector<glm::vec2> bright;
    // Steps up to 240 frames until at least two glints are active with an alpha above 0.7. The
    // list is cleared in each frame, so the positions kept belong to the last frame stepped and
    // not to glints that have since faded.
    for (int frame = 0; frame < 240 && bright.size() < 2; ++frame) {
        Frames(1);
        bright.clear();
        for (int f = 0; f < 5; ++f)
            for (const auto& image :
                 At("Canvas/Hand/Nails/Glints" + std::to_string(f))->GetComponent<GlitterGlints>()->glints())
                if (image->gameObject().activeSelf() && image->color.a > 0.7f)
                    bright.push_back(
                        glm::vec2(platform::Camera::MainView().WorldToScreenPoint(image->transform().position())));
    }
    ASSERT_GE(bright.size(), 2u) << "the glittered nails glint";
    // The glint holders are off only while the reference is drawn. No frame passes before they are
    // on again, so the reference shows the same moment without glints and the capture goes on from
    // there.
    for (int f = 0; f < 5; ++f) At("Canvas/Hand/Nails/Glints" + std::to_string(f))->SetActive(false);
    const TexturePtr withoutGlints = RenderWithMenusAt(0.0f);
    for (int f = 0; f < 5; ++f) At("Canvas/Hand/Nails/Glints" + std::to_string(f))->SetActive(true);

    TakePicture();
    const TexturePtr& picture = Pictures()->textureToSave;
    ASSERT_NE(picture, nullptr);
    // Screen pixels to the picture's, which is larger than this screen.
    const float toPicture = static_cast<float>(picture->width()) / kSurfaceWidth;
    // Screen positions are scaled by the ratio of the widths. On a screen half as wide as the
    // picture the factor is 2, so a glint at (100, 200) is looked up at pixel (200, 400).
    for (glm::vec2 screenAt : bright) {
        const glm::vec2 at = screenAt * toPicture;
        const platform::Color32 in = picture->GetPixel(int(at.x), int(at.y));
        const platform::Color32 calm = withoutGlints->GetPixel(int(at.x), int(at.y));
        // The three channels are summed as int, giving 0 to 765, and the glint must add more than
        // 30: where the calm pixel sums to 300, the picture needs at least 331.
        EXPECT_GT(int(in.r) + in.g + in.b, int(calm.r) + calm.g + calm.b + 30)
            << "the glint at (" << at.x << ", " << at.y << ") brightens the picture";
    }
}

// Two presses: in one frame, and in two frames in a row (the second press stops the first
// capture half way, with the menus shrunk).
TEST_F(PictureDialogTest, TwoQuickCameraPressesLeaveOneCaptureAndFullSizeMenus) {
    // The log is cleared for each case because the number of opened dialogs is counted from it;
    // lines left by the first case would be counted in the second.
    for (int framesBetween : {0, 1}) {
        SCOPED_TRACE(framesBetween == 0 ? "both presses in one frame" : "presses in two frames");
        platform::Log::ClearCapture();
        OpenShowcaseWithClock();
        // Calling TakeScreenShot directly keeps both presses inside one frame. Click lets a frame
        // pass, so two clicks put the second press in the middle of the first capture.
        if (framesBetween == 0) {
            Pictures()->TakeScreenShot();
            Pictures()->TakeScreenShot();
        } else {
            Click(kCamera);
            Click(kCamera);
        }
        // A full second gives a first capture that was not stopped the time to open its own
        // dialog, which would then show up as a second log line.
        Seconds(1.0);
        EXPECT_EQ(CountLines("ShowPopUpMenu::PopUpDialogSavePicture"), 1) << "one dialog for one capture";
        EXPECT_EQ(At(kMenu)->transform().localScale, glm::vec3(1.0f));
        EXPECT_TRUE(Pictures()->dialogState);
    }
}

// --- The answer --------------------------------------------------------------------------------------

TEST_F(PictureDialogTest, RefusingTheDialogWritesNoFile) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "the back key" : "the no button");
        OpenShowcaseWithClock();
        TakePicture();
        if (backKey) Back();
        else Click(kNo);
        // Three seconds cover the closing animation and also the two-second delay that the message
        // about a missing gallery folder has, so a late report would still be caught here.
        Seconds(3.0);
        EXPECT_TRUE(Pngs(data.path()).empty());
        EXPECT_TRUE(Pngs(gallery.path()).empty());
        EXPECT_FALSE(Pictures()->dialogState);
        EXPECT_FALSE(Pictures()->dialogResult);
        EXPECT_FALSE(Active(kDialog)) << "the dialog is closed";
        EXPECT_FALSE(Active(kMessage)) << "and nothing is reported";
    }
}

TEST_F(PictureDialogTest, SavingWritesTheRenderedFrameToTheGalleryAsAnRgbPng) {
    OpenShowcaseWithClock();
    // Rendered before the camera press, so the saved pixels are checked against an independent
    // drawing of the scene and not against the manager's own texture.
    const TexturePtr rendered = RenderWithMenusAt(0.0f);
    TakePicture();
    SaveWithYes();

    EXPECT_EQ(Pngs(gallery.path()), std::vector<std::string>{std::string("LacquerlyArt/Nails_") + kStamp + ".png"});
    const std::vector<std::uint8_t> png = ReadBytes(GalleryPicture());
    // 33 bytes are the 8-byte PNG signature plus the whole 25-byte IHDR chunk (length 4, type 4,
    // data 13, checksum 4). Passing this check keeps the reads at offsets 16 to 25 in range, and
    // an unreadable file stops here.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(ReadBytes(PrivatePicture()), png) << "the gallery copy is the private copy";
    // IHDR: width and height big-endian at 16, bit depth at 24, colour type at 25 (2: RGB, no alpha).
    auto be32 = [&](std::size_t at) { return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]; };
    EXPECT_EQ(be32(16), 1080) << "full size from a half-size screen";
    EXPECT_EQ(be32(20), 1920);
    EXPECT_EQ(png[24], 8) << "8-bit channels";
    EXPECT_EQ(png[25], 2) << "three colour channels, no alpha";
    const TexturePtr saved = platform::Texture2D::DecodePNG(png);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(Rgb(*saved) == Rgb(*rendered)) << "the saved pixels are the rendered frame's";

    // The final path follows the last copy written for the player: the gallery file after a save,
    // the share file after sharing.
    EXPECT_EQ(Pictures()->imageFinalPath, GalleryPicture());
    EXPECT_TRUE(Active(kMessage));
    EXPECT_EQ(TextAt(kMessageTitle), "PICTURE SAVED");
    EXPECT_EQ(TextAt(kMessageText), "Picture has been saved to your gallery.");
    EXPECT_TRUE(platform::Log::Contains("NAIL picture saved"));
}

// The copies in the game's data folder, and their folders, are the owner's alone; the
// gallery copy is the player's own picture and keeps the ordinary mode.
TEST_F(PictureDialogTest, ThePrivateAndShareCopiesAreTheOwnersAlone) {
    // The umask must take no bits away while the files are made, or the expected 0777 and 0666
    // could not be seen; a umask of 022 would turn them into 0755 and 0644. It has to be in place
    // before anything is written.
    testsupport::OpenUmask open;
    OpenShowcaseWithClock();
    TakePicture();
    Pictures()->ShareImage();
    SaveWithYes();
    const struct {
        std::string path;
        unsigned mode;
    } expected[] = {
        {data.path() + "/LacquerlyArt", 0700},    {PrivatePicture(), 0600},
        {data.path() + "/TempImages", 0700},      {data.path() + "/TempImages/Zindle_" + kStamp + ".png", 0600},
        {gallery.path() + "/LacquerlyArt", 0777}, {GalleryPicture(), 0666},
    };
    for (const auto& e : expected) EXPECT_EQ(testsupport::ModeOf(e.path), e.mode) << e.path;
}

// Two captures within one second share a stamp: the second picture takes the first number
// that is free for all its copies (private, gallery and share), and nothing of the first
// picture is replaced.
TEST_F(PictureDialogTest, ASecondPictureWithTheSameStampGetsANumberedNameForEveryCopy) {
    OpenShowcaseWithClock();
    TakePicture();
    // Sharing before the yes makes all three copies of the first picture exist, so each of them
    // can later be checked for having been left alone.
    Pictures()->ShareImage();
    SaveWithYes();
    const std::vector<std::uint8_t> first = ReadBytes(GalleryPicture());
    ASSERT_FALSE(first.empty());
    const std::string firstShare = data.path() + "/TempImages/Zindle_" + kStamp + ".png";
    ASSERT_EQ(ReadBytes(firstShare), first) << "the share copy of the first picture";
    Seconds(1.5);
    Click("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonsHolder/ButtonOk");
    // With another background the second picture has other bytes. If both pictures were the same,
    // the comparisons could not tell a kept file from a replaced one.
    Click("Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonBackground");  // a different picture
    Seconds(1.5);
    TakePicture();
    Pictures()->ShareImage();
    SaveWithYes();

    // The clock stands still, so the second capture gets the same stamp and the numbering starts
    // at 2, not at 1.
    const std::string second = std::string(kStamp) + "_2";
    EXPECT_EQ(Pngs(gallery.path()), (std::vector<std::string>{std::string("LacquerlyArt/Nails_") + kStamp + ".png",
                                                              "LacquerlyArt/Nails_" + second + ".png"}));
    const std::vector<std::uint8_t> latest = ReadBytes(GalleryPicture("Nails_" + second));
    EXPECT_NE(latest, first);
    EXPECT_EQ(ReadBytes(GalleryPicture()), first) << "the first gallery picture is left as it was";
    EXPECT_EQ(ReadBytes(PrivatePicture()), first) << "so is its private copy";
    EXPECT_EQ(ReadBytes(firstShare), first) << "and its share copy";
    EXPECT_EQ(ReadBytes(PrivatePicture(second)), latest) << "the second picture's private copy has its own name";
    EXPECT_EQ(ReadBytes(data.path() + "/TempImages/Zindle_" + second + ".png"), latest) << "so has its share copy";
    EXPECT_EQ(Pictures()->imageFinalPath, GalleryPicture("Nails_" + second));
    EXPECT_EQ(TextAt(kMessageTitle), "PICTURE SAVED");
    EXPECT_EQ(CountLines("NAIL picture saved"), 2);

    // A third picture of that second whose only taken copy is a share copy: the number skips it.
    Seconds(1.5);
    Click("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonsHolder/ButtonOk");
    // Number 2 is taken by the second picture and number 3 only by this planted share file, so the
    // third picture must become number 4. It is saved without being shared, which shows that the
    // share folder is looked at for a plain save too.
    ASSERT_TRUE(platform::FileSystem::WriteFileAtomic(
        data.path() + "/TempImages/Zindle_" + std::string(kStamp) + "_3.png", std::vector<std::uint8_t>{1, 2, 3}));
    TakePicture();
    SaveWithYes();
    EXPECT_FALSE(ReadBytes(GalleryPicture(std::string("Nails_") + kStamp + "_4")).empty())
        << "the first number free in all three places";
    EXPECT_TRUE(ReadBytes(GalleryPicture(std::string("Nails_") + kStamp + "_3")).empty());
}

// The dialog's buttons are still under the finger while it closes: a second yes (or a no
// after the yes) is not a second answer.
TEST_F(PictureDialogTest, OneOpeningOfTheDialogSavesOnce) {
    struct Case {
        const char* what;
        bool gallery;
        const char* secondTap;
    } cases[] = {
        {"no gallery folder, yes twice", false, kYes},
        {"a gallery folder, yes twice", true, kYes},
        {"a gallery folder, yes then no", true, kNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is chosen before the showcase opens, and each case sets it anew because the
        // override of the case before is still in force.
        platform::Gallery::SetFolderOverride(c.gallery ? std::optional<std::string>(gallery.path()) : std::string());
        platform::Log::ClearCapture();
        OpenShowcaseWithClock();
        // The chime's count of starts keeps growing from case to case, so only the difference from
        // this value is checked.
        const int chimes = SoundManager::Instance()->chime->starts();
        TakePicture();
        Click(kYes);
        Frames(2);
        // Without this check a dialog that had already closed would let the second tap hit
        // nothing, and the test would pass without trying a second answer.
        ASSERT_TRUE(Active(kDialog)) << "the dialog is closing, its buttons still on the screen";
        Click(c.secondTap);
        platform::BackgroundWork::Flush();
        // Longer than the two seconds after which a missing gallery folder is reported, so that
        // message, and a second one if there were any, has appeared by the time the lines are
        // counted.
        Seconds(3.0);
        EXPECT_EQ(CountLines("ShowPopUpMenu::PopUpMessage"), 1) << "one message for one save";
        EXPECT_EQ(CountLines("NAIL picture saved"), c.gallery ? 1 : 0);
        EXPECT_EQ(SoundManager::Instance()->chime->starts() - chimes, c.gallery ? 1 : 0)
            << "a chime for a saved picture only";
        EXPECT_EQ(Pngs(gallery.path()).size(), c.gallery ? 1u : 0u) << "one picture in the gallery";
        EXPECT_EQ(TextAt(kMessageTitle), c.gallery ? "PICTURE SAVED" : "PICTURE NOT SAVED");
        EXPECT_TRUE(Pictures()->dialogResult) << "the answer was yes";
        EXPECT_FALSE(Active(kDialog));
        // The next case counts the gallery's pictures and must start with none. The private copies
        // stay, so a later case may save under a numbered name; the checks here count files and do
        // not look at names.
        fs::remove_all(gallery.path() + "/LacquerlyArt");
    }
}

// Holds the worker from the end of the next frame until released, ahead of the work the
// game hands it at that frame's end.
std::shared_future<void> workerReleased;
// Awaits the end of the frame and then posts a job that blocks the worker until workerReleased is
// ready. The future must be set before this runs. The ten-second limit lets the worker go on even
// when no release comes.
platform::Routine HoldTheWorkerAtTheEndOfTheNextFrame() {
    co_await platform::EndOfFrame();
    platform::BackgroundWork::Post([] { workerReleased.wait_for(std::chrono::seconds(10)); });
}

// The frame of the yes neither writes the picture nor waits for it: the worker does, and
// the player hears of the save in the first frame after it is written.
TEST_F(PictureDialogTest, TheSaveIsWrittenOnTheWorkerAndHeardOfOnceWritten) {
    OpenShowcaseWithClock();
    TakePicture();
    std::promise<void> release;
    workerReleased = release.get_future().share();
    // Started before the click, so that its job is queued ahead of the save posted at the end of
    // the same frame. The other way round the picture could be written before the worker is held.
    Pictures()->StartCoroutine(HoldTheWorkerAtTheEndOfTheNextFrame());
    Click(kYes);
    Frames(3);
    EXPECT_FALSE(platform::FileSystem::Exists(PrivatePicture())) << "the frame wrote the picture itself";
    EXPECT_TRUE(Pngs(gallery.path()).empty());
    EXPECT_FALSE(Active(kMessage)) << "the player heard of a save that is not written yet";
    // The release has to come before the flush, which would otherwise sit waiting behind the
    // blocked job until its time limit. The frame after the flush is the first in which the player
    // can hear of the save.
    release.set_value();
    platform::BackgroundWork::Flush();
    Frames(1);
    EXPECT_TRUE(platform::FileSystem::Exists(PrivatePicture()));
    EXPECT_TRUE(platform::FileSystem::Exists(GalleryPicture()));
    EXPECT_TRUE(Active(kMessage));
    EXPECT_EQ(TextAt(kMessageTitle), "PICTURE SAVED");
}

// --- Failures ---------------------------------------------------------------------------------------

TEST_F(PictureDialogTest, NoGalleryFolderKeepsThePrivateCopyAndSaysSoTwoSecondsLater) {
    platform::Gallery::SetFolderOverride("");
    OpenShowcaseWithClock();
    TakePicture();
    SaveWithYes();
    EXPECT_TRUE(platform::FileSystem::Exists(PrivatePicture()));
    EXPECT_TRUE(Pngs(gallery.path()).empty());
    // The two steps close in on the delay from both sides: nothing may show after 1.9 seconds, and
    // the message must be there after 1.9 + 0.2 = 2.1 seconds.
    Seconds(1.9);
    EXPECT_FALSE(Active(kMessage)) << "not before two seconds";
    Seconds(0.2);
    EXPECT_TRUE(Active(kMessage));
    EXPECT_EQ(TextAt(kMessageTitle), "PICTURE NOT SAVED");
    EXPECT_EQ(TextAt(kMessageText), "Galery folder could not be found.");
    EXPECT_FALSE(platform::Log::Contains("NAIL picture saved"));
}

// A gallery "folder" that is a file: its folder for the game cannot be made.
TEST_F(PictureDialogTest, AGalleryFolderThatCannotBeWrittenIsReportedWithTheSystemsMessage) {
    const std::string blocked = gallery.path() + "/not-a-folder";
    // The temporary stream closes at the end of the statement, so the file is on the disk before
    // the showcase opens. Making a folder below a plain file fails with ENOTDIR, the error whose
    // text is expected further down.
    std::ofstream(blocked) << "a file";
    platform::Gallery::SetFolderOverride(blocked);
    OpenShowcaseWithClock();
    TakePicture();
    SaveWithYes();
    EXPECT_TRUE(platform::FileSystem::Exists(PrivatePicture())) << "the private copy stays";
    EXPECT_TRUE(Active(kMessage));
    EXPECT_EQ(TextAt(kMessageTitle), "PICTURE NOT SAVED");
    EXPECT_EQ(TextAt(kMessageText), SystemMessage(ENOTDIR));
    EXPECT_TRUE(platform::Log::Contains("NAIL PATH 2 " + SystemMessage(ENOTDIR)));
    EXPECT_FALSE(platform::Log::Contains("NAIL picture saved"));
}

// The private copy is the source of the gallery copy: when the worker cannot write it the
// player hears it, instead of nothing.
TEST_F(PictureDialogTest, APrivateCopyThatCannotBeWrittenIsReported) {
    // A plain file takes the name of the private folder, so the first write already fails. Unlike
    // a missing gallery folder, this is reported in the first frame after the worker is done,
    // without the two-second delay.
    std::ofstream(data.path() + "/LacquerlyArt") << "a file where the folder goes";
    OpenShowcaseWithClock();
    TakePicture();
    SaveWithYes();
    EXPECT_TRUE(Active(kMessage));
    EXPECT_EQ(TextAt(kMessageTitle), "PICTURE NOT SAVED");
    EXPECT_EQ(TextAt(kMessageText), SystemMessage(ENOTDIR));
    EXPECT_TRUE(Pngs(gallery.path()).empty()) << "nothing reaches the gallery";
    EXPECT_FALSE(platform::Log::Contains("NAIL picture saved"));
}

// --- On Android: the refresh and sharing -------------------------------------------------------------

class AndroidPictureTest : public PictureDialogTest {
protected:
    // The base SetUp runs first because the folder handed to the bridge is built from the
    // fixture's gallery. The bridge is in place before a test opens the showcase. The folder ends
    // in a slash, yet the refreshed path is expected with a single one.
    void SetUp() override {
        PictureDialogTest::SetUp();
        bridge = std::make_shared<RecordingBridge>();
        bridge->galleryFolder = gallery.path() + "/";
        platform::Sdk::SetAndroid(bridge);
    }
    // Only the end of a recorded line is compared, because it starts with the name of the object
    // or class called, which can be long. Each match adds 1, since a bool converts to 0 or 1.
    int CallsEnding(const std::string& end) const {
        int n = 0;
        for (const std::string& call : bridge->Calls()) n += call.ends_with(end);
        return n;
    }
    // Held here as well as by the platform, so a test can change the bridge's answers and read its
    // calls after handing it over.
    std::shared_ptr<RecordingBridge> bridge;
};

TEST_F(AndroidPictureTest, ASavedPictureIsRefreshedInTheGalleryByItsPath) {
    OpenShowcaseWithClock();
    TakePicture();
    SaveWithYes();
    ASSERT_TRUE(platform::FileSystem::Exists(GalleryPicture())) << "the device's gallery folder is used";
    // The refresh is posted to the UI thread and the bridge keeps such tasks until they are run.
    // Without this line the refresh would not be among the recorded calls.
    bridge->RunUiTasks();
    EXPECT_EQ(CallsEnding(".RefreshGallery('" + GalleryPicture() + "')"), 1);
}

TEST_F(AndroidPictureTest, WithoutAGalleryFolderTheRefreshGetsTheEmptyFolder) {
    // The bridge reads this field when it is asked for the folder, so changing it after SetUp
    // still takes effect.
    bridge->galleryFolder = "";
    OpenShowcaseWithClock();
    TakePicture();
    SaveWithYes();
    bridge->RunUiTasks();
    EXPECT_EQ(CallsEnding(".RefreshGallery('')"), 1);
    Seconds(2.1);
    EXPECT_EQ(TextAt(kMessageText), "Galery folder could not be found.");
}

TEST_F(AndroidPictureTest, SharingTwiceWritesOneShareCopyAndOpensTheSheetTwice) {
    OpenShowcaseWithClock();
    ASSERT_TRUE(Active("Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonShare")) << "sharing works here";
    TakePicture();
    // Refusing the save does not discard the capture: the picture stays with the manager and can
    // still be shared.
    Click(kNo);
    Seconds(1.5);
    const std::string share = data.path() + "/TempImages/Zindle_" + kStamp + ".png";
    // The press number is also the expected count, since the recorded calls add up: one sheet
    // after the first press, two after the second. The folder must hold the same single file both
    // times, so a second share reuses its copy and takes no new number.
    for (int press = 1; press <= 2; ++press) {
        Click("Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonShare");
        EXPECT_EQ(Pngs(data.path() + "/TempImages"), std::vector<std::string>{std::string("Zindle_") + kStamp + ".png"});
        EXPECT_EQ(Pictures()->imageFinalPath, share);
        // The expected text follows the bridge's notation: strings stand in single quotes, and an
        // object stands in angle brackets under the call that made it. The chooser therefore
        // appears nested inside the call that starts it.
        EXPECT_EQ(CallsEnding(".startActivity(<android.content.Intent.createChooser(<new android.content.Intent()>, "
                              "'SHARE IMAGE USING:')>)"),
                  press);
        EXPECT_EQ(CallsEnding("new java.io.File('" + share + "')"), press) << "the share copy is offered by its own file";
    }
    const TexturePtr shared = platform::Texture2D::DecodePNG(ReadBytes(share));
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(Rgb(*shared) == Rgb(*Pictures()->textureToSave));
}

TEST_F(AndroidPictureTest, SharingBeforeAnyPictureSharesNothing) {
    OpenShowcaseWithClock();
    Click("Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonShare");
    EXPECT_TRUE(Pngs(data.path()).empty());
    // The whole record must be empty, so neither opening the scene nor the press may reach the
    // bridge, not even to ask for the activity.
    EXPECT_EQ(bridge->Calls(), std::vector<std::string>{}) << "no share request";
}

TEST_F(PictureDialogTest, OffAndroidTheShareButtonIsHiddenButTheShareCopyIsWritten) {
    OpenShowcaseWithClock();
    EXPECT_FALSE(Active("Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonShare"));
    TakePicture();
    // Called directly because the button that leads here is hidden on this platform.
    Pictures()->ShareImage();
    const std::string share = data.path() + "/TempImages/Zindle_" + kStamp + ".png";
    EXPECT_TRUE(platform::FileSystem::Exists(share));
    EXPECT_EQ(Pictures()->imageFinalPath, share);
}

// --- Reading a private picture back -----------------------------------------------------------------

TEST_F(PictureDialogTest, LoadTextureFromFileFillsFromTheDataFolderWhenThePictureIsThere) {
    OpenShowcaseWithClock();
    // The size of 4 by 3 differs from the sizes asked for below, so a loaded texture of that size
    // can only come from the file. The largest values, 60 * 3 = 180 and 80 * 2 = 160, fit in a
    // byte, and no two pixels are alike.
    auto source = std::make_shared<platform::Texture2D>(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            source->SetPixel(x, y, {static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(80 * y), 200, 255});
    ASSERT_TRUE(platform::FileSystem::CreateDirectories(data.path() + "/Saved"));
    ASSERT_TRUE(platform::FileSystem::WriteFileAtomic(data.path() + "/Saved/pic.png", source->EncodeToPNG()));

    DialogSavePictureManager* pictures = Pictures();
    const TexturePtr loaded = pictures->LoadTextureFromFile("Saved", "pic", 16, 16);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), 4);
    EXPECT_EQ(loaded->GetPixel(3, 2), source->GetPixel(3, 2));

    auto target = std::make_shared<platform::Texture2D>(2, 2);
    pictures->LoadTextureFromFile("Saved", "pic", target);
    // Pixel (1, 2) lies outside the 2 by 2 texture passed in, so reading (60, 160, 200) there
    // shows that loading resized the target to the file's 4 by 3.
    EXPECT_EQ(target->GetPixel(1, 2), source->GetPixel(1, 2));

    const TexturePtr missing = pictures->LoadTextureFromFile("Saved", "nothing", 16, 8);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->width(), 16) << "no file: a texture of the asked size";
    EXPECT_EQ(missing->height(), 8);
    // The marked pixel shows that a missing file leaves the caller's texture as it was, while the
    // overload that takes a size returns a new texture instead.
    auto untouched = std::make_shared<platform::Texture2D>(2, 2);
    untouched->SetPixel(0, 0, {9, 9, 9, 9});
    pictures->LoadTextureFromFile("Saved", "nothing", untouched);
    EXPECT_EQ(untouched->GetPixel(0, 0), (platform::Color32{9, 9, 9, 9}));
}

// --- Date stamps ------------------------------------------------------------------------------------

TEST(DateStamp, EveryFieldAtFullWidthSoDifferentTimesNeverShareAName) {
    struct Case {
        std::tm time;
        const char* stamp;
    };
    const Case cases[] = {
        {LocalTime(2023, 4, 7, 9, 5, 3), "20230407_090503"},
        {LocalTime(2023, 1, 13, 1, 11, 5), "20230113_011105"},
        {LocalTime(2023, 11, 3, 11, 1, 5), "20231103_110105"},
        {LocalTime(2024, 2, 29, 0, 0, 0), "20240229_000000"},
        {LocalTime(1999, 12, 31, 23, 59, 59), "19991231_235959"},
        {LocalTime(2030, 10, 10, 10, 10, 10), "20301010_101010"},
    };
    for (const Case& c : cases) EXPECT_EQ(DialogSavePictureManager::DateStamp(c.time), c.stamp);
    // Without padding both times would read "2023113_1115": month 1 with day 13 and month 11 with
    // day 3 both give "113", and 1, 11, 5 and 11, 1, 5 both give "1115". The rows are picked by
    // index, so a new row belongs after them.
    EXPECT_NE(DialogSavePictureManager::DateStamp(cases[1].time), DialogSavePictureManager::DateStamp(cases[2].time))
        << "13 January 01:11:05 and 3 November 11:01:05 are different names";
}

// The camera button sounds the shutter with sound on, and only the click with sound off.
TEST_F(PictureDialogTest, TheCameraPressSoundsTheShutterWhenSoundIsOn) {
    for (int on : {1, 0}) {
        SCOPED_TRACE("soundOn " + std::to_string(on));
        OpenShowcaseWithClock();
        SoundManager::soundOn = on;
        SoundManager* sound = SoundManager::Instance();
        ASSERT_NE(sound, nullptr);
        // Stopped first, so that a shutter still sounding from before is not taken for this press.
        // The check follows the call directly, before a frame passes.
        sound->takePhoto->Stop();
        ASSERT_FALSE(sound->takePhoto->isPlaying());
        Pictures()->TakeScreenShot();
        EXPECT_EQ(sound->takePhoto->isPlaying(), on == 1);
        // Lets the capture move on before the next round opens the showcase again.
        Frames(1);
    }
    // The setting is static and the loop ends with sound off, so it is turned on again for the
    // tests that run later in the same process.
    SoundManager::soundOn = 1;
}

}  // namespace
}  // namespace lacquerly::showcasetest
