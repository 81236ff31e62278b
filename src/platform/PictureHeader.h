#pragma once
// The size a picture file declares, read from its first bytes before anything is decoded or
// allocated: a file that lies about its size must not make the game ask for gigabytes.
//
// Rules:
// - Only the two formats the game ships are read: PNG (its signature, then the IHDR chunk)
//   and SVG (the width and height of its root element, plain numbers or "px").
// - A side longer than kMaxSide, a side of zero or less, a header cut short or a size that
//   cannot be read gives std::nullopt and a reason fit for a warning.
// - Pure functions of the bytes: any thread may call them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

struct PictureSize {
    int width = 0;
    int height = 0;
};

class PictureHeader {
public:
    // The longest side a picture may have: the largest art is far below it, and a picture
    // at the limit already takes 256 MB as RGBA.
    static constexpr int kMaxSide = 8192;

    // A PNG's size from its header; std::nullopt (with `why`) when it is no PNG or too large.
    static std::optional<PictureSize> ReadPng(std::span<const std::uint8_t> bytes, std::string& why);
    // An SVG's size from the width and height of its root element, rounded up to whole
    // pixels; std::nullopt (with `why`) when it is no SVG, lacks either or is too large.
    static std::optional<PictureSize> ReadSvg(std::span<const std::uint8_t> bytes, std::string& why);

    // A size asked for by code (an SVG rasterised at that size): both sides 1..kMaxSide.
    static bool Allowed(int width, int height);
};

}  // namespace platform
