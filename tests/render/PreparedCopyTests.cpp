// The headless (software) renderer draws scaled, tinted and plain-colour rectangles from
// copies prepared at their size on screen, and opaque pictures without blending. What is
// seen must stay what a direct draw gives: changes of the texture show at once, colours
// and transparency blend over what is below, two pictures never share a copy, and what is
// partly outside the view still shows its inside part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "render/QuadFixture.h"
#include "support/HeadlessEngineTest.h"

using namespace platform;

namespace {

using Picture = rendertest::QuadGraphic;
using rendertest::kBlue;
using rendertest::kGreen;
using rendertest::kRed;

using rendertest::Filled;

bool Near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Color32 c) {
    return std::string("(") + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A red floor under two pictures side by side: Left over x 140..539, Right over 540..939
// of the 1080 x 1920 view, both 400 units tall around the middle.
class PreparedCopy : public ::testsupport::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        LoadScene("Pictures", [](Scene&) {
            Add("Floor", {0, 0}, {1080, 1920})->texture = Filled(8, 8, kRed);
            Add("Left", {-200, 0}, {400, 400});
            Add("Right", {200, 0}, {400, 400});
        });
    }

    static Picture* Add(const char* name, glm::vec2 at, glm::vec2 size) {
        GameObject* o = GameObject::Create(name);
        o->transform().isRect = true;
        o->transform().sizeDelta = size;
        o->transform().localPosition = {at.x, at.y, 0};
        return o->AddComponent<Picture>();
    }
    static Picture* Get(const char* name) { return GameObject::Find(name)->GetComponent<Picture>(); }
    static Color32 At(int x, int yFromTop) {
        TexturePtr frame = Engine::CaptureFrame();
        return frame->GetPixel(x, frame->height() - 1 - yFromTop);
    }
};

TEST_F(PreparedCopy, AScaledPictureShowsItsChangesInTheNextFrame) {
    TexturePtr small = Filled(4, 4, kBlue);
    Get("Left")->texture = small;
    Engine::RequestRender();
    Engine::RunFrame();
    EXPECT_TRUE(Near(At(340, 960), kBlue)) << Describe(At(340, 960));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) small->SetPixel(x, y, kGreen);
    small->Apply();
    Engine::RequestRender();
    Engine::RunFrame();
    EXPECT_TRUE(Near(At(340, 960), kGreen)) << "a stale copy of the picture is shown: " << Describe(At(340, 960));
}

TEST_F(PreparedCopy, TwoPicturesOfOneSizeAndColourKeepTheirOwnCopies) {
    Get("Left")->texture = Filled(4, 4, kBlue);
    Get("Right")->texture = Filled(4, 4, kGreen);
    EXPECT_TRUE(Near(At(340, 960), kBlue)) << Describe(At(340, 960));
    EXPECT_TRUE(Near(At(740, 960), kGreen)) << Describe(At(740, 960));
}

TEST_F(PreparedCopy, AnOpaquePictureDrawnHalfTransparentBlendsWithTheFloor) {
    Get("Left")->texture = Filled(400, 400, kBlue);  // drawn one to one
    Get("Left")->color = {1, 1, 1, 0.5f};
    Get("Right")->texture = Filled(4, 4, kBlue);  // drawn scaled
    Get("Right")->color = {1, 1, 1, 0.5f};
    for (int x : {340, 740}) {
        Color32 c = At(x, 960);
        EXPECT_TRUE(Near(c, {128, 0, 127, 255}, 4)) << "at x " << x << ": " << Describe(c);
    }
}

TEST_F(PreparedCopy, TransparentPixelsOfAScaledTintedPictureShowTheFloor) {
    auto half = std::make_shared<Texture2D>(2, 1);
    half->SetPixel(0, 0, {255, 255, 255, 0});
    half->SetPixel(1, 0, {255, 255, 255, 255});
    half->Apply();
    Get("Left")->texture = half;
    Get("Left")->color = {0, 0, 1, 1};  // white tinted blue
    EXPECT_TRUE(Near(At(240, 960), kRed)) << "the transparent half: " << Describe(At(240, 960));
    EXPECT_TRUE(Near(At(440, 960), kBlue)) << "the tinted half: " << Describe(At(440, 960));
}

TEST_F(PreparedCopy, PlainColourRectanglesFollowTheirColour) {
    Picture* left = Get("Left");
    left->color = {0, 0, 1, 1};
    EXPECT_TRUE(Near(At(340, 960), kBlue)) << Describe(At(340, 960));
    left->color = {0, 1, 0, 0.5f};
    Color32 c = At(340, 960);
    EXPECT_TRUE(Near(c, {127, 128, 0, 255}, 4)) << "half green over red: " << Describe(c);
    EXPECT_TRUE(Near(At(100, 960), kRed)) << "the colour spills out of its rectangle";
}

TEST_F(PreparedCopy, APictureHalfOffTheScreenShowsItsVisibleHalf) {
    // Left moved so that it spans x -60..339: its right part is on screen.
    GameObject::Find("Left")->transform().localPosition = {-400, 0, 0};
    Get("Left")->texture = Filled(4, 4, kBlue);
    EXPECT_TRUE(Near(At(5, 960), kBlue)) << "at the screen's edge: " << Describe(At(5, 960));
    EXPECT_TRUE(Near(At(330, 960), kBlue)) << Describe(At(330, 960));
}

// A fade (the transition cover, a pop-up's shade) keeps its copy while its alpha moves, and
// once it has come to rest it looks exactly as a picture drawn at that alpha all along.
TEST_F(PreparedCopy, AFadeKeepsItsCopyAndComesToRestAsDrawnAtThatAlpha) {
    const struct {
        const char* what;
        std::function<TexturePtr()> texture;  // null: a plain colour
    } cases[] = {{"a scaled picture", [] { return Filled(4, 4, kBlue); }},
                 {"a picture drawn one to one", [] { return Filled(400, 400, kBlue); }},
                 {"a plain colour", [] { return TexturePtr(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Picture* fading = Get("Left");
        Picture* still = Get("Right");
        fading->texture = c.texture();
        still->texture = c.texture();
        const glm::vec4 blue = fading->texture ? glm::vec4(1, 1, 1, 1) : glm::vec4(0, 0, 1, 1);
        still->color = {blue.r, blue.g, blue.b, 0.6f};
        fading->color = {blue.r, blue.g, blue.b, 0.1f};
        At(0, 0);
        const auto fillsBefore = Engine::renderer().cache().preparedFills();
        for (float alpha = 0.2f; alpha < 0.65f; alpha += 0.1f) {
            fading->color.a = alpha;
            const Color32 seen = At(340, 960);
            const Color32 expected{static_cast<std::uint8_t>(255 * (1 - alpha)), 0,
                                   static_cast<std::uint8_t>(255 * alpha), 255};
            EXPECT_TRUE(Near(seen, expected, 4)) << "at alpha " << alpha << ": " << Describe(seen);
        }
        fading->color.a = 0.6f;
        At(0, 0);
        At(0, 0);
        EXPECT_LE(Engine::renderer().cache().preparedFills() - fillsBefore, 2u) << "a copy was remade as the alpha moved";
        EXPECT_EQ(At(340, 960), At(740, 960)) << "at rest the fade must look as the picture drawn at 0.6 all along";
    }
}

// A cover fading in and out over the whole view (the transition between scenes) makes its
// copy in its first frame and never again while its alpha moves or while it rests between
// fades, whether it is drawn one to one or scaled, and every frame shows it at that frame's
// alpha over what is below.
TEST_F(PreparedCopy, ACoverFadingOverSeveralFramesBuildsNoCopyAfterItsFirstFrame) {
    const struct {
        const char* what;
        int size;  // the texture's width and height are size x size, or 1080 x 1920 when 0
    } cases[] = {{"drawn one to one", 0}, {"scaled", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Picture* cover = Get("Left");
        cover->transform().localPosition = {0, 0, 0};
        cover->transform().sizeDelta = {1080, 1920};
        cover->texture = c.size ? Filled(c.size, c.size, kBlue) : Filled(1080, 1920, kBlue);
        cover->color = {1, 1, 1, 0.05f};
        At(0, 0);  // the first frame makes the copy
        const auto fillsAfterFirst = Engine::renderer().cache().preparedFills();
        for (const float alpha : {0.15f, 0.3f, 0.5f, 0.7f, 0.9f, 0.9f, 0.6f, 0.35f, 0.1f}) {
            cover->color.a = alpha;
            const Color32 seen = At(100, 300);
            const Color32 expected{static_cast<std::uint8_t>(255 * (1 - alpha)), 0,
                                   static_cast<std::uint8_t>(255 * alpha), 255};
            EXPECT_TRUE(Near(seen, expected, 4)) << "at alpha " << alpha << ": " << Describe(seen);
        }
        EXPECT_EQ(Engine::renderer().cache().preparedFills(), fillsAfterFirst)
            << "a copy was made again while the cover faded";
        // Between its fades the cover rests at full alpha (a scene loads under it), then fades
        // out again from the copy it has.
        cover->color.a = 1.0f;
        At(0, 0);
        At(0, 0);
        cover->color.a = 0.6f;
        EXPECT_TRUE(Near(At(100, 300), {102, 0, 153, 255}, 4)) << Describe(At(100, 300));
        EXPECT_EQ(Engine::renderer().cache().preparedFills(), fillsAfterFirst)
            << "the copy was dropped while the cover rested between its fades";
    }
}

// An opaque picture over the whole view drawn one to one (the transition cover) fades from
// its own copy, which has no alpha channel: no prepared copy is held for it, it stays while
// the cover is hidden between fades (however long), and a picture that has a clear pixel, or
// gets one, still shows the floor there.
TEST_F(PreparedCopy, AnOpaqueCoverFadesFromItsOwnCopyAndKeepsItBetweenFades) {
    int decodes = 0;
    TexturePtr picture = Texture2D::Deferred(1080, 1920, [&decodes] {
        ++decodes;
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < 1080 * 1920; ++i) pixels.insert(pixels.end(), {0, 0, 255, 255});
        return pixels;
    });
    picture->Apply();
    Picture* cover = Get("Left");
    cover->transform().localPosition = {0, 0, 0};
    cover->transform().sizeDelta = {1080, 1920};
    picture->name = "cover";
    cover->texture = picture;
    // How many copies of the cover, own or prepared, the cache holds.
    const auto held = [](bool prepared) {
        const std::vector<TextureCache::Held> all = Engine::renderer().cache().held();
        return std::count_if(all.begin(), all.end(),
                             [&](const TextureCache::Held& h) { return h.name == "cover" && h.prepared == prepared; });
    };
    for (const float alpha : {0.05f, 0.4f, 1.0f, 0.6f, 0.02f}) {
        cover->color = {1, 1, 1, alpha};
        const Color32 seen = At(100, 300);
        EXPECT_TRUE(Near(
            seen, {static_cast<std::uint8_t>(255 * (1 - alpha)), 0, static_cast<std::uint8_t>(255 * alpha), 255}, 4))
            << "at alpha " << alpha << ": " << Describe(seen);
        EXPECT_EQ(held(true), 0) << "a prepared copy at alpha " << alpha;
    }
    cover->SetEnabled(false);
    for (std::uint64_t i = 0; i <= 2 * TextureCache::kIdleFrames; ++i) At(0, 0);
    EXPECT_EQ(held(false), 1) << "the hidden cover's copy went";
    cover->SetEnabled(true);
    cover->color.a = 0.5f;
    EXPECT_TRUE(Near(At(100, 300), {127, 0, 127, 255}, 4)) << Describe(At(100, 300));
    EXPECT_EQ(decodes, 1) << "the cover was decoded again for its next fade";

    // A clear pixel in the picture, from the start or set later, shows the floor at any alpha.
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "a clear pixel set after the first frames" : "a clear pixel from the start");
        TexturePtr holed = Filled(1080, 1920, kBlue);
        if (!later) holed->SetPixel(100, 1919 - 300, {0, 0, 255, 0}), holed->Apply();
        cover->texture = holed;
        cover->color.a = 0.5f;
        At(0, 0);
        if (later) holed->SetPixel(100, 1919 - 300, {0, 0, 255, 0}), holed->Apply();
        EXPECT_EQ(At(100, 300), kRed) << Describe(At(100, 300));
        EXPECT_TRUE(Near(At(101, 300), {127, 0, 127, 255}, 4)) << Describe(At(101, 300));
    }
}

// A picture whose pixels are its own (a screen capture shown small in the save dialog) is
// drawn scaled from a prepared copy made from those pixels, with no GPU copy of its own, and
// a quad without area (a pop-up growing from nothing) makes no copy at all.
TEST_F(PreparedCopy, APictureWithItsOwnPixelsDrawnScaledHoldsNoOwnCopy) {
    const struct {
        const char* what;
        glm::vec2 size;
        int own, prepared;  // copies of the picture held after the frame
    } cases[] = {
        {"drawn scaled", {300, 300}, 0, 1}, {"drawn with no area", {0, 0}, 0, 0}, {"drawn one to one", {400, 400}, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TexturePtr own = Filled(400, 400, kBlue);
        own->name = "capture";
        Picture* left = Get("Left");
        left->texture = own;
        left->transform().sizeDelta = c.size;
        const Color32 seen = At(340, 960);
        const std::vector<TextureCache::Held> held = Engine::renderer().cache().held();
        const auto count = [&](bool prepared) {
            return std::count_if(held.begin(), held.end(), [&](const TextureCache::Held& h) {
                return h.name == "capture" && h.prepared == prepared;
            });
        };
        EXPECT_EQ(count(false), c.own);
        EXPECT_EQ(count(true), c.prepared);
        if (c.size.x > 0) EXPECT_EQ(seen, kBlue) << Describe(seen);
        else EXPECT_EQ(seen, kRed) << Describe(seen);
    }
}

// A scaled picture changed in part (a canvas being painted, dab by dab) has only that part
// of its copy made again, and looks exactly as the same pixels drawn from a copy made whole:
// the left picture's texture is painted in place, the right one gets a new texture each time.
TEST_F(PreparedCopy, APictureChangedInPartLooksAsOneCopiedWhole) {
    for (const glm::vec4 colour : {glm::vec4(1, 1, 1, 1), glm::vec4(0.8f, 0.5f, 1.0f, 1.0f)}) {
        SCOPED_TRACE(colour.g == 1 ? "untinted" : "tinted");
        auto canvas = std::make_shared<Texture2D>(150, 170);
        for (int y = 0; y < 170; ++y)
            for (int x = 0; x < 150; ++x)
                canvas->SetPixel(x, y, Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 60, 255});
        canvas->Apply();
        Picture* painted = Get("Left");
        Picture* whole = Get("Right");
        painted->texture = canvas;
        painted->color = whole->color = colour;
        whole->texture = canvas->Clone();
        At(0, 0);
        const auto refillsBefore = Engine::renderer().cache().preparedRefills();
        for (int dab = 0; dab < 12; ++dab) {
            // A few dabs a frame, as a quick stroke paints them.
            for (int k = 0; k < 1 + dab % 3; ++k) {
                const int cx = (dab * 41 + k * 13) % 150, cy = (dab * 29 + k * 7) % 170, r = 2 + (dab + k) % 7;
                for (int y = std::max(cy - r, 0); y <= std::min(cy + r, 169); ++y)
                    for (int x = std::max(cx - r, 0); x <= std::min(cx + r, 149); ++x)
                        canvas->SetPixel(
                            x, y,
                            Color32{static_cast<std::uint8_t>(20 * dab), 250, static_cast<std::uint8_t>(9 * k), 255});
                canvas->ApplyRect({cx - r, cy - r, 2 * r + 1, 2 * r + 1});
            }
            whole->texture = canvas->Clone();
            const TexturePtr frame = Engine::CaptureFrame();
            for (int y = 760; y < 1160; ++y)
                for (int x = 140; x < 540; ++x)
                    ASSERT_EQ(frame->GetPixel(x, y), frame->GetPixel(x + 400, y))
                        << "frame " << dab << ", pixel (" << x << ", " << y << ")";
        }
        EXPECT_GE(Engine::renderer().cache().preparedRefills() - refillsBefore, 12u) << "each frame remade a part only";
    }
}

// A picture loaded from a file keeps its pixels on the GPU once drawn, yet shows them in
// every size and gives them back when code reads them.
TEST_F(PreparedCopy, APictureKeptOnTheGpuIsDrawnInAnySizeAndReadBack) {
    int decodes = 0;
    TexturePtr picture = Texture2D::Deferred(4, 4, [&decodes] {
        ++decodes;
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), {0, 0, 255, 255});
        return pixels;
    });
    picture->Apply();
    Picture* left = Get("Left");
    left->texture = picture;
    EXPECT_TRUE(Near(At(340, 960), kBlue)) << Describe(At(340, 960));
    EXPECT_FALSE(picture->hasPixels()) << "the pixels stay in main memory after the upload";
    left->transform().sizeDelta = {300, 300};  // a new prepared copy, from the GPU's pixels
    EXPECT_TRUE(Near(At(340, 960), kBlue)) << Describe(At(340, 960));
    EXPECT_EQ(decodes, 1) << "drawing in another size decoded the picture again";

    EXPECT_EQ(picture->GetPixel(1, 1), kBlue);
    EXPECT_EQ(decodes, 2);
    At(0, 0);
    EXPECT_TRUE(picture->hasPixels()) << "pixels read by code must stay";

    picture->SetPixel(0, 0, kGreen);
    picture->ReleasePixels();
    EXPECT_EQ(picture->GetPixel(0, 0), kGreen) << "a written picture lost its change";
    EXPECT_FALSE(picture->releasable());
}

// A picture's own copy goes once it has not been drawn for a while (a closed pop-up's panel)
// or is drawn from its prepared copy only (a scaled panel, the cover at rest); the picture
// drawn again later looks as before, whether it is decoded again from its file or uploaded
// again from the pixels it keeps.
TEST_F(PreparedCopy, AnOwnCopyUnusedForAWhileGoesAndThePictureShowsAgainAfter) {
    const struct {
        const char* what;
        bool deferred;   // decoded again from its file, or its pixels its own
        glm::vec2 size;  // on screen: one to one, or scaled (drawn from a prepared copy)
        bool hidden;     // not drawn at all meanwhile
    } cases[] = {{"a closed panel decoded again", true, {4, 4}, true},
                 {"a closed panel with pixels of its own", false, {4, 4}, true},
                 {"a scaled picture drawn from its prepared copy", true, {400, 400}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int decodes = 0;
        const auto bluePixels = [&decodes] {
            ++decodes;
            std::vector<std::uint8_t> pixels;
            for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), {0, 0, 255, 255});
            return pixels;
        };
        TexturePtr picture = c.deferred ? Texture2D::Deferred(4, 4, bluePixels) : Filled(4, 4, kBlue);
        picture->Apply();
        Picture* left = Get("Left");
        left->texture = picture;
        left->transform().sizeDelta = c.size;
        GameObject::Find("Left")->transform().localPosition = {-200, 0, 0};
        At(0, 0);
        ASSERT_GE(Engine::renderer().cache().usage().copies, 1u) << "the picture's own copy";
        left->SetEnabled(!c.hidden);
        for (std::uint64_t i = 0; i <= TextureCache::kIdleFrames; ++i) At(0, 0);
        // The floor too is drawn from its prepared copy only.
        EXPECT_EQ(Engine::renderer().cache().usage().copies, 0u) << "an unused copy is still held";
        left->SetEnabled(true);
        left->transform().sizeDelta = {400, 400};
        EXPECT_TRUE(Near(At(340, 960), kBlue)) << Describe(At(340, 960));
        left->transform().sizeDelta = {300, 300};  // a new prepared copy, made after the own copy went
        EXPECT_TRUE(Near(At(340, 960), kBlue)) << Describe(At(340, 960));
        if (c.deferred) {
            EXPECT_LE(decodes, 2) << "decoded again on every draw";
        }
    }
}

// A plain colour over the whole view is copied down it from a strip: every row is covered
// and blended as the first, and the copy held is the strip's size, not the view's.
TEST_F(PreparedCopy, APlainColourOverTheViewIsDrawnFromAStripInEveryRow) {
    Picture* shade = Get("Left");
    GameObject::Find("Left")->transform().localPosition = {0, 0, 0};
    shade->transform().sizeDelta = {1080, 1900};  // not a whole number of strips
    shade->color = {0, 0, 1, 0.5f};
    const TexturePtr frame = Engine::CaptureFrame();
    const Color32 first = frame->GetPixel(100, frame->height() - 1 - 10);
    EXPECT_TRUE(Near(first, {127, 0, 128, 255}, 4)) << Describe(first);
    for (int yFromTop = 10; yFromTop < 1910; ++yFromTop)
        ASSERT_EQ(frame->GetPixel(100, frame->height() - 1 - yFromTop), first) << "row " << yFromTop;
    EXPECT_EQ(frame->GetPixel(100, frame->height() - 1 - 5), kRed) << "the shade spills above its rectangle";
    EXPECT_EQ(frame->GetPixel(100, frame->height() - 1 - 1915), kRed) << "the shade spills below its rectangle";
    At(0, 0);  // the copies of the first frame's sizes have gone
    // The floor's scaled copy, the shade's strip and the right rectangle's (white) strip.
    const std::size_t strips = std::size_t{1080 + 400} * TextureCache::kColourStripRows * 4;
    EXPECT_EQ(Engine::renderer().cache().usage().preparedBytes, std::size_t{1080} * 1920 * 4 + strips);
}

// The pictures of a scene that ended go with it, before the next scene's pictures come: two
// scenes' pictures are never held at once. Pictures something still holds keep their copies.
TEST_F(PreparedCopy, TheCopiesOfAnEndedScenesPicturesGoBeforeTheNextSceneIsBuilt) {
    TexturePtr kept = Filled(4, 4, kGreen);      // held beyond the scene, as the design holds a nail
    Get("Left")->texture = Filled(4, 4, kBlue);  // drawn scaled: a prepared copy
    Get("Right")->texture = kept;
    Engine::RequestRender();
    Engine::RunFrame();
    // Pictures with pixels of their own, drawn scaled: prepared copies only, made from those pixels.
    const TextureCache::Usage drawn = Engine::renderer().cache().usage();
    ASSERT_EQ(drawn.prepared, 3u) << "the floor, the left and the right picture";

    TextureCache::Usage atBuild;
    SceneManager::Register("Next", [&atBuild](Scene&) { atBuild = Engine::renderer().cache().usage(); });
    SceneManager::LoadNow("Next");
    EXPECT_EQ(atBuild.prepared, 1u) << "the ended scene's pictures were still held when the next was built";
    EXPECT_EQ(atBuild.preparedBytes, std::size_t{400} * 400 * 4) << "the copy kept must be the held picture's";
    EXPECT_EQ(atBuild.copies, 0u);
}

}  // namespace

namespace {

// Opaque noise of `width` x `height` texels, each one unlike its neighbours.
TexturePtr Noise(int width, int height, TextureFormat format) {
    auto noise = std::make_shared<Texture2D>(width, height, format);
    std::uint32_t seed = 12345;
    auto next = [&seed] { return static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) noise->SetPixel(x, y, Color32{next(), next(), next(), 255});
    noise->Apply();
    return noise;
}

// Compares the frame's `size` x `size` square at (left, top) from the top-left with `picture`
// drawn over it as SDL's nearest texel (16.16 steps from the middle of the first), tinted
// channel by channel as value * tint / 255 rounded down; reports the first few pixels wrong.
void ExpectNearestTexels(const Texture2D& frame, const Texture2D& picture, int left, int top, int size, glm::vec4 color,
                         bool mirrored) {
    const auto tint = [](float by) { return static_cast<int>(std::clamp(by, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const int tr = tint(color.r), tg = tint(color.g), tb = tint(color.b);
    const int width = picture.width(), height = picture.height();
    const std::uint32_t stepX = (static_cast<std::uint32_t>(width) << 16) / static_cast<std::uint32_t>(size);
    const std::uint32_t stepY = (static_cast<std::uint32_t>(height) << 16) / static_cast<std::uint32_t>(size);
    int wrong = 0;
    for (int row = 0; row < size && wrong < 5; ++row)
        for (int column = 0; column < size && wrong < 5; ++column) {
            const int sampled = mirrored ? size - 1 - column : column;
            const int tx = std::min(static_cast<int>((stepX / 2 + stepX * sampled) >> 16), width - 1);
            const int fromTop = std::min(static_cast<int>((stepY / 2 + stepY * row) >> 16), height - 1);
            const Color32 texel = picture.GetPixel(tx, height - 1 - fromTop);
            const Color32 expected{static_cast<std::uint8_t>(texel.r * tr / 255),
                                   static_cast<std::uint8_t>(texel.g * tg / 255),
                                   static_cast<std::uint8_t>(texel.b * tb / 255), 255};
            const Color32 seen = frame.GetPixel(left + column, frame.height() - 1 - (top + row));
            if (seen != expected) {
                ++wrong;
                ADD_FAILURE() << "pixel (" << column << ", " << row << ") of the copy: " << Describe(seen)
                              << ", its texel (" << tx << ", " << fromTop << ") tinted: " << Describe(expected);
            }
        }
}

}  // namespace

// Every pixel of a copy is SDL's nearest texel, tinted, whatever the shortcuts the copy
// takes: rows sampling the same texel row, one texel per column, no tint, three bytes a
// pixel, a mirrored picture. Opaque noise drawn over the whole Left rectangle (x 140..539,
// y 760..1159 from the top) is compared pixel for pixel with that rule.
TEST_F(PreparedCopy, EveryPixelOfACopyIsItsNearestTexelTinted) {
    const struct {
        const char* what;
        int width, height;
        TextureFormat format;
        glm::vec4 color;
        bool mirrored;
    } cases[] = {
        {"enlarged, untinted", 37, 23, TextureFormat::RGBA32, {1, 1, 1, 1}, false},
        {"shrunk, untinted", 900, 700, TextureFormat::RGBA32, {1, 1, 1, 1}, false},
        {"one to one, tinted", 400, 400, TextureFormat::RGBA32, {0.8f, 0.5f, 0.3f, 1}, false},
        {"as wide, taller, untinted", 400, 150, TextureFormat::RGBA32, {1, 1, 1, 1}, false},
        {"mirrored, untinted", 50, 80, TextureFormat::RGBA32, {1, 1, 1, 1}, true},
        {"one to one, mirrored", 400, 400, TextureFormat::RGBA32, {1, 1, 1, 1}, true},
        {"three bytes a pixel, untinted", 37, 23, TextureFormat::RGB24, {1, 1, 1, 1}, false},
        {"three bytes a pixel, tinted and mirrored", 333, 517, TextureFormat::RGB24, {0.2f, 1, 0.6f, 1}, true},
        {"shrunk, tinted and mirrored", 613, 401, TextureFormat::RGBA32, {0.9f, 0.1f, 0.7f, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TexturePtr noise = Noise(c.width, c.height, c.format);
        Picture* left = Get("Left");
        left->texture = noise;
        left->color = c.color;
        left->uv = c.mirrored ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 1);
        ExpectNearestTexels(*Engine::CaptureFrame(), *noise, 140, 760, 400, c.color, c.mirrored);
    }
}

// A zoom draws each frame's size into the texture of the frame before while it fits, and
// makes a roomier one as it grows: every frame, growing, overshooting and shrinking back,
// shows exactly the picture at that size, nothing of an earlier size left round it, and a
// plain colour zooming with it covers its whole rectangle and no more.
TEST_F(PreparedCopy, EveryFrameOfAZoomShowsThePictureAtThatSizeOnly) {
    const TexturePtr noise = Noise(97, 89, TextureFormat::RGBA32);
    Picture* left = Get("Left");
    left->texture = noise;
    Picture* shade = Get("Right");
    shade->color = {0, 0, 1, 1};
    GameObject::Find("Right")->transform().localPosition = {200, 300, 0};  // centred on (740, 660)
    for (const int size : {100, 140, 190, 250, 262, 300, 310, 296, 240, 180, 120, 60}) {
        SCOPED_TRACE("size " + std::to_string(size));
        left->transform().sizeDelta = glm::vec2(static_cast<float>(size));
        shade->transform().sizeDelta = {static_cast<float>(size), 20.0f * size / 10.0f};
        const TexturePtr frame = Engine::CaptureFrame();
        // Left is centred on (340, 960) from the top-left; its size is even.
        const int left0 = 340 - size / 2, top0 = 960 - size / 2;
        ExpectNearestTexels(*frame, *noise, left0, top0, size, {1, 1, 1, 1}, false);
        const auto at = [&frame](int x, int yFromTop) { return frame->GetPixel(x, frame->height() - 1 - yFromTop); };
        EXPECT_EQ(at(left0 - 1, 960), kRed) << "left of the picture";
        EXPECT_EQ(at(left0 + size, 960), kRed) << "right of the picture";
        EXPECT_EQ(at(340, top0 + size), kRed) << "below the picture";
        const int shadeHeight = 2 * size, shadeTop = 660 - size;
        const Color32 shaded = kBlue;
        for (int yFromTop = shadeTop; yFromTop < shadeTop + shadeHeight; yFromTop += 7) {
            ASSERT_EQ(at(740 - size / 2, yFromTop), shaded) << "the shade's left edge, row " << yFromTop;
            ASSERT_EQ(at(740 + size / 2 - 1, yFromTop), shaded) << "the shade's right edge, row " << yFromTop;
        }
        EXPECT_EQ(at(740 - size / 2, shadeTop + shadeHeight), kRed) << "below the shade";
        EXPECT_EQ(at(740 + size / 2, 660), kRed) << "right of the shade";
    }
}

namespace {

// A drawing scale (a pressed button's squash) shrinks the object and its children about the
// object's centre on the screen, nested scales multiply, and the rectangles stay as they were.
TEST_F(PreparedCopy, ADrawScaleShrinksAnObjectAndItsChildrenAboutItsCentre) {
    Picture* left = Get("Left");  // x 140..539, y 760..1159 from the top
    left->color = {0, 0, 1, 1};
    GameObject* inner = GameObject::Create("Inner", &left->gameObject());
    inner->transform().isRect = true;
    inner->transform().sizeDelta = {200, 200};
    inner->AddComponent<Picture>()->color = {0, 1, 0, 1};    // x 240..439
    GameObject::Find("Left")->transform().drawScale = 0.5f;  // drawn over x 240..439
    EXPECT_TRUE(Near(At(230, 960), kRed)) << "outside the squashed picture: " << Describe(At(230, 960));
    EXPECT_TRUE(Near(At(250, 960), kBlue)) << "inside it: " << Describe(At(250, 960));
    EXPECT_TRUE(Near(At(335, 960), kGreen)) << "the child, squashed to x 290..389: " << Describe(At(335, 960));
    EXPECT_TRUE(Near(At(280, 960), kBlue)) << "the child is squashed too: " << Describe(At(280, 960));
    inner->transform().drawScale = 0.5f;  // and again: x 315..364
    EXPECT_TRUE(Near(At(300, 960), kBlue)) << "nested scales multiply: " << Describe(At(300, 960));
    EXPECT_TRUE(Near(At(340, 960), kGreen)) << Describe(At(340, 960));
    EXPECT_TRUE(Near(At(545, 960), {255, 255, 255, 255})) << "the sibling keeps its size: " << Describe(At(545, 960));
    EXPECT_EQ(GameObject::Find("Left")->transform().rect().width, 400.0f);
}

}  // namespace

namespace {

// Counts, as it is drawn, the prepared copies of the picture named "zooming" held at that
// moment: drawn after the pictures, it sees what the frame holds before the frame's end.
class CopyCounter : public Graphic {
public:
    std::vector<long> seen;
    void Draw(RenderContext& context) override {
        const std::vector<TextureCache::Held> held = context.cache().held();
        seen.push_back(std::count_if(held.begin(), held.end(),
                                     [](const TextureCache::Held& h) { return h.prepared && h.name == "zooming"; }));
    }
};

// A picture growing frame after frame (a pop-up zooming in) holds one prepared copy at any
// moment, the last size's going as the new one is made; the same picture drawn at two sizes
// in every frame keeps both copies and makes none again.
TEST_F(PreparedCopy, AZoomingPictureHoldsOneCopyAtATimeAndTwoSizesKeepBoth) {
    TexturePtr picture = Filled(64, 64, kBlue);
    picture->name = "zooming";
    Get("Left")->texture = picture;
    GameObject* counterObject = GameObject::Create("Counter");
    auto* counter = counterObject->AddComponent<CopyCounter>();
    for (int frame = 0; frame < 5; ++frame) {
        Get("Left")->transform().sizeDelta = glm::vec2(200.0f + 20.0f * frame);
        Engine::RequestRender();
        Engine::RunFrame();
    }
    ASSERT_EQ(counter->seen.size(), 5u);
    for (std::size_t frame = 0; frame < counter->seen.size(); ++frame)
        EXPECT_EQ(counter->seen[frame], 1) << "frame " << frame;
    EXPECT_TRUE(Near(At(340, 960), kBlue)) << Describe(At(340, 960));

    Get("Left")->transform().sizeDelta = {300, 300};
    Get("Right")->texture = picture;
    Get("Right")->transform().sizeDelta = {350, 350};
    Engine::RequestRender();
    Engine::RunFrame();
    const std::uint64_t fills = Engine::renderer().cache().preparedFills();
    counter->seen.clear();
    for (int frame = 0; frame < 3; ++frame) {
        Engine::RequestRender();
        Engine::RunFrame();
    }
    EXPECT_EQ(Engine::renderer().cache().preparedFills(), fills) << "two sizes drawn in every frame are kept";
    for (const long held : counter->seen) EXPECT_EQ(held, 2);
}

// What is drawn before a zooming picture may come and go from one frame to the next (a
// sparkle, a text): the picture still holds one copy at a time.
TEST_F(PreparedCopy, AZoomingPictureHoldsOneCopyAtATimeWhatIsDrawnBeforeItComingAndGoing) {
    TexturePtr picture = Filled(64, 64, kBlue);
    picture->name = "zooming";
    Get("Left")->texture = Filled(4, 4, kGreen);  // drawn before Right, scaled: a copy of its own
    Get("Right")->texture = picture;
    GameObject* counterObject = GameObject::Create("Counter");
    auto* counter = counterObject->AddComponent<CopyCounter>();
    GameObject* before = GameObject::Find("Left");
    for (int frame = 0; frame < 6; ++frame) {
        before->SetActive(frame % 2 == 0);
        Get("Right")->transform().sizeDelta = glm::vec2(200.0f + 20.0f * frame);
        Engine::RequestRender();
        Engine::RunFrame();
    }
    ASSERT_EQ(counter->seen.size(), 6u);
    for (std::size_t frame = 0; frame < counter->seen.size(); ++frame)
        EXPECT_EQ(counter->seen[frame], 1) << "frame " << frame;
    EXPECT_TRUE(Near(At(740, 960), kBlue)) << Describe(At(740, 960));
}

}  // namespace
