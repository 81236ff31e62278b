/*
 * Sorts an sRGB colour into a family by fixed thresholds, keeping no state. ClassifyColour has
 * ToHsl turn the bytes into hue, chroma, lightness and saturation, then runs a chain of tests
 * where the first match wins, so their order is part of the result.
 */
#include "design/ColourFamily.h"

#include <algorithm>
#include <cmath>

namespace lacquerly {
namespace {

struct Hsl {
    float hue;         // degrees, 0 to 360
    float chroma;      // 0 to 1
    float lightness;   // 0 to 1
    float saturation;  // 0 to 1
};

Hsl ToHsl(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8) {
    const float r = r8 / 255.0f, g = g8 / 255.0f, b = b8 / 255.0f;
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const float chroma = hi - lo;
    const float lightness = (hi + lo) / 2.0f;
    // Black and white have no chroma, and white would also make the divisor zero, so both get
    // saturation 0 here.
    const float saturation = chroma <= 0.0f ? 0.0f : chroma / (1.0f - std::fabs(2.0f * lightness - 1.0f));
    float hue = 0.0f;
    if (chroma > 0.0f) {
        // The added 6 keeps the hue from going negative: (255, 0, 128) gives about -0.5 + 6 = 5.5,
        // so a hue near 330, which ends up as Pink.
        if (hi == r) hue = 60.0f * std::fmod((g - b) / chroma + 6.0f, 6.0f);
        else if (hi == g) hue = 60.0f * ((b - r) / chroma + 2.0f);
        else hue = 60.0f * ((r - g) / chroma + 4.0f);
    }
    return {hue, chroma, lightness, saturation};
}

}  // namespace

ColourFamily ClassifyColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const Hsl c = ToHsl(r, g, b);
    // Greys (silver glitter among them) read as white when light and black when dark.
    if (c.chroma < 0.12f) return c.lightness >= 0.55f ? ColourFamily::White : ColourFamily::Black;
    if (c.lightness < 0.16f) return ColourFamily::Black;
    if (c.lightness > 0.93f) return ColourFamily::White;
    // Skin-like tones: warm, light and soft.
    if (c.hue < 45.0f && c.lightness > 0.62f && c.saturation < 0.7f) return ColourFamily::Nude;
    // Red straddles hue 0, hence the two ranges. Soft light reds have already left as Nude; a
    // saturated one such as (255, 160, 160), lightness 0.81, becomes Pink.
    if (c.hue < 12.0f || c.hue >= 345.0f) return c.lightness > 0.78f ? ColourFamily::Pink : ColourFamily::Red;
    if (c.hue < 40.0f) return ColourFamily::Orange;
    if (c.hue < 70.0f) return ColourFamily::Yellow;
    if (c.hue < 165.0f) return ColourFamily::Green;
    if (c.hue < 255.0f) return ColourFamily::Blue;
    if (c.hue < 315.0f) return ColourFamily::Purple;
    // Only hues from 315 up to 345 get this far.
    return ColourFamily::Pink;
}

std::string_view ColourFamilyName(ColourFamily family) {
    switch (family) {
        case ColourFamily::Red: return "red";
        case ColourFamily::Pink: return "pink";
        case ColourFamily::Orange: return "orange";
        case ColourFamily::Yellow: return "yellow";
        case ColourFamily::Green: return "green";
        case ColourFamily::Blue: return "blue";
        case ColourFamily::Purple: return "purple";
        case ColourFamily::White: return "white";
        case ColourFamily::Black: return "black";
        case ColourFamily::Nude: return "nude";
    }
    return "pink";
}

}  // namespace lacquerly
