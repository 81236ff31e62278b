#pragma once
// The colour words a client uses ("pink nails", "something blue"): every painted pixel falls
// into one family, decided by its hue, lightness and greyness, so that a polish, a glitter
// and a pattern of the same colour all count for it.
#include <array>
#include <cstdint>
#include <string_view>

namespace lacquerly {

enum class ColourFamily : std::uint8_t { Red, Pink, Orange, Yellow, Green, Blue, Purple, White, Black, Nude };

inline constexpr int kColourFamilyCount = 10;

// The family of an sRGB colour.
ColourFamily ClassifyColour(std::uint8_t r, std::uint8_t g, std::uint8_t b);
// The word for it in a request's sentence ("pink").
std::string_view ColourFamilyName(ColourFamily family);

}  // namespace lacquerly
