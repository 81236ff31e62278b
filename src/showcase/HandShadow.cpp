/*
 * Software blending of the shadow picture. The bounds are worked out from the shape alone; then
 * each output pixel is mapped back through each step into the hand's and the sleeve's pixels,
 * sampled, tinted and laid over the sum so far. Sums stay premultiplied and return to straight
 * alpha only when written. Since size and position need no pixels, they are returned at once even
 * when the blending is left for a worker.
 */
#include "showcase/HandShadow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace lacquerly {
namespace {

// A picture's colour, premultiplied by its alpha, in 0..1, at a point of its own pixels
// (x right, y down, pixel centres at +0.5), sampled bilinearly; transparent outside it.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

// RGBA32 pixels, bottom row first.
struct Pixels {
    int width = 0, height = 0;
    const std::vector<std::uint8_t>* bytes = nullptr;
    // Widened before multiplying, so that a large picture does not overflow int. Sample indexes
    // without checking the buffer, so it relies on this having held.
    bool Whole() const { return bytes && bytes->size() == static_cast<std::size_t>(width) * height * 4; }
};

// Blends the four nearest pixels by distance: x = 1.0 lies between the centres 0.5 and 1.5 and
// takes half of each. Taps outside add nothing, so at x = 0 an opaque picture has alpha 0.5 and
// its border fades out.
Premultiplied Sample(const Pixels& picture, glm::vec2 at) {
    const int w = picture.width, h = picture.height;
    const std::vector<std::uint8_t>& pixels = *picture.bytes;
    const float fx = at.x - 0.5f, fy = at.y - 0.5f;
    // Floor, since a plain cast would round -0.5 to 0 and give the left and top borders wrong
    // weights.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    Premultiplied out;
    const std::array<std::array<float, 3>, 4> taps{
        {{0, 0, (1 - tx) * (1 - ty)}, {1, 0, tx * (1 - ty)}, {0, 1, (1 - tx) * ty}, {1, 1, tx * ty}}};
    for (const auto& tap : taps) {
        const int x = x0 + static_cast<int>(tap[0]), y = y0 + static_cast<int>(tap[1]);
        if (x < 0 || y < 0 || x >= w || y >= h || tap[2] == 0.0f) continue;
        // Rows are stored bottom row first.
        const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
        // Weighting colour by alpha keeps the hidden colour of fully transparent pixels out of the
        // edges.
        const float a = p[3] / 255.0f * tap[2];
        out.r += p[0] / 255.0f * a;
        out.g += p[1] / 255.0f * a;
        out.b += p[2] / 255.0f * a;
        out.a += a;
    }
    return out;
}

// Premultiplied, so what lies under is only scaled by what the top lets through: alpha 0.5 over
// 0.5 gives 0.75.
void Over(Premultiplied& under, const Premultiplied& top) {
    under.r = top.r + under.r * (1 - top.a);
    under.g = top.g + under.g * (1 - top.a);
    under.b = top.b + under.b * (1 - top.a);
    under.a = top.a + under.a * (1 - top.a);
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

// Where the steps' pictures lie and the shadow's size, without their pixels.
struct Placement {
    glm::vec2 lo{0.0f}, covered{0.0f};
    int width = 0, height = 0;
};

Placement Place(const HandShadowShape& shape) {
    const glm::vec2 sleeveOrigin = shape.sleeveCentre - shape.sleeveSize * 0.5f;
    // Starts inside out, so the first rectangle sets both corners.
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const HandShadowStep& step : shape.steps) {
        for (const auto& [origin, size] :
             {std::pair{glm::vec2(0.0f), shape.handSize}, std::pair{sleeveOrigin, shape.sleeveSize}}) {
            // With pivot x 50, offset 4, grow 1.5 and a hand 100 wide, the copy spans 54 - 75 =
            // -21 to 54 + 75 = 129.
            lo = glm::min(lo, shape.pivot + step.offset + (origin - shape.pivot) * step.grow);
            hi = glm::max(hi, shape.pivot + step.offset + (origin + size - shape.pivot) * step.grow);
        }
    }
    Placement place;
    place.lo = glm::floor(lo);
    hi = glm::ceil(hi);
    place.width = std::max(1, static_cast<int>(std::ceil((hi.x - place.lo.x) * shape.resolution)));
    place.height = std::max(1, static_cast<int>(std::ceil((hi.y - place.lo.y) * shape.resolution)));
    // Measured back from the rounded-up pixel count: a span of 151 at resolution 0.5 takes 76
    // pixels, which cover 152. Using 151 would squeeze the drawn shadow slightly.
    place.covered = {static_cast<float>(place.width) / shape.resolution,
                     static_cast<float>(place.height) / shape.resolution};
    return place;
}

std::vector<std::uint8_t> Compose(const HandShadowShape& shape, const Placement& place, const Pixels& hand,
                                  const Pixels& sleeve) {
    // Also catches a decoder that returned nothing or too few bytes; the empty result means no
    // picture was made.
    if (!hand.Whole() || !sleeve.Whole()) return {};
    const glm::vec2 sleeveOrigin = shape.sleeveCentre - shape.sleeveSize * 0.5f;
    const glm::vec2 handPixels(hand.width, hand.height), sleevePixels(sleeve.width, sleeve.height);
    const int width = place.width, height = place.height;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec2 at =
                place.lo + (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) / shape.resolution;
            Premultiplied sum;
            for (const HandShadowStep& step : shape.steps) {
                // The inverse of the mapping in Place, so grow must not be zero: -21 goes back to
                // 50 + (-21 - 50 - 4) / 1.5 = 0, the hand's left edge.
                const glm::vec2 q = shape.pivot + (at - shape.pivot - step.offset) / step.grow;
                // Multiplied, then divided, as it always was: another order rounds some edge pixels apart.
                for (Premultiplied s : {Sample(hand, q * handPixels / shape.handSize),
                                        Sample(sleeve, (q - sleeveOrigin) * sleevePixels / shape.sleeveSize)}) {
                    // The step's alpha scales colour as well as alpha, because the sample is
                    // premultiplied.
                    s.r *= shape.colour.r * step.alpha;
                    s.g *= shape.colour.g * step.alpha;
                    s.b *= shape.colour.b * step.alpha;
                    s.a *= step.alpha;
                    Over(sum, s);
                }
            }
            std::uint8_t* p = out.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
            // Back to straight alpha; a pixel nothing touched stays zero instead of dividing by
            // zero.
            if (sum.a > 0) {
                p[0] = Byte(sum.r / sum.a);
                p[1] = Byte(sum.g / sum.a);
                p[2] = Byte(sum.b / sum.a);
            }
            p[3] = Byte(sum.a);
        }
    }
    return out;
}

}  // namespace

HandShadowPicture MakeHandShadow(const HandShadowShape& shape) {
    HandShadowPicture result;
    if (!shape.hand || !shape.sleeve || shape.steps.empty() || shape.resolution <= 0) return result;
    const platform::Texture2D& hand = *shape.hand;
    const platform::Texture2D& sleeve = *shape.sleeve;
    if (hand.format() != platform::TextureFormat::RGBA32 || sleeve.format() != platform::TextureFormat::RGBA32)
        return result;
    const Placement place = Place(shape);
    platform::TexturePtr texture;
    if (hand.decoder() && sleeve.decoder()) {
        // Pictures that can be decoded again: the shadow is made on a picture worker from their
        // files, when it is first drawn (and again if its pixels were dropped), never in the
        // frame that builds the scene.
        HandShadowShape alone = shape;
        // The task may run after the source textures are gone, so its copy of the shape drops
        // their pointers; Compose reads only the sizes, steps and pixels passed to it.
        alone.hand = alone.sleeve = nullptr;
        texture = platform::Texture2D::Deferred(
            place.width, place.height,
            [alone, place, handDecoder = hand.decoder(), sleeveDecoder = sleeve.decoder(), hw = hand.width(),
             hh = hand.height(), sw = sleeve.width(), sh = sleeve.height()] {
                const std::vector<std::uint8_t> handPixels = handDecoder();
                const std::vector<std::uint8_t> sleevePixels = sleeveDecoder();
                return Compose(alone, place, {hw, hh, &handPixels}, {sw, sh, &sleevePixels});
            });
    } else {
        auto made = std::make_shared<platform::Texture2D>(place.width, place.height);
        std::vector<std::uint8_t> pixels = Compose(shape, place, {hand.width(), hand.height(), &hand.RawData()},
                                                   {sleeve.width(), sleeve.height(), &sleeve.RawData()});
        if (!pixels.empty()) made->RawData() = std::move(pixels);
        texture = std::move(made);
    }
    texture->name = "HandShadow";
    texture->Apply();
    result.texture = std::move(texture);
    // In the example above, lo -21 and a covered width of 150 give 54, the pivot moved by the
    // offset.
    result.centre = place.lo + place.covered * 0.5f;
    result.size = place.covered;
    return result;
}

}  // namespace lacquerly
