/*
 * Finds the places on a nail's canvas where glitter lies and lets a few small images twinkle over
 * them. Update advances the component's clock, rescans the canvas when it has changed, then takes
 * each glint one step through resting, being placed and twinkling. A scan fills one list of points
 * for whole glints and one for thin ones, plus a map by pixel that shows whether a running glint
 * may stay where it is. images_ and state_ run in parallel, so index i means the same glint in
 * both. The scan comes before the twinkles because they draw points from its lists and use its
 * canvas size.
 */
#include "nail_editor/GlitterGlints.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "design/ContentDataAsset.h"
#include "nail_editor/paint/PaintUtils.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace lacquerly {
namespace {

constexpr float kShortestLife = 0.6f, kLongestLife = 1.1f;
constexpr float kShortestRest = 0.1f, kLongestRest = 0.6f;
constexpr float kFirstRest = 1.0f;       // the glints start spread over the first second
constexpr float kSmallestShown = 0.35f;  // of glintSize, as a twinkle begins and ends

// Four bytes a pixel, rows packed without gaps. Nothing is checked here: the caller keeps x and y
// inside the picture. The casts come before the multiplication so that a large picture does not
// overflow int.
const std::uint8_t* PixelAt(const std::vector<std::uint8_t>& bytes, int width, int x, int y) {
    return bytes.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}

// A glitter tile's pixels, looked up once a scan instead of at every canvas point.
struct TilePixels {
    // Borrowed from the tile's texture, so it holds only while that texture lives and keeps its
    // bytes where they are.
    const std::uint8_t* bytes = nullptr;
    int width = 0, height = 0;
};

// Whether canvas pixel (x, y) is exactly what the glitter brush lays there from `tile`.
bool LaidFrom(const std::vector<std::uint8_t>& canvas, int width, int x, int y, const TilePixels& tile) {
    // The tile repeats from the canvas's first pixel: with a tile 64 pixels wide, canvas column
    // 130 is compared with tile column 130 % 64 = 2.
    const std::uint8_t* t =
        tile.bytes + (static_cast<std::size_t>(y % tile.height) * static_cast<std::size_t>(tile.width) +
                      static_cast<std::size_t>(x % tile.width)) *
                         4;
    // The brush leaves the canvas alone under a tile pixel this transparent.
    return t[3] > 100 && std::memcmp(PixelAt(canvas, width, x, y), t, 4) == 0;
}

// Both ends can come up: the draw is 0 to 99999 and is divided by 99999. For 0.6 to 1.1, a draw of
// 0 gives 0.6 and one of 99999 gives 1.1.
float Between(std::mt19937& random, float low, float high) {
    return low + (high - low) * static_cast<float>(random() % 100000u) / 99999.0f;
}

}  // namespace

std::vector<glm::ivec2> GlitterGlints::GlitteredPoints(const std::vector<std::uint8_t>& canvas, int width, int height,
                                                       const std::vector<platform::TexturePtr>& tiles, int step,
                                                       int reachPixels, const std::vector<std::uint8_t>* shape,
                                                       int shapeReach) {
    std::vector<glm::ivec2> found;
    if (width <= 0 || height <= 0 || canvas.size() < static_cast<std::size_t>(width) * height * 4 || step <= 0)
        return found;
    // Four probes at the full reach on the axes and four at half of it on the diagonals: a reach
    // of 16 looks at (16, 0) and (8, 8). A reach of 0 puts them all on the centre pixel.
    const int r = std::max(reachPixels, 0), d = r / 2;
    const glm::ivec2 around[] = {{r, 0}, {-r, 0}, {0, r}, {0, -r}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    // Never less than r, because the scan's margin is sr: that margin keeps the probes of both
    // rings inside the canvas, which the pixel reads rely on.
    const int sr = std::max(shapeReach < 0 ? r : shapeReach, r), sd = sr / 2;
    const glm::ivec2 aroundShape[] = {{sr, 0}, {-sr, 0}, {0, sr}, {0, -sr}, {sd, sd}, {-sd, sd}, {sd, -sd}, {-sd, -sd}};
    // An outline with fewer bytes than the canvas would be read past its end, so it is dropped and
    // the glitter alone decides.
    if (shape && shape->size() < canvas.size()) shape = nullptr;
    // Only full opacity counts as nail; a half-transparent pixel on the outline's soft edge is
    // already outside.
    auto onNail = [&](int x, int y) { return !shape || PixelAt(*shape, width, x, y)[3] == 255; };
    std::vector<TilePixels> usable;
    for (const platform::TexturePtr& tile : tiles) {
        if (!tile || tile->width() <= 0 || tile->height() <= 0) continue;
        const std::vector<std::uint8_t>& bytes = std::as_const(*tile).RawData();
        // A tile with fewer than four bytes a pixel is left out, since LaidFrom indexes it by its
        // width and height alone.
        if (bytes.size() < static_cast<std::size_t>(tile->width()) * tile->height() * 4) continue;
        usable.push_back({bytes.data(), tile->width(), tile->height()});
    }
    // With a width of 512, sr 16 and step 3, x runs 16, 19, ... 493. A canvas no larger than twice
    // the margin gives no points.
    for (int y = sr; y < height - sr; y += step)
        for (int x = sr; x < width - sr; x += step)
            for (const TilePixels& tile : usable) {
                if (!LaidFrom(canvas, width, x, y, tile)) continue;
                bool all = onNail(x, y);
                // The neighbours must match the same tile as the centre, so a point on the border
                // between two glitters does not pass.
                for (glm::ivec2 o : around)
                    all = all && LaidFrom(canvas, width, x + o.x, y + o.y, tile) && onNail(x + o.x, y + o.y);
                for (glm::ivec2 o : aroundShape) all = all && onNail(x + o.x, y + o.y);
                if (all) found.push_back({x, y});
                // The first tile that matches the centre settles the point, whether it passed or
                // not, so a point is not listed twice when two tiles share a pixel.
                break;
            }
    return found;
}

std::vector<glm::ivec2> GlitterGlints::ShownPoints() const {
    std::vector<glm::ivec2> shown;
    for (std::size_t i = 0; i < images_.size() && i < state_.size(); ++i)
        if (images_[i] && images_[i]->gameObject().activeSelf()) shown.push_back(state_[i].point);
    return shown;
}

void GlitterGlints::Update() {
    if (images_.empty()) CreateGlints();
    clock_ += platform::Time::deltaTime();
    RescanIfChanged();
    for (std::size_t i = 0; i < images_.size(); ++i) Twinkle(i);
}

void GlitterGlints::CreateGlints() {
    for (int i = 0; i < glintCount; ++i) {
        platform::GameObject* o = platform::GameObject::Create("Glint" + std::to_string(i), &gameObject());
        o->transform().isRect = true;
        o->transform().sizeDelta = glm::vec2(glintSize);
        auto* image = o->AddComponent<platform::Image>();
        image->sprite = glintSprite;
        image->raycastTarget = false;  // a glint never takes a touch meant for the nail
        o->SetActive(false);
        images_.emplace_back(image);
        Glint g;
        g.start = Between(random_, 0.0f, kFirstRest);
        state_.push_back(g);
    }
}

// Brings the point lists and the map up to date with the nail's picture, then puts out the glints
// that no longer stand on fitting glitter.
void GlitterGlints::RescanIfChanged() {
    const platform::TexturePtr texture = nail ? nail->texture : nullptr;
    const platform::SpritePtr shapeSprite = shape ? shape->sprite : nullptr;
    const bool changed = texture != scannedTexture_ || shapeSprite != scannedShape_ ||
                         (texture && texture->version() != scannedVersion_);
    if (!changed) return;
    // Only a new version of the same picture waits; another texture or shape is scanned at once.
    // The scanned version is not updated on this return, so the change stays pending and a later
    // Update picks it up.
    if (texture == scannedTexture_ && shapeSprite == scannedShape_ && clock_ - lastScan_ < kRescanSeconds) return;
    scannedTexture_ = texture;
    scannedShape_ = shapeSprite;
    scannedVersion_ = texture ? texture->version() : 0;
    lastScan_ = clock_;
    points_.clear();
    thinPoints_.clear();
    // Set before the scan because ReachInPixels divides by the width. Without a texture both are
    // 0, the map is empty and every placed glint goes out below.
    width_ = texture ? texture->width() : 0;
    height_ = texture ? texture->height() : 0;
    if (texture && glitters) {
        // The shape picture is the canvas's own size; another size cannot be laid over it
        // pixel for pixel, and then the glitter alone decides.
        const platform::Texture2D* outline = shapeSprite ? shapeSprite->texture.get() : nullptr;
        const bool fits = outline && outline->width() == width_ && outline->height() == height_ &&
                          outline->format() == platform::TextureFormat::RGBA32;
        const int reach = ReachInPixels();
        const std::vector<std::uint8_t>* outlineBytes = fits ? &outline->RawData() : nullptr;
        points_ = GlitteredPoints(texture->RawData(), width_, height_, *glitters, kScanStep, reach, outlineBytes);
        // A reach of 21 pixels gives a thin reach of ceil(15.75) = 16 and a core of ceil(4.8) = 5:
        // glitter is needed out to 5 pixels, the nail's shape out to 16.
        const int thinReach = static_cast<int>(std::ceil(static_cast<float>(reach) * kThinScale));
        const int core = static_cast<int>(std::ceil(static_cast<float>(thinReach) * kThinCore));
        thinPoints_ =
            GlitteredPoints(texture->RawData(), width_, height_, *glitters, kScanStep, core, outlineBytes, thinReach);
    }
    glittered_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    for (glm::ivec2 p : points_) glittered_[static_cast<std::size_t>(p.y) * width_ + p.x] = 1;
    // A point a whole glint takes is no thin one.
    std::erase_if(thinPoints_,
                  [&](glm::ivec2 p) { return glittered_[static_cast<std::size_t>(p.y) * width_ + p.x] != 0; });
    // Runs after the erase, so a 2 never replaces a 1.
    for (glm::ivec2 p : thinPoints_) glittered_[static_cast<std::size_t>(p.y) * width_ + p.x] = 2;
    // A glint on a point painted over goes out now, not at the end of its twinkle, and so does
    // a whole one whose glitter is now too thin for it.
    for (Glint& g : state_) {
        // The point may come from an earlier, larger canvas, so it is checked before it indexes
        // the map.
        const bool inside = g.point.x >= 0 && g.point.y >= 0 && g.point.x < width_ && g.point.y < height_;
        const std::uint8_t kind = inside ? glittered_[static_cast<std::size_t>(g.point.y) * width_ + g.point.x] : 0;
        // A thin glint may stay on either kind of point, a whole one only on kind 1.
        if (g.placed && (g.thin ? kind == 0 : kind != 1)) {
            g.placed = false;
            g.start = clock_ + Between(random_, kShortestRest, kLongestRest);
        }
    }
}

// One glint's step for this frame. While it is not placed, start is the time its rest ends; once
// placed, the same value is the beginning of its twinkle.
void GlitterGlints::Twinkle(std::size_t i) {
    Glint& g = state_[i];
    platform::Image* image = images_[i].get();
    if (!image) return;
    if (g.placed && clock_ >= g.start + g.life) {
        g.placed = false;
        g.start = clock_ + Between(random_, kShortestRest, kLongestRest);
    }
    const std::size_t anywhere = points_.size() + thinPoints_.size();
    // Without glitter the glint keeps waiting with an old start. If the wait outlasted the life
    // drawn here, k is past 1, the glint stays hidden, and the next Update gives it a fresh rest.
    if (!g.placed && clock_ >= g.start && anywhere > 0) {
        // One draw over both lists gives their points equal weight. With 5 whole and 3 thin
        // points, 4 is the last whole one and 6 is thinPoints_[1].
        const std::size_t at = random_() % anywhere;
        g.thin = at >= points_.size();
        g.point = g.thin ? thinPoints_[at - points_.size()] : points_[at];
        g.life = Between(random_, kShortestLife, kLongestLife);
        g.placed = true;
    }
    const float k = g.placed ? (clock_ - g.start) / g.life : -1.0f;
    if (k < 0.0f || k >= 1.0f) {
        if (image->gameObject().activeSelf()) image->gameObject().SetActive(false);
        return;
    }
    const float s = std::sin(glm::pi<float>() * k);
    platform::Transform& t = image->transform();
    t.localPosition = glm::vec3(LocalOf(g.point), 0.0f);
    // At glintSize 40 a whole glint grows from 14 to 40 and shrinks back; a thin one peaks at 30.
    t.sizeDelta = glm::vec2(glintSize * (g.thin ? kThinScale : 1.0f) * (kSmallestShown + (1.0f - kSmallestShown) * s));
    image->color = glm::vec4(1.0f, 1.0f, 1.0f, s);
    // Shown only after its place, size and colour are set, so it does not appear where it last
    // stood.
    if (!image->gameObject().activeSelf()) image->gameObject().SetActive(true);
}

int GlitterGlints::ReachInPixels() const {
    const float side = transform().size().x;
    // With glintSize 40, a canvas 512 pixels wide on a side of 256 units gives 16 units, or 32
    // pixels. Width alone sets the scale for both axes.
    if (side <= 0.0f || width_ <= 0) return 0;
    // The arms' last fifth is a hairline that fades out: it may reach past the glitter.
    return static_cast<int>(std::ceil(0.8f * glintSize / 2.0f * static_cast<float>(width_) / side));
}

GlitterTiles GlitterGlints::LoadGlitterTiles() {
    // The list exists even when the group is missing, so the caller gets an empty list and not a
    // null pointer.
    auto tiles = std::make_shared<std::vector<platform::TexturePtr>>();
    const ContentDataAssetPtr group = ContentDataAsset::Load("glitterynailpolish");
    if (!group) {
        platform::Log::Warning("GlitterGlints: no \"glitterynailpolish\" group; glitter will not glint");
        return tiles;
    }
    for (const platform::SpritePtr& item : group->content)
        if (platform::TexturePtr tile = PaintUtils::ConvertSpriteToTexture(item)) tiles->push_back(tile);
    return tiles;
}

glm::vec2 GlitterGlints::LocalOf(glm::ivec2 p) const {
    const platform::Transform& t = transform();
    const glm::vec2 size = t.size();
    if (width_ <= 0 || height_ <= 0) return glm::vec2(0.0f);
    // The half aims at the pixel's middle. Pixel 255 of 512 on a side of 256 units with its pivot
    // at 0.5 lands at -0.25.
    const glm::vec2 unit{(static_cast<float>(p.x) + 0.5f) / static_cast<float>(width_),
                         (static_cast<float>(p.y) + 0.5f) / static_cast<float>(height_)};
    return (unit - t.pivot) * size;
}

}  // namespace lacquerly
