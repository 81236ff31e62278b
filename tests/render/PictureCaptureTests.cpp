// A picture drawn off the screen: the scene as the view shows it, at least the size asked
// for whatever the window's size, and the view left as it was for the next frame.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "render/QuadFixture.h"
#include "support/HeadlessEngineTest.h"

using namespace platform;

namespace {

using rendertest::CreateQuad;
using rendertest::Quadrants;

using rendertest::B;
using rendertest::G;
using rendertest::R;
using rendertest::W;

Color32 At(const Texture2D& picture, float xOfWidth, float yOfHeightFromTop) {
    Color32 c = picture.GetPixel(static_cast<int>(xOfWidth * picture.width()),
                                 picture.height() - 1 - static_cast<int>(yOfHeightFromTop * picture.height()));
    c.a = 255;
    return c;
}

// The 400 x 400 quad centred on the 1080 x 1920 view, as fractions of the view: x 0.315..0.685,
// y 0.396..0.604 from the top. Each quadrant is checked half way into it, and the view's
// corner lies outside the quad.
void ExpectTheSceneIn(const Texture2D& picture, const std::string& what) {
    EXPECT_EQ(At(picture, 0.41f, 0.45f), B) << what << ": top-left quadrant";
    EXPECT_EQ(At(picture, 0.59f, 0.45f), W) << what << ": top-right quadrant";
    EXPECT_EQ(At(picture, 0.41f, 0.55f), R) << what << ": bottom-left quadrant";
    EXPECT_EQ(At(picture, 0.59f, 0.55f), G) << what << ": bottom-right quadrant";
    const Color32 corner = At(picture, 0.01f, 0.01f);
    EXPECT_GT(int(corner.r) + corner.g + corner.b, 3 * 200) << what << ": the camera's light background, no black bar";
}

struct Window {
    const char* name;
    int width, height;  // the output
    int minWidth;       // asked of the picture
    int pictureWidth, pictureHeight;
};

class PictureCapture : public testsupport::HeadlessEngineTest, public ::testing::WithParamInterface<Window> {
protected:
    EngineOptions Options() const override {
        return {.headless = true, .width = GetParam().width, .height = GetParam().height};
    }
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        LoadScene("Quad", [](Scene&) {
            CreateQuad("Quad", {400, 400}, Quadrants());
            // Half see-through, away from the quad and the corner: blending is drawn too.
            CreateQuad("Veil", {300, 300}, Quadrants(), {-300, 600, 0})->color = {0.3f, 0.1f, 0.6f, 0.5f};
        });
    }
};

TEST_P(PictureCapture, IsAtLeastTheAskedSizeShowsTheWholeViewAndLeavesTheScreenAsItWas) {
    const Window& w = GetParam();
    const Viewport before = Screen::viewport();
    const TexturePtr frameBefore = Engine::CaptureFrame();

    const TexturePtr picture = Engine::CapturePicture(w.minWidth);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), w.pictureWidth);
    EXPECT_EQ(picture->height(), w.pictureHeight);
    EXPECT_EQ(picture->format(), TextureFormat::RGB24);
    ExpectTheSceneIn(*picture, "the picture");

    const Viewport after = Screen::viewport();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    const TexturePtr frameAfter = Engine::CaptureFrame();
    EXPECT_EQ(frameAfter->width(), before.width) << "the screen keeps its own size";
    EXPECT_TRUE(frameAfter->RawData() == frameBefore->RawData()) << "the screen draws as it did before the picture";
    if (w.pictureWidth == before.width) {
        EXPECT_TRUE(picture->RawData() == frameBefore->RawData()) << "at the screen's own size, the screen's pixels";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PictureCapture,
                         ::testing::Values(Window{"halfSizePhone", 540, 960, 1080, 1080, 1920},
                                           Window{"landscapeDesktop", 1000, 600, 1080, 1080, 1920},
                                           Window{"viewWiderThanAsked", 1440, 2560, 1080, 1440, 2560},
                                           Window{"referenceSize", 1080, 1920, 1080, 1080, 1920}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
