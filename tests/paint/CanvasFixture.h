#pragma once
// Small hand-made canvases for the paint tests: a PaintCanvas filled with one colour, and
// readable pixel access by (x, y) with row 0 at the bottom.
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "nail_editor/paint/PaintCanvas.h"
#include "platform/Texture2D.h"

namespace lacquerly::testing {

inline platform::Color32 Rgba(int r, int g, int b, int a) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(a)};
}

inline void Fill(std::vector<std::uint8_t>& bytes, platform::Color32 c) {
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        bytes[i] = c.r, bytes[i + 1] = c.g, bytes[i + 2] = c.b, bytes[i + 3] = c.a;
    }
}

// A canvas of w x h pixels of one colour, with a non-additive brush so tests opt in to
// blending explicitly.
inline PaintCanvas MakeCanvas(int w, int h, platform::Color32 fill = Rgba(10, 20, 30, 255)) {
    PaintCanvas c;
    c.texWidth = w;
    c.texHeight = h;
    c.pixels.resize(c.ByteCount());
    Fill(c.pixels, fill);
    c.useAdditiveColors = false;
    return c;
}

inline platform::Color32 PixelAt(const std::vector<std::uint8_t>& bytes, int width, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]};
}
inline platform::Color32 PixelAt(const PaintCanvas& c, int x, int y) { return PixelAt(c.pixels, c.texWidth, x, y); }

inline void SetPixel(std::vector<std::uint8_t>& bytes, int width, int x, int y, platform::Color32 v) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    bytes[i] = v.r, bytes[i + 1] = v.g, bytes[i + 2] = v.b, bytes[i + 3] = v.a;
}
inline void SetPixel(PaintCanvas& c, int x, int y, platform::Color32 v) { SetPixel(c.pixels, c.texWidth, x, y, v); }

// A lock region of the canvas's size: inside(x, y) decides each pixel.
template <class Inside>
void SetLockRegion(PaintCanvas& c, Inside&& inside) {
    c.lockMaskPixels.assign(c.ByteCount(), 0);
    for (int y = 0; y < c.texHeight; ++y)
        for (int x = 0; x < c.texWidth; ++x) c.lockMaskPixels[c.PixelIndex(x, y)] = inside(x, y) ? 1 : 0;
    c.LockRegionChanged(c.useMaskLayerOnly);
}
inline bool InLockRegion(const PaintCanvas& c, int x, int y) { return c.lockMaskPixels[c.PixelIndex(x, y)] == 1; }

// A texture of w x h whose pixel (x, y) is colour(x, y).
template <class ColourAt>
platform::TexturePtr MakeTexture(int w, int h, ColourAt&& colour) {
    auto t = std::make_shared<platform::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetPixel(t->RawData(), w, x, y, colour(x, y));
    return t;
}

inline std::string Show(platform::Color32 c) {
    std::ostringstream out;
    out << '(' << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ')';
    return out.str();
}

}  // namespace lacquerly::testing

namespace platform {
inline void PrintTo(const Color32& c, std::ostream* os) { *os << lacquerly::testing::Show(c); }
}  // namespace platform
