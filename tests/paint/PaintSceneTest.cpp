// The paint engine in a running headless engine: the bare nail and a nail-shape mask from
// the game's art, strokes fed through the engine's pointer frame by frame, a pattern stroke
// and a sticker stamp, then the drawn frame.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "nail_editor/paint/PaintUtils.h"
#include "nail_editor/paint/Tintwork.h"
#include "paint/CanvasFixture.h"
#include "platform/Application.h"
#include "platform/AssetLoader.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/SceneManager.h"
#include "support/HeadlessEngineTest.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;

// The canvas quad is shown at twice its pixel size, centred on the view.
constexpr float kScale = 2.0f;

class PaintScene : public ::testsupport::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        LoadScene("PaintTest", [](platform::Scene&) {});

        nail = PaintUtils::ConvertSpriteToTexture(platform::AssetLoader::LoadSprite("nails/bare_nail.svg"));
        shape = PaintUtils::ConvertSpriteToTexture(platform::AssetLoader::LoadSprite("nails/shapes/shape_00_oval.svg"));
        ASSERT_TRUE(nail && shape);
        w = nail->width(), h = nail->height();

        platform::GameObject* canvas = platform::GameObject::Create("PaintEngine");
        canvas->layer = platform::LayerMask::NameToLayer("Paint");
        canvas->transform().localScale = {kScale, kScale, 1};
        const platform::MeshPtr quad = platform::Mesh::Quad(static_cast<float>(w), static_cast<float>(h));
        canvas->AddComponent<platform::MeshRenderer>()->mesh = quad;
        canvas->AddComponent<platform::MeshCollider>()->SetMesh(quad);
        paint = canvas->AddComponent<Tintwork>();
        paint->paintLayerMask = platform::LayerMask::GetMask({"Paint"});
        drawPoint = platform::GameObject::Create("DrawPoint");

        // As the painting set-up prepares a nail: canvas, red shape brush, mask, lock region.
        paint->SetDrawingTexture(nail);
        paint->SetVectorBrush(VectorBrush::Circle, 30, 33, {1, 0, 0, 1}, nullptr, false, true, true, false);
        paint->SetDrawingMask(shape);
        paint->useLockArea = paint->useMaskLayerOnly = true;
        paint->CreateAreaLockMask(50, 50);
        paint->drawEnabled = true;
    }

    // Screen pixel over canvas pixel (x, y): the view is 1080 x 1920 with world (0, 0) in
    // the middle, one world unit per pixel.
    glm::vec2 ScreenOf(float x, float y) const {
        return {540.0f + (x + 0.5f - w / 2.0f) * kScale, 960.0f + (y + 0.5f - h / 2.0f) * kScale};
    }

    // A stroke from one canvas point to another over `frames` frames, then a release.
    void Stroke(glm::vec2 from, glm::vec2 to, int frames) {
        for (int i = 0; i <= frames; ++i) {
            const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / frames);
            input.push_back([this, p, i] {
                if (i == 0) platform::Input::PointerDown(ScreenOf(p.x, p.y));
                else platform::Input::PointerMove(ScreenOf(p.x, p.y));
            });
        }
        input.push_back([this, to] { platform::Input::PointerUp(ScreenOf(to.x, to.y)); });
        while (!input.empty()) platform::Engine::RunFrame();
    }

    bool InLock(int x, int y) const { return paint->lockMaskPixels[paint->PixelIndex(x, y)] == 1; }

    platform::TexturePtr nail, shape;
    int w = 0, h = 0;
    Tintwork* paint = nullptr;
    platform::GameObject* drawPoint = nullptr;
};

TEST_F(PaintScene, StrokesAPatternAndAStickerPaintTheNailInsideItsShape) {
    ASSERT_TRUE(InLock(50, 50)) << "the lock region must grow from (50, 50) on the oval";
    // A red stroke straight across the nail, running over both edges.
    Stroke({-20, 270}, {w + 20.0f, 270}, 30);
    // A glitter stroke lower down.
    const auto glitter = PaintUtils::ConvertSpriteToTexture(
        platform::AssetLoader::LoadSprite("catalogue/glitterynailpolish/01_gold.svg"));
    paint->SetVectorBrush(VectorBrush::Circle, 30, 33, {1, 0, 0, 1}, glitter, false, true, true, false);
    Stroke({-20, 60}, {w + 20.0f, 60}, 30);
    // A sticker stamped in the middle, as the painting set-up does.
    const auto sticker =
        PaintUtils::ConvertSpriteToTexture(platform::AssetLoader::LoadSprite("catalogue/stickers/01_heart.svg"));
    const DrawMode before = paint->drawMode;
    const BrushProperties beforeBrush = paint->brushMode;
    paint->SetBitmapBrush(sticker, BrushProperties::Simple, false, true, paint->paintColor, false, true, nullptr);
    paint->drawMode = DrawMode::CustomBrush;
    const glm::vec2 stamp = ScreenOf(w / 2.0f, 175);
    drawPoint->transform().localPosition = {stamp.x - 540.0f, stamp.y - 960.0f, 0};
    paint->ImmediateDraw(drawPoint);
    paint->drawMode = before;
    paint->brushMode = beforeBrush;

    // The canvas: painted only inside the shape; the source texture untouched.
    int paintedInside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool changed = PixelAt(paint->pixels, w, x, y) != PixelAt(nail->RawData(), w, x, y);
            // Outside the region only the nail's soft rim takes paint, never a pixel the
            // shape leaves clear.
            const std::uint8_t shapeAlpha = PixelAt(shape->RawData(), w, x, y).a;
            if (changed && !InLock(x, y) && (shapeAlpha == 0 || shapeAlpha == 255) &&
                std::abs(y - 175) > sticker->height() / 2)
                FAIL() << "stroke painted (" << x << ", " << y << ") outside the nail shape";
            paintedInside += changed;
        }
    EXPECT_GT(paintedInside, 2 * 200 * 40) << "two strokes across the nail";
    EXPECT_EQ(PixelAt(paint->pixels, w, w / 2, 270), Rgba(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(paint->pixels, w, w / 2, 60),
              PixelAt(glitter->RawData(), glitter->width(), (w / 2) % glitter->width(), 60 % glitter->height()))
        << "the glitter tiles from the canvas corner";

    // The frame shows the canvas.
    const platform::TexturePtr frame = platform::Engine::CaptureFrame();
    ASSERT_TRUE(frame);
    const glm::vec2 red = ScreenOf(w / 2.0f, 270);
    const platform::Color32 shown = frame->GetPixel(static_cast<int>(red.x), static_cast<int>(red.y));
    EXPECT_GT(shown.r, 200) << Show(shown);
    EXPECT_LT(shown.g, 60) << Show(shown);
    EXPECT_LT(shown.b, 60) << Show(shown);
    EXPECT_TRUE(platform::Engine::SaveScreenshot(platform::Application::persistentDataPath() + "/paint_scene.png"));
}

}  // namespace
}  // namespace lacquerly
