// Headless drawing of textured quads: orientation, quarter turns, mirrors and placement.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/SceneManager.h"
#include "render/QuadFixture.h"
#include "support/HeadlessEngineTest.h"

using namespace platform;

namespace {

using rendertest::CreateQuad;
using rendertest::Quadrants;

struct Placement {
    const char* name;
    float degrees;  // about z, counter-clockwise
    float scaleX;   // negative mirrors
    // Expected colour (r, g, b) at screen points (from the top-left) 100 px inside each
    // corner of the 400 x 400 square centred on the screen: top-left, top-right,
    // bottom-left, bottom-right.
    Color32 topLeft, topRight, bottomLeft, bottomRight;
};

using rendertest::B;
using rendertest::G;
using rendertest::R;
using rendertest::W;

class QuadPlacement : public ::testsupport::HeadlessEngineTest, public ::testing::WithParamInterface<Placement> {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        LoadScene("Quad", [](Scene&) { CreateQuad("Quad", {400, 400}, Quadrants()); });
    }

    static Color32 At(const TexturePtr& frame, int x, int yFromTop) {
        Color32 c = frame->GetPixel(x, frame->height() - 1 - yFromTop);
        c.a = 255;
        return c;
    }
};

TEST_P(QuadPlacement, CornersShowTheExpectedQuadrant) {
    const Placement& p = GetParam();
    GameObject* o = GameObject::Find("Quad");
    o->transform().SetLocalEulerAngles({0, 0, p.degrees});
    o->transform().localScale = {p.scaleX, 1, 1};
    TexturePtr frame = Engine::CaptureFrame();
    // The square spans x 340..740 and y 760..1160 from the top-left of the 1080 x 1920 view.
    EXPECT_EQ(At(frame, 440, 860), p.topLeft) << p.name << ": top-left";
    EXPECT_EQ(At(frame, 640, 860), p.topRight) << p.name << ": top-right";
    EXPECT_EQ(At(frame, 440, 1060), p.bottomLeft) << p.name << ": bottom-left";
    EXPECT_EQ(At(frame, 640, 1060), p.bottomRight) << p.name << ": bottom-right";
}

INSTANTIATE_TEST_SUITE_P(Cases, QuadPlacement,
                         ::testing::Values(Placement{"upright", 0, 1, B, W, R, G},
                                           Placement{"quarter turn left", 90, 1, W, G, B, R},
                                           Placement{"half turn", 180, 1, G, R, W, B},
                                           Placement{"quarter turn right", -90, 1, R, B, G, W},
                                           Placement{"mirrored", 0, -1, W, B, G, R}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST_F(QuadPlacement, EdgesLandOnTheRectangleWithinAPixel) {
    // Unrotated: the picture covers exactly x 340..739 and y 760..1159.
    TexturePtr frame = Engine::CaptureFrame();
    EXPECT_EQ(At(frame, 341, 1158), R);
    EXPECT_EQ(At(frame, 738, 1158), G);
    EXPECT_EQ(At(frame, 341, 761), B);
    EXPECT_NE(At(frame, 338, 1000), R) << "the picture spills left of its rectangle";
    EXPECT_NE(At(frame, 742, 1000), G) << "the picture spills right of its rectangle";
    EXPECT_NE(At(frame, 500, 1162), R) << "the picture spills below its rectangle";
}

}  // namespace

namespace {

TEST_F(QuadPlacement, AnyTurnKeepsEachQuadrantUnderItsRotatedCentre) {
    for (float degrees : {30.0f, 45.0f, 137.0f, -60.0f}) {
        GameObject* o = GameObject::Find("Quad");
        o->transform().SetLocalEulerAngles({0, 0, degrees});
        o->transform().localScale = {1.5f, 0.75f, 1};
        TexturePtr frame = Engine::CaptureFrame();
        const float a = glm::radians(degrees);
        // Local quadrant centres (in units of the 400 x 400 rectangle) and their colours.
        const struct {
            float x, y;
            Color32 colour;
        } quadrants[] = {{-100, 100, B}, {100, 100, W}, {-100, -100, R}, {100, -100, G}};
        for (const auto& q : quadrants) {
            float x = q.x * 1.5f, y = q.y * 0.75f;
            float wx = x * std::cos(a) - y * std::sin(a), wy = x * std::sin(a) + y * std::cos(a);
            int sx = static_cast<int>(std::lround(540 + wx)), syFromTop = static_cast<int>(std::lround(960 - wy));
            EXPECT_EQ(At(frame, sx, syFromTop), q.colour)
                << degrees << " degrees: quadrant at local (" << q.x << ", " << q.y << ")";
        }
    }
}

}  // namespace

namespace {

// Pictures of an odd size centred on whole units have their edges on half pixels. The bars of
// a taller screen move the view by whole pixels, and must not move such an edge by one more:
// every picture shows row for row as on the reference screen.
class HalfPixelEdges : public ::testsupport::HeadlessEngineTest {
protected:
    // Rows of distinct colours, so that a row dropped or doubled shows.
    static TexturePtr Striped(int size) {
        auto t = std::make_shared<Texture2D>(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                t->SetPixel(
                    x, y,
                    Color32{static_cast<Uint8>(y * 3), static_cast<Uint8>(255 - y * 3), static_cast<Uint8>(x * 3), 255});
        t->Apply();
        return t;
    }
    // A grid of 77 x 77 pictures over the whole view, each centred on whole units.
    TexturePtr Drawn(int screenHeight) {
        StopEngine();
        StartEngine({.headless = true, .width = 1080, .height = screenHeight});
        LoadScene("Grid", [](Scene&) {
            const TexturePtr striped = Striped(77);
            for (int column = 0; column < 8; ++column)
                for (int row = 0; row < 20; ++row)
                    CreateQuad("Quad", {77, 77}, striped, {-420.0f + 120.0f * column, -903.0f + 91.0f * row, 0.0f});
        });
        return Engine::CaptureFrame();
    }
};

TEST_F(HalfPixelEdges, ATallScreensBarsDrawEveryPictureAsTheReferenceScreenDoes) {
    const TexturePtr reference = Drawn(1920);
    const TexturePtr tall = Drawn(2400);
    ASSERT_TRUE(reference && tall);
    ASSERT_EQ(tall->width(), reference->width());
    ASSERT_EQ(tall->height(), reference->height()) << "the view between the bars";
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < reference->height(); ++y)
        for (int x = 0; x < reference->width(); ++x)
            if (!(reference->GetPixel(x, y) == tall->GetPixel(x, y)) && differing++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(differing, 0) << "first at (" << firstX << ", " << reference->height() - 1 - firstY << " from the top)";
}

}  // namespace
