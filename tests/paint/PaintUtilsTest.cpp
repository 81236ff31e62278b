// Image-to-texture conversion and the step record's settings.
#include <gtest/gtest.h>

#include "nail_editor/paint/PaintUtils.h"
#include "nail_editor/paint/UStep.h"
#include "paint/CanvasFixture.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;

// Cuts sprite rectangles out into textures of their own, and carries a canvas's brush settings
// into a step record and back. The conversion tests paint small pictures whose pixel values are
// known, convert them and compare bytes, so a wrong offset or a shared buffer shows up directly.
// The settings tests fill one canvas, capture it in a UStep and then apply the step to a second,
// fresh canvas; the capture has to come first, as the step is the only link between the two.
TEST(ConvertSpriteToTexture, CopiesTheSpriteRectangleOnly) {
    auto atlas = MakeTexture(8, 6, [](int x, int y) { return Rgba(x, y, 7, 200); });
    auto sprite = platform::Sprite::Create(atlas, "piece");
    // The rectangle is x, y, width, height: columns 2 to 6 and rows 1 to 3 of the atlas. Result
    // pixel (0, 0) must therefore hold Rgba(2, 1, 7, 200).
    sprite->rect = {2, 1, 5, 3};
    const platform::TexturePtr t = PaintUtils::ConvertSpriteToTexture(sprite);
    ASSERT_TRUE(t);
    EXPECT_NE(t, atlas);
    ASSERT_EQ(t->width(), 5);
    ASSERT_EQ(t->height(), 3);
    EXPECT_EQ(t->format(), platform::TextureFormat::RGBA32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(PixelAt(t->RawData(), 5, x, y), Rgba(x + 2, y + 1, 7, 200)) << "(" << x << ", " << y << ")";
}

TEST(ConvertSpriteToTexture, GivesANewTextureThatDoesNotShareThePicture) {
    auto picture = MakeTexture(2, 2, [](int, int) { return Rgba(1, 2, 3, 4); });
    const auto t = PaintUtils::ConvertSpriteToTexture(platform::Sprite::Create(picture));
    ASSERT_TRUE(t);
    t->RawData()[0] = 99;
    EXPECT_EQ(picture->RawData()[0], 1);
}

TEST(ConvertSpriteToTexture, RgbPicturesBecomeOpaqueRgba) {
    // RGB24 has three bytes a pixel, so the source holds no alpha and the conversion has to supply
    // 255.
    auto rgb = std::make_shared<platform::Texture2D>(1, 1, platform::TextureFormat::RGB24);
    rgb->RawData() = {10, 20, 30};
    const auto t = PaintUtils::ConvertSpriteToTexture(platform::Sprite::Create(rgb));
    ASSERT_TRUE(t);
    EXPECT_EQ(PixelAt(t->RawData(), 1, 0, 0), Rgba(10, 20, 30, 255));
}

TEST(ConvertSpriteToTexture, RectangleOverTheEdgeIsTransparentThere) {
    auto picture = MakeTexture(2, 2, [](int, int) { return Rgba(5, 5, 5, 255); });
    auto sprite = platform::Sprite::Create(picture);
    // Result (0, 0) lies on picture pixel (1, 1), the last one; result (1, 1) would need picture
    // pixel (2, 2), which does not exist.
    sprite->rect = {1, 1, 2, 2};
    const auto t = PaintUtils::ConvertSpriteToTexture(sprite);
    ASSERT_TRUE(t);
    EXPECT_EQ(PixelAt(t->RawData(), 2, 0, 0), Rgba(5, 5, 5, 255));
    EXPECT_EQ(PixelAt(t->RawData(), 2, 1, 1), Rgba(0, 0, 0, 0));
}

TEST(ConvertSpriteToTexture, NothingToConvertGivesNoTexture) {
    EXPECT_EQ(PaintUtils::ConvertSpriteToTexture(platform::SpritePtr{}), nullptr);
    EXPECT_EQ(PaintUtils::ConvertSpriteToTexture(platform::Sprite{}), nullptr);
    auto empty = platform::Sprite::Create(MakeTexture(2, 2, [](int, int) { return Rgba(0, 0, 0, 0); }));
    // The texture is valid here, but a width of 0 leaves no pixels to copy.
    empty->rect = {0, 0, 0, 2};
    EXPECT_EQ(PaintUtils::ConvertSpriteToTexture(empty), nullptr);
}

TEST(UStepSettings, ComeBackExactlyAsCaptured) {
    PaintCanvas engine;
    engine.brushMode = BrushProperties::Pattern;
    engine.drawMode = DrawMode::Pattern;
    engine.brushSize = 30;
    engine.customBrush = MakeTexture(1, 1, [](int, int) { return Rgba(0, 0, 0, 0); });
    engine.pattenTexture = MakeTexture(1, 1, [](int, int) { return Rgba(0, 0, 0, 0); });
    engine.useAdditiveColors = false;
    engine.canDrawOnBlack = false;
    engine.useLockArea = true;
    engine.useCustomBrushAlpha = false;
    engine.connectBrushStokes = false;
    engine.useMaskLayerOnly = true;
    engine.useThreshold = true;
    engine.paintColor = Rgba(51, 1, 254, 128);  // values that a truncating conversion would lose
    engine.brushAlphaStrength = 0.25f;
    engine.customBrushWidth = 33;
    engine.customBrushHeight = 30;

    UStep step;
    step.SetStepPropertiesFromEngine(engine);
    // The step keeps colour as floats from 0 to 1, so byte 128 is held as about 0.502 and must be
    // turned back into a byte later.
    EXPECT_FLOAT_EQ(step.paintColor.a, 128.0f / 255.0f);

    PaintCanvas restored;
    step.SetPropertiesFromStep(restored);
    EXPECT_EQ(restored.brushMode, engine.brushMode);
    EXPECT_EQ(restored.drawMode, engine.drawMode);
    EXPECT_EQ(restored.brushSize, 30);
    // Textures compare by pointer: the step passes on the same texture object, not a copy of its
    // pixels.
    EXPECT_EQ(restored.customBrush, engine.customBrush);
    EXPECT_EQ(restored.pattenTexture, engine.pattenTexture);
    EXPECT_FALSE(restored.useAdditiveColors);
    EXPECT_FALSE(restored.canDrawOnBlack);
    EXPECT_TRUE(restored.useLockArea);
    EXPECT_FALSE(restored.useCustomBrushAlpha);
    EXPECT_FALSE(restored.connectBrushStokes);
    EXPECT_TRUE(restored.useMaskLayerOnly);
    EXPECT_TRUE(restored.useThreshold);
    EXPECT_EQ(restored.paintColor, engine.paintColor);
    EXPECT_FLOAT_EQ(restored.brushAlphaStrength, 0.25f);
    EXPECT_EQ(restored.customBrushWidth, 33);
    EXPECT_EQ(restored.customBrushHeight, 30);
}

TEST(UStepSettings, EveryByteOfColourSurvivesTheRoundTrip) {
    for (int v = 0; v < 256; ++v) {
        PaintCanvas engine;
        // Green runs downward while the other channels run upward, so each channel meets all 256
        // values and green differs from the rest.
        engine.paintColor = Rgba(v, 255 - v, v, v);
        UStep step;
        step.SetStepPropertiesFromEngine(engine);
        PaintCanvas restored;
        step.SetPropertiesFromStep(restored);
        ASSERT_EQ(restored.paintColor, engine.paintColor) << "value " << v;
    }
}

}  // namespace
}  // namespace lacquerly
