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

Premultiplied Sample(const platform::Texture2D& picture, const std::vector<std::uint8_t>& pixels, glm::vec2 at) {
    const int w = picture.width(), h = picture.height();
    const float fx = at.x - 0.5f, fy = at.y - 0.5f;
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
        const float a = p[3] / 255.0f * tap[2];
        out.r += p[0] / 255.0f * a;
        out.g += p[1] / 255.0f * a;
        out.b += p[2] / 255.0f * a;
        out.a += a;
    }
    return out;
}

void Over(Premultiplied& under, const Premultiplied& top) {
    under.r = top.r + under.r * (1 - top.a);
    under.g = top.g + under.g * (1 - top.a);
    under.b = top.b + under.b * (1 - top.a);
    under.a = top.a + under.a * (1 - top.a);
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

}  // namespace

HandShadowPicture MakeHandShadow(const HandShadowShape& shape) {
    HandShadowPicture result;
    if (!shape.hand || !shape.sleeve || shape.steps.empty() || shape.resolution <= 0) return result;
    const platform::Texture2D& hand = *shape.hand;
    const platform::Texture2D& sleeve = *shape.sleeve;
    if (hand.format() != platform::TextureFormat::RGBA32 || sleeve.format() != platform::TextureFormat::RGBA32)
        return result;
    const glm::vec2 sleeveOrigin = shape.sleeveCentre - shape.sleeveSize * 0.5f;

    // What the steps cover, each picture's rectangle moved and grown.
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const HandShadowStep& step : shape.steps) {
        for (const auto& [origin, size] :
             {std::pair{glm::vec2(0.0f), shape.handSize}, std::pair{sleeveOrigin, shape.sleeveSize}}) {
            const glm::vec2 a = shape.pivot + step.offset + (origin - shape.pivot) * step.grow;
            const glm::vec2 b = shape.pivot + step.offset + (origin + size - shape.pivot) * step.grow;
            lo = glm::min(lo, a);
            hi = glm::max(hi, b);
        }
    }
    lo = glm::floor(lo);
    hi = glm::ceil(hi);
    const int width = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) * shape.resolution)));
    const int height = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) * shape.resolution)));
    const glm::vec2 covered{static_cast<float>(width) / shape.resolution, static_cast<float>(height) / shape.resolution};

    const std::vector<std::uint8_t>& handPixels = hand.RawData();
    const std::vector<std::uint8_t>& sleevePixels = sleeve.RawData();
    auto texture = std::make_shared<platform::Texture2D>(width, height);
    std::vector<std::uint8_t>& out = texture->RawData();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec2 at = lo + (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) / shape.resolution;
            Premultiplied sum;
            for (const HandShadowStep& step : shape.steps) {
                const glm::vec2 q = shape.pivot + (at - shape.pivot - step.offset) / step.grow;
                for (Premultiplied s :
                     {Sample(hand, handPixels, q * glm::vec2(hand.width(), hand.height()) / shape.handSize),
                      Sample(sleeve, sleevePixels,
                             (q - sleeveOrigin) * glm::vec2(sleeve.width(), sleeve.height()) / shape.sleeveSize)}) {
                    const float alpha = step.alpha;
                    s.r *= shape.colour.r * alpha;
                    s.g *= shape.colour.g * alpha;
                    s.b *= shape.colour.b * alpha;
                    s.a *= alpha;
                    Over(sum, s);
                }
            }
            std::uint8_t* p = out.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
            if (sum.a > 0) {
                p[0] = Byte(sum.r / sum.a);
                p[1] = Byte(sum.g / sum.a);
                p[2] = Byte(sum.b / sum.a);
            }
            p[3] = Byte(sum.a);
        }
    }
    texture->name = "HandShadow";
    texture->Apply();
    result.texture = std::move(texture);
    result.centre = lo + covered * 0.5f;
    result.size = covered;
    return result;
}

}  // namespace lacquerly
