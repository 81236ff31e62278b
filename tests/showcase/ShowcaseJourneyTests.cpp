// A player dresses the hand, goes on to the showcase, changes the background, fires
// sparkles, takes a picture, sees it in the dialog, saves it and is told so; the picture is
// a PNG in the gallery folder, showing the hand as it was dressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ScriptRunner.h"
#include "showcase/ShowcaseTestSupport.h"

namespace lacquerly::showcasetest {
namespace {

// The waits give pop-ups and scene changes time before the next click needs its object. The ring
// clicked is Ring1, which the case looks for at index 1 afterwards. The save is awaited by its log
// line, then given one more frame before the message is expected.
constexpr const char* kJourney = R"(
frames 2
scene GameplayHand
click Canvas/Menu/ButtonsHolder/AnimationHolder/BottomButtons/ButtonRings
wait 0.8
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item0
wait 1.5
click Canvas/Jewellery/Rings/Ring1
click Canvas/RingsSelection/ButtonRingsDone
click Canvas/Menu/ButtonsHolder/AnimationHolder/BottomButtons/ButtonTattoos
wait 0.8
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item4
wait 1.5
click Canvas/Menu/ButtonsHolder/AnimationHolder/TopButtons/ButtonNext
wait 1.5
scene FinalScene
click Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonBackground
click Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonSparkles
wait 0.3
click Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonCamera
wait 0.6
expect-active Canvas/PopUps/PopUpDialogSavePicture
expect-log ShowPopUpMenu::PopUpDialogSavePicture
click Canvas/PopUps/PopUpDialogSavePicture/AnimationHolder/Body/ButtonsHolder/ButtonYes
wait-log "NAIL picture saved" 2
frames 1
expect-active Canvas/PopUps/PopUpMessage
)";

class ShowcaseJourneyTest : public ShowcaseTest {};

TEST_F(ShowcaseJourneyTest, FromTheHandToAPictureInTheGallery) {
    platform::ScriptRunner script;
    std::string error;
    // The text is loaded and the script attached before the engine runs, so a script that cannot
    // be read fails here with its own error.
    ASSERT_TRUE(script.LoadText(kJourney, "showcase.txt", &error)) << error;
    script.Attach();
    platform::SceneManager::LoadNow("GameplayHand");
    platform::Engine::Run();
    // Everything below reads the state the script left behind, so a failed step ends the case
    // here.
    ASSERT_EQ(script.Finish(), 0) << script.failure();

    // The list may be absent; that counts as 0 and fails the check instead of being dereferenced.
    ASSERT_EQ(GlobalVariables::handTattooData ? GlobalVariables::handTattooData->size() : 0u, 1u)
        << "the tattoo went into the design on the way";
    EXPECT_TRUE(GlobalVariables::savedRings[1] != nullptr);
    EXPECT_EQ(TextAt(kMessageTitle), "PICTURE SAVED");
    // The folder belongs to this case alone, so a second file could only come from a second save.
    const std::vector<std::string> files = FilesBelow(gallery.path());
    ASSERT_EQ(files.size(), 1u) << "one picture in the gallery";
    EXPECT_TRUE(files[0].starts_with("LacquerlyArt/Nails_")) << files[0];
    const auto png = platform::FileSystem::ReadFile(gallery.path() + "/" + files[0]);
    ASSERT_TRUE(png.has_value());
    const platform::TexturePtr saved = platform::Texture2D::DecodePNG(*png);
    // The capture still held by the dialog's manager is what the decoded file is measured against.
    const platform::TexturePtr& taken = Pictures()->textureToSave;
    ASSERT_TRUE(saved && taken);
    ASSERT_EQ(saved->width(), taken->width());
    ASSERT_EQ(saved->height(), taken->height());
    // A sample, not every pixel: a 540 x 960 picture would give 26 rows of 19, 494 pixels. Alpha
    // is left out of the comparison.
    for (int y = 0; y < taken->height(); y += 37)
        for (int x = 0; x < taken->width(); x += 29) {
            const platform::Color32 s = saved->GetPixel(x, y), t = taken->GetPixel(x, y);
            ASSERT_TRUE(s.r == t.r && s.g == t.g && s.b == t.b) << "pixel " << x << ", " << y;
        }
    // One child for the one tattoo record counted above.
    EXPECT_EQ(At("Canvas/TattooControll/TattooHolder")->childCount(), 1) << "the tattoo is shown";
    EXPECT_TRUE(Showcase()->ringsImageHoolders[1]->enabled()) << "the ring is shown";
    EXPECT_FALSE(Pictures()->dialogState) << "the dialog has been answered";
}

}  // namespace
}  // namespace lacquerly::showcasetest
