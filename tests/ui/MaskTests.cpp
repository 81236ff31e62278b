// Masks: children clipped to the mask's picture, by a clip rectangle or a CPU composite.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/PictureDecoding.h"
#include "platform/RawImage.h"
#include "platform/RenderContext.h"
#include "platform/Renderer.h"
#include "platform/Text.h"
#include "ui/UiTestSupport.h"

namespace {

using platform::Color32;
using platform::GameObject;
using uitest::kBackground;
using uitest::kBlue;
using uitest::kRed;
using MaskTest = uitest::UiTest;

// A 64 x 64 mask picture: transparent on its left half, opaque on its right half.
platform::SpritePtr RightHalfMask() {
    constexpr Color32 clear{255, 255, 255, 0};
    return platform::Sprite::Create(uitest::QuadrantTexture(64, clear, uitest::kWhite, clear, uitest::kWhite));
}

struct MaskedScene {
    GameObject* mask;
    GameObject* child;
    platform::RawImage* childImage;
};

// A 200 x 200 mask at the origin over a 300 x 300 red raw image.
MaskedScene BuildMasked(platform::SpritePtr maskPicture, bool showMaskGraphic) {
    MaskedScene s;
    s.mask = platform::Canvas::CreateRect("NailShape", nullptr, {200.0f, 200.0f});
    s.mask->AddComponent<platform::Image>()->sprite = std::move(maskPicture);
    s.mask->AddComponent<platform::Mask>()->showMaskGraphic = showMaskGraphic;
    s.child = platform::Canvas::CreateRect("NailTexture", s.mask, {300.0f, 300.0f});
    s.childImage = s.child->AddComponent<platform::RawImage>();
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
    auto* mask = s.mask->GetComponent<platform::Mask>();
    // The mask's alpha at known points of its frame: none on the left, full on the right,
    // interpolated across the seam in the middle.
    EXPECT_FLOAT_EQ(mask->AlphaAt({-60.0f, 0.0f, 0.0f}), 0.0f);
    EXPECT_FLOAT_EQ(mask->AlphaAt({60.0f, 0.0f, 0.0f}), 1.0f);
    EXPECT_NEAR(mask->AlphaAt({0.0f, 0.0f, 0.0f}), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(mask->AlphaAt({150.0f, 0.0f, 0.0f}), 0.0f) << "outside the rectangle nothing shows";

    Redraw();
    EXPECT_TRUE(uitest::Near(PixelAt({240, 480}), kBackground))
        << "the transparent half hides the child: " << uitest::Describe(PixelAt({240, 480}));
    EXPECT_TRUE(uitest::Near(PixelAt({300, 480}), kRed))
        << "the opaque half shows it: " << uitest::Describe(PixelAt({300, 480}));
    EXPECT_TRUE(uitest::Near(PixelAt({330, 480}), kBackground)) << "past the mask nothing shows";
}

TEST_F(MaskTest, AShownMaskPictureDrawsUnderTheChild) {
    MaskedScene s = BuildMasked(RightHalfMask(), true);
    s.childImage->color = {1.0f, 1.0f, 1.0f, 0.0f};  // the child invisible: only the mask shows
    s.mask->GetComponent<platform::Image>()->color = {0.0f, 0.0f, 1.0f, 1.0f};
    Redraw();
    EXPECT_TRUE(uitest::Near(PixelAt({300, 480}), kBlue)) << uitest::Describe(PixelAt({300, 480}));
    s.mask->GetComponent<platform::Mask>()->showMaskGraphic = false;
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
    EXPECT_TRUE(uitest::Near(PixelAt({260, 480}), kBackground))
        << "world x -20: " << uitest::Describe(PixelAt({260, 480}));
    EXPECT_TRUE(uitest::Near(PixelAt({280, 480}), kBlue)) << "world x 20: " << uitest::Describe(PixelAt({280, 480}));
}

// A deferred copy of `loaded`'s pixels whose decoder waits (a second at most) for `release`,
// noting whether it ran on the main thread.
struct SlowDecoding {
    std::atomic<bool> release{false};
    std::atomic<bool> onMainThread{false};
    std::thread::id mainThread = std::this_thread::get_id();
    platform::TexturePtr Of(const platform::TexturePtr& loaded) {
        return platform::Texture2D::Deferred(loaded->width(), loaded->height(), [this, pixels = loaded->RawData()] {
            if (std::this_thread::get_id() == mainThread) onMainThread = true;
            for (int i = 0; i < 1000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return pixels;
        });
    }
};

TEST_F(MaskTest, AMaskedPictureDecodedOnAWorkerShowsAsOneLoadedAtOnce) {
    // A frame drawn as a window draws it (not captured, so nothing is waited for).
    auto drawn = [] {
        platform::Engine::RequestRender();
        platform::Engine::RunFrame();
        return platform::Engine::backend()->ReadPixels();
    };
    // The first masked copy is made on a worker too: frames until it is there.
    auto whole = [&drawn] {
        platform::TexturePtr frame = drawn();
        for (int i = 0; i < 2000 && !platform::Engine::renderer().lastFrameComplete(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frame = drawn();
        }
        return frame;
    };
    MaskedScene atOnce = BuildMasked(RightHalfMask(), false);
    const platform::TexturePtr loadedMask = atOnce.mask->GetComponent<platform::Image>()->sprite->texture;
    const platform::TexturePtr loadedChild = atOnce.childImage->texture;
    const platform::TexturePtr expected = whole();
    ASSERT_TRUE(uitest::Near(expected->GetPixel(300, 480), kRed));
    GameObject::Destroy(atOnce.mask);
    drawn();

    // The same pictures, decoded on a worker when first drawn.
    SlowDecoding slow;
    MaskedScene decoded = BuildMasked(platform::Sprite::Create(slow.Of(loadedMask)), false);
    decoded.childImage->texture = slow.Of(loadedChild);
    EXPECT_TRUE(uitest::Near(drawn()->GetPixel(300, 480), kBackground)) << "the frame waited for the pixels";
    EXPECT_FALSE(platform::Engine::renderer().lastFrameComplete());
    slow.release = true;
    for (int i = 0; i < 2000 && platform::PictureDecoding::pending() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const platform::TexturePtr frame = whole();
    EXPECT_TRUE(platform::Engine::renderer().lastFrameComplete());
    EXPECT_EQ(frame->RawData(), expected->RawData()) << "not the frame of the pictures loaded at once";
    EXPECT_FALSE(slow.onMainThread) << "pixels were decoded on the main thread";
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
    GameObject* grandchild = platform::Canvas::CreateRect("Sticker", s.child, {50.0f, 50.0f});
    grandchild->AddComponent<platform::Image>();
    EXPECT_EQ(platform::Mask::Above(*grandchild), s.mask->GetComponent<platform::Mask>());
    EXPECT_EQ(platform::Mask::Above(*s.mask), nullptr) << "a mask does not mask its own picture";
    s.mask->GetComponent<platform::Mask>()->SetEnabled(false);
    EXPECT_EQ(platform::Mask::Above(*grandchild), nullptr) << "a disabled mask masks nothing";
}

// --- Masking again only what changed ---------------------------------------------------------

// A mask picture whose alpha falls off softly from its centre, so that every copy pixel
// carries its own multiply.
platform::SpritePtr SoftDiscMask() {
    auto t = std::make_shared<platform::Texture2D>(96, 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            const float d = std::hypot(x - 47.5f, y - 47.5f);
            t->SetPixel(x, y,
                        Color32{255, 255, 255,
                                static_cast<std::uint8_t>(std::clamp(255.0f * (48.0f - d) / 20.0f, 0.0f, 255.0f))});
        }
    t->Apply();
    return platform::Sprite::Create(t);
}

// Paints a disc of `colour` into the texture and names its rectangle, as a dab does.
void PaintDisc(platform::Texture2D& t, int cx, int cy, int r, Color32 colour) {
    for (int y = std::max(cy - r, 0); y <= std::min(cy + r, t.height() - 1); ++y)
        for (int x = std::max(cx - r, 0); x <= std::min(cx + r, t.width() - 1); ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) t.SetPixel(x, y, colour);
    t.ApplyRect({cx - r, cy - r, 2 * r + 1, 2 * r + 1});
}

struct PartCase {
    const char* name;
    platform::Rect uvRect;
    glm::vec2 childSize;
    float childTurn;  // degrees
};

// A 150 x 200 canvas whose pixel (x, y) is `colourAt(x, y)`, applied.
template <class ColourAt>
platform::TexturePtr Canvas150x200(ColourAt colourAt) {
    auto canvas = std::make_shared<platform::Texture2D>(150, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 150; ++x) canvas->SetPixel(x, y, colourAt(x, y));
    canvas->Apply();
    return canvas;
}

void PrintTo(const PartCase& k, std::ostream* os) { *os << k.name; }

class MaskedPart : public MaskTest, public ::testing::WithParamInterface<PartCase> {};

// After each stroke of a series, the copy masked again only where the canvas changed is the
// copy masked whole, pixel for pixel: strokes one at a time, several between two frames,
// more than the canvas remembers, and a whole-canvas change among them.
TEST_P(MaskedPart, EqualsTheWholeCopyMaskedAgain) {
    const PartCase& k = GetParam();
    MaskedScene s = BuildMasked(SoftDiscMask(), false);
    s.child->transform().localRotation = uitest::TurnZ(k.childTurn);
    s.childImage->uvRect = k.uvRect;
    auto canvas = Canvas150x200([](int x, int y) {
        return Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90,
                       static_cast<std::uint8_t>(150 + x % 100)};
    });
    s.childImage->texture = canvas;
    const auto* mask = s.mask->GetComponent<platform::Mask>();
    platform::MaskedPictureCache kept;
    auto picture = [&] { return *s.childImage->CurrentPicture(); };
    const platform::TexturePtr first = kept.Get(*mask, s.child->transform(), picture());
    const platform::PixelRect whole{0, 0, first->width(), first->height()};
    // Strokes per frame: dabs along a line, some frames with many (past what the canvas keeps).
    const int dabsPerFrame[] = {1, 1, 3, 1, 2, 0, 40, 1, 5, 1};
    int dab = 0;
    for (int frame = 0; frame < 10; ++frame) {
        for (int d = 0; d < dabsPerFrame[frame]; ++d, ++dab) {
            const Color32 colour{static_cast<std::uint8_t>(40 * dab), 200, static_cast<std::uint8_t>(255 - 9 * dab),
                                 static_cast<std::uint8_t>(100 + dab)};
            PaintDisc(*canvas, 10 + (dab * 37) % 140, 15 + (dab * 53) % 180, 3 + dab % 9, colour);
        }
        if (frame == 7) canvas->Apply();
        kept.Get(*mask, s.child->transform(), picture())->ClearPendingUpload();
        if (frame == 3) PaintDisc(*canvas, 75, 100, 6, kBlue);
        const platform::TexturePtr part = kept.Get(*mask, s.child->transform(), picture());
        platform::MaskedPictureCache fresh;
        const platform::TexturePtr full = fresh.Get(*mask, s.child->transform(), picture());
        ASSERT_EQ(part->width(), full->width());
        ASSERT_EQ(part->height(), full->height());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < full->RawData().size(); ++i) differing += part->RawData()[i] != full->RawData()[i];
        ASSERT_EQ(differing, 0u) << k.name << ", frame " << frame;
        if (frame == 3) {
            // One dab since the last upload: only its part of the copy is uploaded again.
            const platform::PixelRect upload = part->PendingUpload();
            EXPECT_FALSE(upload.Empty()) << k.name;
            EXPECT_LT(static_cast<long>(upload.width) * upload.height, static_cast<long>(whole.width) * whole.height / 20)
                << k.name << ": a dab's worth, not the whole copy";
        }
    }
}

// The first copy, made on a picture worker, is the copy made at once, pixel for pixel; none
// shows until the job has run; a dab painted afterwards is masked in its part as over a copy
// made at once; and a graphic that moves before its copy is there gets it at once, made where
// it is now.
TEST_P(MaskedPart, AFirstCopyMadeOnAWorkerIsTheCopyMadeAtOnce) {
    const PartCase& k = GetParam();
    MaskedScene s = BuildMasked(SoftDiscMask(), false);
    s.child->transform().localRotation = uitest::TurnZ(k.childTurn);
    s.childImage->uvRect = k.uvRect;
    auto canvas = Canvas150x200([](int x, int y) {
        return Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(3 * x + y),
                       static_cast<std::uint8_t>(120 + x % 130)};
    });
    s.childImage->texture = canvas;
    const auto* mask = s.mask->GetComponent<platform::Mask>();
    auto picture = [&] { return *s.childImage->CurrentPicture(); };
    bool jobMayRun = false;
    int jobsAsked = 0;
    auto workDone = [&](platform::PictureDecoding::Job& job) {
        ++jobsAsked;
        if (!jobMayRun) return false;
        platform::PictureDecoding::Wait(job);
        return true;
    };
    auto atOnce = [&] {
        platform::MaskedPictureCache fresh;
        return fresh.Get(*mask, s.child->transform(), picture());
    };

    platform::MaskedPictureCache later;
    EXPECT_EQ(later.Get(*mask, s.child->transform(), picture(), {}, workDone), nullptr) << k.name;
    EXPECT_EQ(later.Get(*mask, s.child->transform(), picture(), {}, workDone), nullptr) << k.name << ": still running";
    jobMayRun = true;
    const platform::TexturePtr made = later.Get(*mask, s.child->transform(), picture(), {}, workDone);
    ASSERT_TRUE(made) << k.name;
    EXPECT_EQ(made->RawData(), atOnce()->RawData()) << k.name;

    PaintDisc(*canvas, 60, 90, 7, kBlue);
    const int asked = jobsAsked;
    const platform::TexturePtr painted = later.Get(*mask, s.child->transform(), picture(), {}, workDone);
    EXPECT_EQ(jobsAsked, asked) << k.name << ": later copies are made at once";
    EXPECT_EQ(painted->RawData(), atOnce()->RawData()) << k.name << ", after a dab";

    jobMayRun = false;
    platform::MaskedPictureCache moving;
    EXPECT_EQ(moving.Get(*mask, s.child->transform(), picture(), {}, workDone), nullptr) << k.name;
    s.child->transform().localPosition += glm::vec3(12.0f, -7.0f, 0.0f);
    const platform::TexturePtr moved = moving.Get(*mask, s.child->transform(), picture(), {}, workDone);
    ASSERT_TRUE(moved) << k.name << ": made at once where it is now";
    EXPECT_EQ(moved->RawData(), atOnce()->RawData()) << k.name << ", moved";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaskedPart,
    ::testing::Values(PartCase{"the whole canvas", {0.0f, 0.0f, 1.0f, 1.0f}, {300.0f, 300.0f}, 0.0f},
                      PartCase{"a part of it", {0.2f, 0.1f, 0.5f, 0.7f}, {300.0f, 300.0f}, 0.0f},
                      PartCase{"mirrored", {1.0f, 0.0f, -1.0f, 1.0f}, {300.0f, 300.0f}, 0.0f},
                      PartCase{"turned under the mask", {0.0f, 0.0f, 1.0f, 1.0f}, {300.0f, 300.0f}, 30.0f}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace

namespace {

// The mask's alpha over a picture that only ever changes whole is not kept beside its copy
// (a showcase holds a score of masked pictures); over a canvas painted a dab at a time it is
// kept, so that each dab multiplies only its own part, and the copy is still the whole copy
// masked again.
TEST_F(MaskTest, TheMasksAlphaIsKeptOnlyOverAPicturePaintedInPart) {
    MaskedScene s = BuildMasked(SoftDiscMask(), false);
    auto canvas = Canvas150x200([](int x, int y) {
        return Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, 200};
    });
    s.childImage->texture = canvas;
    const auto* mask = s.mask->GetComponent<platform::Mask>();
    auto picture = [&] { return *s.childImage->CurrentPicture(); };
    platform::MaskedPictureCache kept;
    const platform::TexturePtr copy = kept.Get(*mask, s.child->transform(), picture());
    const std::size_t copyBytes = copy->RawData().size();
    EXPECT_EQ(kept.heldBytes(), copyBytes) << "the copy alone";

    canvas->Apply();  // changed whole: masked whole again, still without the alpha
    kept.Get(*mask, s.child->transform(), picture());
    EXPECT_EQ(kept.heldBytes(), copyBytes);

    PaintDisc(*canvas, 40, 60, 8, kBlue);
    const platform::TexturePtr painted = kept.Get(*mask, s.child->transform(), picture());
    EXPECT_GT(kept.heldBytes(), copyBytes) << "painted in part: the alpha stays for the next dab";
    PaintDisc(*canvas, 90, 120, 5, kRed);
    const platform::TexturePtr again = kept.Get(*mask, s.child->transform(), picture());
    platform::MaskedPictureCache fresh;
    const platform::TexturePtr full = fresh.Get(*mask, s.child->transform(), picture());
    EXPECT_EQ(again->RawData(), full->RawData());
}

}  // namespace

namespace {

// A masked scene over a 150 x 200 canvas of distinct pixels, and its copy uploaded as the
// renderer uploads it for drawing.
struct UploadedCopy {
    MaskedScene scene;
    platform::TexturePtr canvas;
    platform::MaskedPictureCache cache;
    platform::TextureCache uploads;

    UploadedCopy()
        : scene(BuildMasked(SoftDiscMask(), false)), canvas(Canvas150x200([](int x, int y) {
              return Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                             static_cast<std::uint8_t>(5 * x + y), static_cast<std::uint8_t>(110 + x % 140)};
          })) {
        scene.childImage->texture = canvas;
        scene.child->transform().localRotation = uitest::TurnZ(20.0f);
    }
    const platform::Mask& mask() const { return *scene.mask->GetComponent<platform::Mask>(); }
    platform::TexturePtr Get() {
        return cache.Get(mask(), scene.child->transform(), *scene.childImage->CurrentPicture());
    }
    platform::TexturePtr Upload() {
        platform::TexturePtr copy = Get();
        EXPECT_NE(uploads.Get(platform::Engine::backend()->renderer(), copy), nullptr);
        return copy;
    }
    // The copy a cache that never dropped anything makes now.
    std::vector<std::uint8_t> MadeAtOnce() {
        platform::MaskedPictureCache fresh;
        return fresh.Get(mask(), scene.child->transform(), *scene.childImage->CurrentPicture())->RawData();
    }
};

// Over a picture that only ever changes whole, the copy's main-memory pixels go once the
// renderer has uploaded them (a showcase holds a score of masked pictures); over a canvas
// painted a dab at a time they stay, for the next dab's part.
TEST_F(MaskTest, AMaskedCopysPixelsGoOnceUploadedUnlessItsPictureIsPaintedInPart) {
    struct Case {
        const char* name;
        bool paintedInPart;
    };
    for (const Case& k : {Case{"changed whole only", false}, Case{"painted in part", true}}) {
        UploadedCopy u;
        u.Upload();
        if (k.paintedInPart) PaintDisc(*u.canvas, 50, 70, 6, kBlue);
        if (!k.paintedInPart) u.canvas->Apply();  // changed whole: masked whole again
        const platform::TexturePtr copy = u.Upload();
        const std::size_t copyBytes = static_cast<std::size_t>(copy->width()) * copy->height() * 4;
        if (k.paintedInPart) {
            EXPECT_TRUE(copy->hasPixels()) << k.name;
            EXPECT_EQ(copy->ByteSize(), copyBytes) << k.name;
            EXPECT_GT(u.cache.heldBytes(), copyBytes) << k.name << ": the copy and the mask's alpha";
        } else {
            EXPECT_FALSE(copy->hasPixels()) << k.name;
            EXPECT_EQ(copy->ByteSize(), 0u) << k.name;
            EXPECT_EQ(u.cache.heldBytes(), 0u) << k.name;
        }
    }
}

// A copy whose pixels went is made again, whole, as it is made at once: when it is read, and
// when it is made anew after a move, a change of the mask's picture or a dab.
TEST_F(MaskTest, ACopyWhosePixelsWentIsMadeAgainAsAtOnce) {
    struct Case {
        const char* name;
        std::function<void(UploadedCopy&)> change;
    };
    const Case cases[] = {
        {"read as it is", [](UploadedCopy&) {}},
        {"moved", [](UploadedCopy& u) { u.scene.child->transform().localPosition += glm::vec3(9.0f, -14.0f, 0.0f); }},
        {"the mask's picture changed",
         [](UploadedCopy& u) {
             const platform::TexturePtr& shape = u.scene.mask->GetComponent<platform::Image>()->sprite->texture;
             for (int x = 0; x < 96; ++x) shape->SetPixel(x, 40, Color32{255, 255, 255, 255});
             shape->Apply();
         }},
        {"a dab painted", [](UploadedCopy& u) { PaintDisc(*u.canvas, 80, 110, 7, kRed); }},
    };
    for (const Case& k : cases) {
        UploadedCopy u;
        const platform::TexturePtr first = u.Upload();
        ASSERT_FALSE(first->hasPixels()) << k.name;
        k.change(u);
        const platform::TexturePtr now = u.Get();
        EXPECT_EQ(now->RawData(), u.MadeAtOnce()) << k.name;
    }
}

// A picture captured at another size than the screen's (the saved picture) shows the masked
// graphics whose pixels went after they were uploaded, and whose copies on the GPU went unused.
TEST_F(MaskTest, ACapturedPictureShowsMaskedCopiesWhosePixelsWent) {
    BuildMasked(RightHalfMask(), false);
    for (std::uint64_t i = 0; i <= 2 * platform::TextureCache::kIdleFrames; ++i) Redraw();
    EXPECT_TRUE(uitest::Near(PixelAt({300, 480}), kRed)) << uitest::Describe(PixelAt({300, 480}));
    const platform::TexturePtr picture = platform::Engine::CapturePicture(2 * uitest::kSurfaceWidth);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), 2 * uitest::kSurfaceWidth);
    EXPECT_TRUE(uitest::Near(picture->GetPixel(600, 960), kRed))
        << "the opaque half shows the child: " << uitest::Describe(picture->GetPixel(600, 960));
    EXPECT_TRUE(uitest::Near(picture->GetPixel(480, 960), kBackground))
        << "the transparent half hides it: " << uitest::Describe(picture->GetPixel(480, 960));
}

}  // namespace
