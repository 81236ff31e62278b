#pragma once
// Glints on glitter: a few small sparkle points that twinkle over the glittered parts of a
// nail, drawn over the nail's picture and never into it. The nail scene, the hand and the
// showcase each put one over every nail they show.
//
// Rules:
// - The component sits on a rectangle laid exactly over the nail's picture (`nail`, a raw
//   image of the canvas), above it and outside its shape mask; its glints are its children.
// - A canvas pixel is glittered when it is a pixel of one of the glitter tiles exactly as the
//   glitter brush lays it (tiled from the canvas's bottom-left corner), and so are the pixels
//   a glint's arm away along both axes and half that along the diagonals: a glint's centre
//   lies on glitter, and its arms and glow stay on it too. All of them lie wholly inside the
//   nail's shape (`shape`, when given): a nail painted under one shape and shown under a
//   narrower one keeps glitter outside it, which no glint may show on the skin.
// - Glitter too thin for a whole glint (a small brush's stroke, above all on the hand, where
//   a nail is small) takes thin glints: kThinScale of the size, with glitter all round their
//   centre out to kThinCore of their arm's reach (the glow) and their arms' whole reach
//   inside the nail's shape, so that their rays may cross the glitter's edge onto the nail's
//   paint but never onto the skin.
// - The glittered points are found again when the nail's picture changes (its texture or
//   its version) or its shape, at most every kRescanSeconds; a glint whose point is no longer glittered
//   goes out at once. Without glitter no glint shows.
// - Each glint twinkles once (grows and brightens, then shrinks and fades, over 0.6 to 1.1
//   s), rests a moment and comes back on another glittered point. The points and the times
//   come from a generator of the component's own, so the game's random draws are untouched.
// - Reading the nail's pixels is all it does with them: the canvas bytes never change.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RawImage.h"
#include "platform/Texture2D.h"

namespace lacquerly {

using GlitterTiles = std::shared_ptr<const std::vector<platform::TexturePtr>>;

class GlitterGlints : public platform::Component {
public:
    static constexpr float kRescanSeconds = 0.25f;
    static constexpr int kScanStep = 3;  // canvas pixels between the points looked at
    static constexpr float kThinScale = 0.75f;
    static constexpr float kThinCore = 0.3f;

    // --- Fields set in the scene
    platform::Ref<platform::RawImage> nail;  // the nail's picture, whose pixels are read
    platform::Ref<platform::Image> shape;    // the nail-shape picture over it (its alpha), or none
    GlitterTiles glitters;                   // the glitter tiles, as the brush reads them
    platform::SpritePtr glintSprite;         // nails/glint.svg
    int glintCount = 4;
    float glintSize = 40.0f;  // the side of a glint at its brightest, in this rectangle's units

    // The tiles of the catalogue's glittery polishes, read as the brush reads them (an empty
    // list, logged, when the group is missing).
    static GlitterTiles LoadGlitterTiles();

    // --- Queries (tests and the scenes' checks)
    // The canvas points of `canvas` (w x h, RGBA, bottom row first) that count as glittered
    // for `tiles`, on a grid of `step` pixels; with `shape` (the same size, RGBA), only
    // where it is opaque, out to shapeReach (-1: reach) around them.
    static std::vector<glm::ivec2> GlitteredPoints(const std::vector<std::uint8_t>& canvas, int width, int height,
                                                   const std::vector<platform::TexturePtr>& tiles, int step, int reach,
                                                   const std::vector<std::uint8_t>* shape = nullptr, int shapeReach = -1);
    // The glints showing now: their canvas points (nothing for a glint that is out).
    std::vector<glm::ivec2> ShownPoints() const;
    const std::vector<glm::ivec2>& glitteredPoints() const { return points_; }
    // The points only thin glints take.
    const std::vector<glm::ivec2>& thinPoints() const { return thinPoints_; }
    // The glint images, created at the first update.
    const std::vector<platform::Ref<platform::Image>>& glints() const { return images_; }

    void Update() override;

private:
    struct Glint {
        glm::ivec2 point{0};
        float start = 0.0f;  // seconds on this component's clock
        float life = 0.0f;
        bool placed = false;
        bool thin = false;
    };

    void CreateGlints();
    void RescanIfChanged();
    void Twinkle(std::size_t i);
    glm::vec2 LocalOf(glm::ivec2 canvasPoint) const;
    // Canvas pixels from a glint's centre to the tip of an arm, at its brightest.
    int ReachInPixels() const;

    std::vector<platform::Ref<platform::Image>> images_;
    std::vector<Glint> state_;
    std::vector<glm::ivec2> points_, thinPoints_;
    std::vector<std::uint8_t> glittered_;  // by canvas pixel: 1 when points_ holds it, 2 for thinPoints_
    int width_ = 0, height_ = 0;
    platform::TexturePtr scannedTexture_;
    platform::SpritePtr scannedShape_;
    std::uint64_t scannedVersion_ = 0;
    float lastScan_ = -1e9f;
    float clock_ = 0.0f;
    std::mt19937 random_{20261224u};
};

}  // namespace lacquerly
