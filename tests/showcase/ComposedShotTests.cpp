// The showcase as a composed shot: a close-up of the five painted nails, large, that follows
// the design as the hand does; the wrist's end under a sleeve that runs off the picture; and
// sparkles that never lie on the design.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/Camera.h"
#include "scenes/HandLayout.h"
#include "showcase/ShowcaseTestSupport.h"

namespace lacquerly::showcasetest {
namespace {

using platform::GameObject;

class ComposedShotTest : public ShowcaseTest {
protected:
    // A world point of the hand picture (pixels from its top-left).
    static glm::vec3 OnHand(glm::vec2 picturePoint) {
        // Goes from picture pixels to the layer's own coordinates and then through the hand's
        // transform, so the point stays right wherever the hand is placed or scaled.
        return At("Canvas/Hand")->transform().TransformPoint(glm::vec3(scenes::PictureToLayer(picturePoint), 0.0f));
    }
    // The six layers are switched together; a call with false has to be followed by one with true
    // before the design is drawn again.
    static void ShowDesign(bool shown) {
        for (const char* layer : {"Canvas/Hand", "Canvas/TattooControll", "Canvas/NailDecorations", "Canvas/Jewellery",
                                  "Canvas/Sleeve", "Canvas/CloseUp"})
            At(layer)->SetActive(shown);
    }
    // Captures the picture without the menu. The menu is scaled to nothing and not deactivated, so
    // its object stays active, and its scale is set to 1 afterwards whatever it was before.
    static platform::TexturePtr Frame() {
        At(kMenu)->transform().localScale = glm::vec3(0.0f);
        platform::TexturePtr frame = platform::Engine::CaptureFrame();
        At(kMenu)->transform().localScale = glm::vec3(1.0f);
        return frame;
    }
    // Sums the differences of red, green and blue and ignores alpha. Two units in each channel
    // give 6 and count as equal; one unit more in any of them gives 7 and counts as a change.
    static bool Differ(platform::Color32 a, platform::Color32 b) {
        return std::abs(int(a.r) - b.r) + std::abs(int(a.g) - b.g) + std::abs(int(a.b) - b.b) > 6;
    }
};

TEST_F(ComposedShotTest, TheCloseUpShowsEachNailsTextureAndDecorationsLargeInTheHandsOrder) {
    auto painted1 = std::make_shared<platform::Texture2D>(300, 400);
    auto painted4 = std::make_shared<platform::Texture2D>(300, 400);
    // Only fingers 1 and 4 get a texture of their own, so the other three must show the default
    // one. Textures are compared as pointers, so a copy would not pass.
    GlobalVariables::nailTextures[1] = painted1;
    GlobalVariables::nailTextures[4] = painted4;
    // The design is stored before OpenShowcase, since the scene takes its pictures and decorations
    // from these globals.
    GlobalVariables::nailDecoDataPerFinger[2] = std::make_shared<NailDecorationList>(
        NailDecorationList{Deco("sun", {-100, 200, 0}, -35, {80, 80}), Deco("bow", {60, 0, 0}, 90, {130, 70})});
    OpenShowcase();
    FinalSceneManager* showcase = Showcase();

    const std::array<platform::TexturePtr, 5> expected{showcase->defaultNailTex, painted1, showcase->defaultNailTex,
                                                       showcase->defaultNailTex, painted4};
    // Starts far to the right of any nail so that finger 0 passes; after that each centre must lie
    // strictly left of the one before.
    float previousX = 1e9f;
    for (int i = 0; i < 5; ++i) {
        const auto f = static_cast<std::size_t>(i);
        const std::string nail = "Canvas/CloseUp/Nail" + std::to_string(i);
        ASSERT_NE(showcase->closeUpNailImageHolders[f], nullptr) << nail;
        EXPECT_EQ(showcase->closeUpNailImageHolders[f]->texture, expected[f]) << nail;
        // Reference units are the pixels of a 1080 x 1920 picture.
        const std::array<glm::vec3, 4> corners = At(nail)->transform().GetWorldCorners();
        // Corners 0 and 1 are the two ends of one side edge, so their distance is the height even
        // when the nail is turned.
        const float height = glm::distance(corners[0], corners[1]);
        EXPECT_GE(height, 200.0f) << nail << " is at least 200 px tall in the saved picture";
        for (const glm::vec3& corner : corners) {
            // World coordinates have their origin in the picture's middle, so the limits are half
            // of 1080 and half of 1920.
            EXPECT_LE(std::abs(corner.x), 540.0f) << nail << " lies inside the picture";
            EXPECT_LE(std::abs(corner.y), 960.0f) << nail << " lies inside the picture";
        }
        const float x = (corners[0].x + corners[2].x) / 2;
        EXPECT_LT(x, previousX) << nail << ": the thumb (finger 0) on the right, as on the hand";
        previousX = x;
    }

    GameObject* closeUp = At("Canvas/CloseUp/DecosHolder2");
    ASSERT_NE(closeUp, nullptr);
    const NailDecorationList& list = *GlobalVariables::nailDecoDataPerFinger[2];
    ASSERT_EQ(closeUp->childCount(), 2) << "finger 2's decorations on its close-up too";
    for (int k = 0; k < 2; ++k) {
        const platform::Transform& t = closeUp->GetChild(k)->transform();
        const NailDecorationData& record = list[static_cast<std::size_t>(k)];
        EXPECT_EQ(closeUp->GetChild(k)->GetComponent<platform::Image>()->sprite, record.decoSprite) << "in saved order";
        // Position and size are compared in the holder's own units: the saved values must arrive
        // unchanged, with the enlargement left to the transforms.
        EXPECT_NEAR(glm::distance(t.localPosition, record.decoPosition), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(t.size(), record.decoSizeDelta), 0.0f, 1e-3f);
    }
    // The other holders must exist and be empty, which shows that finger 2's decorations went to
    // no other nail.
    for (int i : {0, 1, 3, 4})
        EXPECT_EQ(At("Canvas/CloseUp/DecosHolder" + std::to_string(i))->childCount(), 0) << "finger " << i;
    EXPECT_EQ(At("Canvas/NailDecorations/DecosHolder2")->childCount(), 2) << "and still on the hand";
}

TEST_F(ComposedShotTest, TheWristsEndLiesUnderTheSleeveWhichRunsOffThePicture) {
    OpenShowcase();
    GameObject* place = At("Canvas/Sleeve/Place");
    ASSERT_NE(place, nullptr);
    const platform::Image* sleeve = At("Canvas/Sleeve/Place/SleeveImage")->GetComponent<platform::Image>();
    ASSERT_TRUE(sleeve && sleeve->sprite && sleeve->sprite->texture);
    const platform::Texture2D& picture = *sleeve->sprite->texture;
    const glm::vec2 size = place->transform().size();
    // The hand picture's last row, across the whole wrist (x 300..622 there).
    for (float x = 300.0f; x <= 622.0f; x += 23.0f) {
        // Samples 15 points, both ends included, at the middle of pixel row 1299, and brings each
        // into the sleeve's local space.
        const glm::vec3 local = place->transform().InverseTransformPoint(OnHand({x, 1299.5f}));
        // Local coordinates run from minus half to plus half the size, so adding 0.5 gives 0 to 1;
        // a point at the centre becomes 0.5.
        const float u = local.x / size.x + 0.5f, v = local.y / size.y + 0.5f;
        // Needed before GetPixel: with u and v below 1, the truncated pixel index stays below the
        // picture's width and height.
        ASSERT_TRUE(u >= 0 && u < 1 && v >= 0 && v < 1) << "x " << x << ": off the sleeve's picture";
        const platform::Color32 seen = picture.GetPixel(int(u * picture.width()), int(v * picture.height()));
        EXPECT_EQ(seen.a, 255) << "the wrist's end at x " << x << " is hidden by the sleeve";
    }
    const std::array<glm::vec3, 4> corners = place->transform().GetWorldCorners();
    // Corners 0 and 3 are the bottom ones, and the lower of them is measured.
    EXPECT_LT(std::min(corners[0].y, corners[3].y), -960.0f) << "the sleeve runs off the picture's bottom edge";
}

// Each effect on its own, at a few moments of its loop: the pixels it changes all lie off
// the design (hand, sleeve, jewellery and close-up).
TEST_F(ComposedShotTest, NoSparkleEverLiesOnTheDesign) {
    OpenShowcase();
    FinalSceneManager* showcase = Showcase();
    showcase->StopAllSparkles();
    // The reference for both comparisons: against the picture without the design it yields the
    // mask, and against each sparkling picture it yields the sparkle's pixels. The sparkles must
    // be stopped before it is taken.
    const platform::TexturePtr calm = Frame();
    ShowDesign(false);
    const platform::TexturePtr withoutDesign = Frame();
    ShowDesign(true);
    const int w = calm->width(), h = calm->height();
    std::vector<bool> design(static_cast<std::size_t>(w) * h);
    int designPixels = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (Differ(calm->GetPixel(x, y), withoutDesign->GetPixel(x, y))) {
                design[static_cast<std::size_t>(y) * w + x] = true;
                ++designPixels;
            }
    // Guards the check on sparkles below, which an empty mask would let through whatever the
    // sparkles did.
    ASSERT_GT(designPixels, w * h / 5) << "the design covers much of the picture";

    for (int effect = 0; effect < static_cast<int>(showcase->sparkles.size()); ++effect) {
        // Stopping all of them first leaves one effect running, so a failure names the effect that
        // caused it.
        showcase->StopAllSparkles();
        showcase->sparkles[static_cast<std::size_t>(effect)]->SetActive(true);
        for (int moment = 0; moment < 4; ++moment) {
            // Moves the effect on between samples, which fall 4, 8, 12 and 16 frames into its run.
            Frames(4);
            const platform::TexturePtr sparkling = Frame();
            // Counts what is visible: a sparkle drawn behind the hand changes no pixel there and
            // so does not count as lying on the design.
            int changed = 0, onDesign = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (Differ(sparkling->GetPixel(x, y), calm->GetPixel(x, y))) {
                        ++changed;
                        if (design[static_cast<std::size_t>(y) * w + x]) ++onDesign;
                    }
            // An effect that drew nothing would pass the next check without proving anything.
            EXPECT_GT(changed, 0) << "effect " << effect << " shows at moment " << moment;
            EXPECT_EQ(onDesign, 0) << "effect " << effect << " at moment " << moment << " lies on the design";
        }
    }
}

}  // namespace
}  // namespace lacquerly::showcasetest
