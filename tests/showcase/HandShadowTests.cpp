// The hand's shadow made into one picture: each step's silhouettes tinted, faded, moved and
// grown, composed as drawing them one over another would blend them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Texture2D.h"
#include "showcase/HandShadow.h"

namespace lacquerly {
namespace {

using platform::Color32;
using platform::Texture2D;

// A hand picture whose top half (in picture rows, y down) is opaque `colour`, its bottom
// half clear; the sleeve is clear.
struct Pictures {
    std::shared_ptr<Texture2D> hand = std::make_shared<Texture2D>(8, 8);
    std::shared_ptr<Texture2D> sleeve = std::make_shared<Texture2D>(8, 4);
    explicit Pictures(Color32 colour) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) hand->SetPixel(x, y, y >= 4 ? colour : Color32{});  // rows bottom first
        hand->Apply();
        sleeve->Apply();
    }
};

HandShadowShape Shape(const Pictures& p, std::vector<HandShadowStep> steps) {
    HandShadowShape shape;
    shape.hand = p.hand.get();
    shape.handSize = {8, 8};
    shape.sleeve = p.sleeve.get();
    shape.sleeveCentre = {4, 10};
    shape.sleeveSize = {8, 4};
    shape.pivot = {4, 4};
    shape.colour = {0.5f, 1.0f, 0.25f};
    shape.steps = std::move(steps);
    shape.resolution = 1.0f;
    return shape;
}

// The shadow's pixel at a hand-picture point (x right, y down).
Color32 At(const HandShadowPicture& shadow, float x, float y) {
    const glm::vec2 origin = shadow.centre - shadow.size * 0.5f;
    const int px = static_cast<int>(std::floor(x - origin.x));
    const int py = static_cast<int>(std::floor(y - origin.y));
    return shadow.texture->GetPixel(px, shadow.texture->height() - 1 - py);
}

TEST(HandShadowTest, OneStepIsTheTintedFadedSilhouetteInPlace) {
    const Pictures p({200, 100, 40, 255});
    const HandShadowPicture shadow = MakeHandShadow(Shape(p, {{{0, 0}, 1.0f, 0.5f}}));
    ASSERT_TRUE(shadow.texture);
    EXPECT_EQ(shadow.size, glm::vec2(8, 12));  // the hand and the sleeve below it
    EXPECT_EQ(shadow.centre, glm::vec2(4, 6));
    EXPECT_EQ(At(shadow, 2.5f, 1.5f), (Color32{100, 100, 10, 128}));  // top half: tinted, half alpha
    EXPECT_EQ(At(shadow, 2.5f, 6.5f).a, 0);                           // bottom half: clear
    EXPECT_EQ(At(shadow, 2.5f, 10.5f).a, 0);                          // the sleeve: clear
}

TEST(HandShadowTest, StepsMoveGrowAndBlendOverEachOther) {
    const Pictures p({255, 255, 255, 255});
    // The second step lies 6 pixels right and 3 down, grown 1.5 times about the pivot (4, 4).
    const HandShadowPicture shadow = MakeHandShadow(Shape(p, {{{0, 0}, 1.0f, 0.25f}, {{6, 3}, 1.5f, 0.5f}}));
    ASSERT_TRUE(shadow.texture);
    struct Case {
        float x, y;
        int alpha;
    };
    // The first hand's top half covers x 0..8, y 0..4; the second's x 4..16, y 1..7.
    const Case cases[] = {
        {1.5f, 1.5f, 64},    // the first step only
        {14.5f, 5.5f, 128},  // the second only
        {5.5f, 2.5f, 159},   // both: 0.5 + 0.25 x (1 - 0.5)
        {1.5f, 6.5f, 0},     // neither
    };
    for (const Case& c : cases) {
        const Color32 got = At(shadow, c.x, c.y);
        EXPECT_NEAR(got.a, c.alpha, 1) << c.x << ", " << c.y;
        if (c.alpha > 0) {
            EXPECT_EQ(got, (Color32{128, 255, 64, got.a})) << c.x << ", " << c.y;
        }
    }
}

// Pictures loaded from files give the shadow from their decoders, on a worker, as pictures
// made in memory give it at once: the same pixels, in the same place.
TEST(HandShadowTest, PicturesDecodedAgainGiveTheSameShadowFromTheirFiles) {
    Pictures p({220, 90, 30, 255});
    for (int x = 0; x < 8; ++x) p.sleeve->SetPixel(x, 1, {40, 160, 250, 200});  // a band across the sleeve
    p.sleeve->Apply();
    const std::vector<HandShadowStep> steps{{{0, 0}, 1.0f, 0.25f}, {{6, 3}, 1.5f, 0.5f}};
    const HandShadowPicture now = MakeHandShadow(Shape(p, steps));
    Pictures files({0, 0, 0, 0});
    files.hand = Texture2D::Deferred(8, 8, [pixels = p.hand->RawData()] { return pixels; });
    files.sleeve = Texture2D::Deferred(8, 4, [pixels = p.sleeve->RawData()] { return pixels; });
    const HandShadowPicture later = MakeHandShadow(Shape(files, steps));
    ASSERT_TRUE(now.texture && later.texture);
    EXPECT_FALSE(now.texture->releasable());
    EXPECT_TRUE(later.texture->releasable());  // its pixels can go once drawn
    EXPECT_EQ(later.centre, now.centre);
    EXPECT_EQ(later.size, now.size);
    ASSERT_EQ(later.texture->width(), now.texture->width());
    ASSERT_EQ(later.texture->height(), now.texture->height());
    EXPECT_EQ(later.texture->RawData(), now.texture->RawData());
    EXPECT_GT(At(later, 5.5f, 2.5f).a, 0);
}

TEST(HandShadowTest, NothingToDrawWithoutItsPictures) {
    const Pictures p({255, 255, 255, 255});
    HandShadowShape shape = Shape(p, {{{0, 0}, 1.0f, 0.5f}});
    shape.hand = nullptr;
    EXPECT_FALSE(MakeHandShadow(shape).texture);
    EXPECT_FALSE(MakeHandShadow(Shape(p, {})).texture);
}

}  // namespace
}  // namespace lacquerly
