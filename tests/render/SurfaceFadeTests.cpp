// An opaque picture fading at its own size (the transition cover) is blended into the
// headless game's surface by the game's own code instead of SDL's, which takes about three
// times as long: the pixels must stay SDL's, for every alpha and every pair of values, and
// wherever the picture lies (cut by the view's edges too).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/SurfaceFade.h"
#include "render/QuadFixture.h"
#include "support/HeadlessEngineTest.h"

using namespace platform;

namespace {

// Pixel (s, d) of a 256 x 256 picture has channels s, 255 - s and d, over a row whose
// channels are d, 255 - d and s: every pair of values meets in every channel.
TEST(SurfaceFade, IsSdlsBlendForEveryAlphaAndEveryPairOfValues) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_XBGR8888);
    SDL_Surface* below = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(picture && below);
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    std::vector<std::uint8_t> start(256 * 256 * 4);
    for (int s = 0; s < 256; ++s)
        for (int d = 0; d < 256; ++d) {
            std::uint8_t* p = static_cast<std::uint8_t*>(picture->pixels) + s * picture->pitch + d * 4;
            std::uint8_t* b = start.data() + (s * 256 + d) * 4;
            p[0] = static_cast<std::uint8_t>(s), p[1] = static_cast<std::uint8_t>(255 - s);
            p[2] = static_cast<std::uint8_t>(d), p[3] = static_cast<std::uint8_t>(d * 7);
            b[0] = static_cast<std::uint8_t>(d), b[1] = static_cast<std::uint8_t>(255 - d);
            b[2] = static_cast<std::uint8_t>(s), b[3] = static_cast<std::uint8_t>(s ^ d);
        }
    int differing = 0;
    for (int alpha = 1; alpha < 255; ++alpha) {
        for (int y = 0; y < 256; ++y)
            std::memcpy(static_cast<std::uint8_t*>(below->pixels) + y * below->pitch, start.data() + y * 1024, 1024);
        std::vector<std::uint8_t> ours = start;
        SDL_SetSurfaceAlphaMod(picture, static_cast<Uint8>(alpha));
        ASSERT_EQ(SDL_BlitSurface(picture, nullptr, below, nullptr), 0);
        for (int y = 0; y < 256; ++y) {
            SurfaceFade::FadeRow(static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch,
                                 ours.data() + y * 1024, 256, static_cast<Uint8>(alpha));
            if (std::memcmp(static_cast<const std::uint8_t*>(below->pixels) + y * below->pitch, ours.data() + y * 1024,
                            1024) != 0 &&
                ++differing <= 3)
                ADD_FAILURE() << "alpha " << alpha << ", row " << y << " differs from SDL's";
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(SurfaceFade::FadeRowMatchesSdl());
    SDL_FreeSurface(picture);
    SDL_FreeSurface(below);
}

struct FadeCase {
    const char* name;
    glm::vec2 offset;  // of the fading picture from the view's centre, in view pixels (x right, y up)
    float alpha;
};

// A striped floor, then a picture the size of the view with pixels of its own (kept on the
// GPU only, as a picture from a file is), fading.
class FadeIntoSurface : public ::testsupport::HeadlessEngineTest, public ::testing::WithParamInterface<FadeCase> {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        LoadScene("Fading", [](Scene&) {
            auto floor = std::make_shared<Texture2D>(64, 64);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    floor->SetPixel(x, y, {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 90, 255});
            floor->Apply();
            rendertest::CreateQuad("Floor", {1080, 1920}, floor);
            rendertest::CreateQuad("Fading", {1080, 1920}, Texture2D::Deferred(1080, 1920, [] {
                                       std::vector<std::uint8_t> pixels(1080 * 1920 * 4);
                                       for (std::size_t i = 0; i < pixels.size(); ++i)
                                           pixels[i] = i % 4 == 3 ? 255
                                                                  : static_cast<std::uint8_t>(i * 2654435761u >> 13);
                                       return pixels;
                                   }));
        });
    }
};

TEST_P(FadeIntoSurface, TheFrameIsTheOneSdlDraws) {
    const FadeCase& c = GetParam();
    GameObject* fading = GameObject::Find("Fading");
    fading->transform().localPosition = {c.offset.x, c.offset.y, 0};
    fading->GetComponent<rendertest::QuadGraphic>()->color.a = c.alpha;
    const std::uint64_t before = SurfaceFade::drawn();
    // Drawn into the surface; then into a texture of the same size, where SDL draws it all.
    const TexturePtr ours = Engine::CaptureFrame();
    EXPECT_GT(SurfaceFade::drawn(), before) << "the fade was not drawn into the surface";
    const TexturePtr sdls = Engine::CapturePicture(1080);
    ASSERT_EQ(ours->width(), sdls->width());
    ASSERT_EQ(ours->height(), sdls->height());
    int differing = 0;
    for (int y = 0; y < ours->height(); ++y)
        for (int x = 0; x < ours->width(); ++x) {
            const Color32 a = ours->GetPixel(x, y), b = sdls->GetPixel(x, y);
            if ((a.r != b.r || a.g != b.g || a.b != b.b) && ++differing <= 3)
                ADD_FAILURE() << "pixel (" << x << ", " << y << " from the bottom) differs";
        }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeIntoSurface,
                         ::testing::Values(FadeCase{"Whole", {0, 0}, 0.3f}, FadeCase{"Half", {0, 0}, 128.0f / 255.0f},
                                           FadeCase{"CutOnTheRightAndBottom", {37, -53}, 0.6f},
                                           FadeCase{"MostlyOffToTheLeft", {-1070, 11}, 0.9f}),
                         [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

}  // namespace
