// Masks: children clipped to the mask's picture, by a clip rectangle or a CPU composite.
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "ui/UiTestSupport.h"

namespace {

using engine::Color32;
using engine::GameObject;
using uitest::kBackground;
using uitest::kBlue;
using uitest::kRed;
using MaskTest = uitest::UiTest;

// A 64 x 64 mask picture: transparent on its left half, opaque on its right half.
engine::SpritePtr RightHalfMask() {
    constexpr Color32 clear{255, 255, 255, 0};
    return engine::Sprite::Create(uitest::QuadrantTexture(64, clear, uitest::kWhite, clear, uitest::kWhite));
}

struct MaskedScene {
    GameObject* mask;
    GameObject* child;
    engine::RawImage* childImage;
};

// A 200 x 200 mask at the origin over a 300 x 300 red raw image.
MaskedScene BuildMasked(engine::SpritePtr maskPicture, bool showMaskGraphic) {
    MaskedScene s;
    s.mask = engine::Canvas::CreateRect("NailShape", nullptr, {200.0f, 200.0f});
    s.mask->AddComponent<engine::Image>()->sprite = std::move(maskPicture);
    s.mask->AddComponent<engine::Mask>()->showMaskGraphic = showMaskGraphic;
    s.child = engine::Canvas::CreateRect("NailTexture", s.mask, {300.0f, 300.0f});
    s.childImage = s.child->AddComponent<engine::RawImage>();
    s.childImage->texture = uitest::QuadrantTexture(64, kRed, kRed, kRed, kRed);
    return s;
}

TEST_F(MaskTest, AMaskWithoutAPictureClipsToItsRectangle) {
    BuildMasked(nullptr, true);
    Redraw();
    // The mask covers x 220..320, y 430..530; the child reaches 75 px further each way.
    struct Probe {
        glm::vec2 at;
        Color32 expected;
        const char* what;
    };
    const Probe probes[] = {{{270, 480}, kRed, "inside the mask"},
                            {{315, 525}, kRed, "inside, by the top-right corner"},
                            {{330, 480}, kBackground, "right of the mask, on the child"},
                            {{270, 420}, kBackground, "below the mask, on the child"}};
    for (const Probe& p : probes)
        EXPECT_TRUE(uitest::Near(PixelAt(p.at), p.expected)) << p.what << ": " << uitest::Describe(PixelAt(p.at));
}

TEST_F(MaskTest, ThePicturesAlphaCutsTheChild) {
    MaskedScene s = BuildMasked(RightHalfMask(), false);
    auto* mask = s.mask->GetComponent<engine::Mask>();
    // The mask's alpha at known points of its frame: none on the left, full on the right,
    // interpolated across the seam in the middle.
    EXPECT_FLOAT_EQ(mask->AlphaAt({-60.0f, 0.0f, 0.0f}), 0.0f);
    EXPECT_FLOAT_EQ(mask->AlphaAt({60.0f, 0.0f, 0.0f}), 1.0f);
    EXPECT_NEAR(mask->AlphaAt({0.0f, 0.0f, 0.0f}), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(mask->AlphaAt({150.0f, 0.0f, 0.0f}), 0.0f) << "outside the rectangle nothing shows";

    Redraw();
    EXPECT_TRUE(uitest::Near(PixelAt({240, 480}), kBackground)) << "the transparent half hides the child: "
                                                                  << uitest::Describe(PixelAt({240, 480}));
    EXPECT_TRUE(uitest::Near(PixelAt({300, 480}), kRed)) << "the opaque half shows it: "
                                                          << uitest::Describe(PixelAt({300, 480}));
    EXPECT_TRUE(uitest::Near(PixelAt({330, 480}), kBackground)) << "past the mask nothing shows";
}

TEST_F(MaskTest, AShownMaskPictureDrawsUnderTheChild) {
    MaskedScene s = BuildMasked(RightHalfMask(), true);
    s.childImage->color = {1.0f, 1.0f, 1.0f, 0.0f};  // the child invisible: only the mask shows
    s.mask->GetComponent<engine::Image>()->color = {0.0f, 0.0f, 1.0f, 1.0f};
    Redraw();
    EXPECT_TRUE(uitest::Near(PixelAt({300, 480}), kBlue)) << uitest::Describe(PixelAt({300, 480}));
    s.mask->GetComponent<engine::Mask>()->showMaskGraphic = false;
    Redraw();
    EXPECT_TRUE(uitest::Near(PixelAt({300, 480}), kBackground)) << uitest::Describe(PixelAt({300, 480}));
}

TEST_F(MaskTest, TheCompositeFollowsTheChildsTextureAndPlacement) {
    MaskedScene s = BuildMasked(RightHalfMask(), false);
    Redraw();
    ASSERT_TRUE(uitest::Near(PixelAt({300, 480}), kRed));

    // A painted texture: its new pixels must show through the mask on the next frame.
    auto& texture = s.childImage->texture;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) texture->SetPixel(x, y, kBlue);
    texture->Apply();
    Redraw();
    EXPECT_TRUE(uitest::Near(PixelAt({300, 480}), kBlue)) << "a new texture version must be composited again";

    // The child moved 40 units right under the mask: the cut stays where the mask is, at
    // world x = 0, not where it was on the child (world x = 40).
    s.child->transform().localPosition.x = 40.0f;
    Redraw();
    EXPECT_TRUE(uitest::Near(PixelAt({260, 480}), kBackground)) << "world x -20: " << uitest::Describe(PixelAt({260, 480}));
    EXPECT_TRUE(uitest::Near(PixelAt({280, 480}), kBlue)) << "world x 20: " << uitest::Describe(PixelAt({280, 480}));
}

TEST_F(MaskTest, AFlatZScaleChangesNothing) {
    MaskedScene s = BuildMasked(RightHalfMask(), false);
    s.mask->transform().localScale = {1.0f, 1.0f, 0.0f};
    s.child->transform().localScale = {1.0f, 1.0f, 0.0f};
    Redraw();
    EXPECT_TRUE(uitest::Near(PixelAt({240, 480}), kBackground)) << uitest::Describe(PixelAt({240, 480}));
    EXPECT_TRUE(uitest::Near(PixelAt({300, 480}), kRed)) << uitest::Describe(PixelAt({300, 480}));
}

TEST_F(MaskTest, ATurnedMaskCutsExactlyAlongItsEdges) {
    MaskedScene s = BuildMasked(nullptr, false);
    s.mask->transform().localRotation = uitest::TurnZ(45.0f);
    Redraw();
    // Turned by 45 degrees the 200 x 200 mask is a diamond reaching 141 units (70 px) from its
    // centre along the axes; its bounding box is 140 px square.
    struct Probe {
        glm::vec2 at;
        Color32 expected;
        const char* what;
    };
    const Probe probes[] = {{{270, 480}, kRed, "the centre"},
                            {{270 + 60, 480}, kRed, "inside the diamond's right tip"},
                            {{270 + 50, 480 + 50}, kBackground, "inside the bounding box, outside the diamond"},
                            {{270 - 45, 480 - 45}, kBackground, "the opposite corner of the box"}};
    for (const Probe& p : probes)
        EXPECT_TRUE(uitest::Near(PixelAt(p.at), p.expected)) << p.what << ": " << uitest::Describe(PixelAt(p.at));
}

TEST_F(MaskTest, OnlyTheNearestMaskAboveAGraphicCounts) {
    MaskedScene s = BuildMasked(RightHalfMask(), false);
    GameObject* grandchild = engine::Canvas::CreateRect("Sticker", s.child, {50.0f, 50.0f});
    grandchild->AddComponent<engine::Image>();
    EXPECT_EQ(engine::Mask::Above(*grandchild), s.mask->GetComponent<engine::Mask>());
    EXPECT_EQ(engine::Mask::Above(*s.mask), nullptr) << "a mask does not mask its own picture";
    s.mask->GetComponent<engine::Mask>()->SetEnabled(false);
    EXPECT_EQ(engine::Mask::Above(*grandchild), nullptr) << "a disabled mask masks nothing";
}

}  // namespace
