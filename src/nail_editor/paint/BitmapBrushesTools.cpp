/*
 * Stamps an image onto the canvas pixels and loads the images this needs. The two read functions
 * fill bytes and sizes in the shared PaintCanvas, and DrawCustomBrush2 relies on them having run.
 * It checks that state, clips the stamp with AreaOf and passes the area to StampByMode, which
 * picks one shade function for the whole stamp. Stamp then walks the rows, and StampSpan applies
 * the shade and the skip rules to each pixel. The painted rectangle is reported through
 * MarkChanged.
 */
#include "nail_editor/paint/BitmapBrushesTools.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "nail_editor/paint/PaintUtils.h"
#include "nail_editor/paint/PixelOps.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

using namespace pixel_ops;

// The sizes and the bytes must agree: undo steps restore sizes without the bytes, and a
// stamp walked with the wrong row length would smear another image over the nail.
bool ImageBytesCover(const std::vector<std::uint8_t>& bytes, int width, int height) {
    // Four bytes per pixel: a 3 x 2 image needs exactly 24 bytes, and a longer buffer is refused
    // as well as a shorter one.
    return width > 0 && height > 0 &&
           bytes.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// One stamp row: n canvas pixels from `dst` under n brush pixels from `brush`, starting at
// canvas column x0. shade(p, b, x) gives the painted word; the skip rules then pick it or
// the old word, as a select so the common cases vectorise.
template <bool Locked, bool SkipBlack, class Shade>
void StampSpan(std::uint8_t* dst, const std::uint8_t* lock, const std::uint8_t* brush, int x0, int n, Shade&& shade) {
    for (int k = 0; k < n; ++k) {
        std::uint8_t* p = dst + static_cast<std::size_t>(k) * 4;
        const std::uint8_t* b = brush + static_cast<std::size_t>(k) * 4;
        const Word old = Load(p);
        const Word painted = shade(p, b, x0 + k);
        bool write = AlphaOf(Load(b)) != 0;
        // Tests the pixel already on the canvas, not the brush pixel, so black outlines survive
        // the stamp.
        if constexpr (SkipBlack) write &= !IsOpaqueBlack(old);
        // The mask has four bytes per pixel like the canvas; the first of them must be exactly 1
        // for the pixel to count as inside.
        if constexpr (Locked) write &= lock[static_cast<std::size_t>(k) * 4] == 1;
        Store(p, write ? painted : old);
    }
}

// StampByMode has no default case, so a mode outside these four would paint nothing there without
// a word; checking first lets the caller log it.
bool IsKnownMode(BrushProperties mode) {
    return mode == BrushProperties::Clear || mode == BrushProperties::Default || mode == BrushProperties::Simple ||
           mode == BrushProperties::Pattern;
}

// The canvas rows under the stamp, clipped: image columns i0..i1, rows j0..j1 (exclusive).
struct StampArea {
    std::int64_t left, bottom;
    int i0, i1, j0, j1;
    bool Empty() const { return i0 >= i1 || j0 >= j1; }
};

StampArea AreaOf(const PaintCanvas& c, int x, int y) {
    const int w = c.customBrushWidth, h = c.customBrushHeight;
    StampArea a;
    // 64-bit arithmetic keeps a stamp position near the limits of int from overflowing before the
    // clamp.
    a.left = std::int64_t{x} - w / 2;
    a.bottom = std::int64_t{y} - h / 2;
    // With x 1, width 5 and a canvas 3 wide, left is -1, i0 is 1 and i1 is 4, so image columns 1
    // to 3 land on canvas columns 0 to 2. A stamp wholly off the canvas gets i0 equal to i1 and
    // counts as empty.
    a.i0 = static_cast<int>(std::clamp<std::int64_t>(-a.left, 0, w));
    a.i1 = static_cast<int>(std::clamp<std::int64_t>(c.texWidth - a.left, 0, w));
    a.j0 = static_cast<int>(std::clamp<std::int64_t>(-a.bottom, 0, h));
    a.j1 = static_cast<int>(std::clamp<std::int64_t>(c.texHeight - a.bottom, 0, h));
    return a;
}

// Walks the stamp's rows with one shade(p, b, x, y), x and y the canvas pixel.
template <class Shade>
void Stamp(PaintCanvas& c, const StampArea& a, Shade&& shade) {
    const int w = c.customBrushWidth;
    const int x0 = static_cast<int>(a.left + a.i0), n = a.i1 - a.i0;
    const std::uint8_t* lock = c.useLockArea ? c.lockMaskPixels.data() : nullptr;
    for (int j = a.j0; j < a.j1; ++j) {
        const int cy = static_cast<int>(a.bottom + j);
        std::uint8_t* dst = c.pixels.data() + c.PixelIndex(x0, cy);
        const std::uint8_t* brush = c.customBrushBytes.data() + (static_cast<std::size_t>(j) * w + a.i0) * 4;
        const std::uint8_t* lockRow = lock ? lock + c.PixelIndex(x0, cy) : nullptr;
        auto rowShade = [&shade, cy](const std::uint8_t* p, const std::uint8_t* b, int x) { return shade(p, b, x, cy); };
        // The lock and black rules are chosen here as template arguments, so the pixel loop
        // carries no test for a rule that is off. Without a lock, lockRow is null and StampSpan
        // never reads it.
        if (lock) {
            if (c.canDrawOnBlack) StampSpan<true, false>(dst, lockRow, brush, x0, n, rowShade);
            else StampSpan<true, true>(dst, lockRow, brush, x0, n, rowShade);
        } else {
            if (c.canDrawOnBlack) StampSpan<false, false>(dst, lockRow, brush, x0, n, rowShade);
            else StampSpan<false, true>(dst, lockRow, brush, x0, n, rowShade);
        }
    }
    // Covers the whole clipped rectangle, including pixels that the skip rules left as they were.
    c.MarkChanged({x0, static_cast<int>(a.bottom + a.j0), n, a.j1 - a.j0});
}

// Picks the shade of the brush mode table once per stamp.
void StampByMode(PaintCanvas& c, const StampArea& a) {
    const bool additive = c.useAdditiveColors, brushAlpha = c.useCustomBrushAlpha;
    // One factor for the whole stamp: strength 0.5 with paint alpha 204 gives 0.4.
    const float fixedFactor = ClampFactor(c.brushAlphaStrength * static_cast<float>(c.paintColor.a) / 255.0f);
    const AlphaFactors alphaFactor(1.0f);
    switch (c.brushMode) {
        case BrushProperties::Clear:
        case BrushProperties::Default: {
            const platform::Color32 fixed = c.brushMode == BrushProperties::Clear ? c.clearColor : c.paintColor;
            const std::uint8_t t[4] = {fixed.r, fixed.g, fixed.b, fixed.a};
            const Word colour = Pack(fixed);
            // The brush image acts only as a cut-out here: its colour is ignored, and StampSpan
            // drops the pixels where its alpha is 0.
            if (!additive) return Stamp(c, a, [colour](auto, auto, int, int) { return colour; });
            if (!brushAlpha) {
                const BlendTable blend(fixed, fixedFactor);
                return Stamp(c, a, [&blend](const std::uint8_t* p, auto, int, int) { return blend.Apply(p); });
            }
            // The factor changes with each brush pixel, so the single-factor BlendTable of the
            // branch above cannot serve here.
            return Stamp(c, a, [&t, &alphaFactor](const std::uint8_t* p, const std::uint8_t* b, int, int) {
                return BlendWord(p, t, alphaFactor.ofAlpha[Alpha(b)]);
            });
        }
        case BrushProperties::Simple:
            if (!additive && brushAlpha)
                return Stamp(c, a, [](const std::uint8_t* p, const std::uint8_t* b, int, int) {
                    const Word bw = Load(b);
                    // Alpha 100 still keeps the canvas pixel and 101 replaces it outright; nothing
                    // is mixed, which gives the stamp a hard edge.
                    return AlphaOf(bw) > 100 ? bw : Load(p);
                });
            if (!additive) return Stamp(c, a, [](auto, const std::uint8_t* b, int, int) { return Load(b); });
            return Stamp(c, a, [&](const std::uint8_t* p, const std::uint8_t* b, int, int) {
                return BlendWord(p, b, brushAlpha ? alphaFactor.ofAlpha[Alpha(b)] : fixedFactor);
            });
        case BrushProperties::Pattern: {
            const int pw = c.customPatternWidth, ph = c.customPatternHeight;
            const std::uint8_t* pattern = c.patternBrushBytes.data();
            // Tiles are counted from the canvas origin, not from the stamp, so overlapping stamps
            // continue one pattern: with a width of 64, canvas column 130 reads pattern column 2.
            // Clipping has already made x and y non-negative, and DrawCustomBrush2 has ruled out a
            // zero width or height, which the modulo needs.
            auto patternPixel = [pattern, pw, ph](int x, int y) {
                return pattern + (static_cast<std::size_t>(y % ph) * pw + static_cast<std::size_t>(x % pw)) * 4;
            };
            if (!additive)
                return Stamp(c, a, [patternPixel](auto, auto, int x, int y) { return Load(patternPixel(x, y)); });
            return Stamp(c, a, [&](const std::uint8_t* p, const std::uint8_t* b, int x, int y) {
                return BlendWord(p, patternPixel(x, y), brushAlpha ? alphaFactor.ofAlpha[Alpha(b)] : fixedFactor);
            });
        }
    }
}

}  // namespace

void BitmapBrushesTools::DrawCustomBrush2(int x, int y, PaintCanvas& c) {
    const int w = c.customBrushWidth, h = c.customBrushHeight;
    if (!ImageBytesCover(c.customBrushBytes, w, h)) {
        platform::Log::Warning("TWK: stamp without a read stamp image; nothing painted");
        return;
    }
    if (!IsKnownMode(c.brushMode)) {
        platform::Log::Warning("TWK: unknown brush mode " + std::to_string(static_cast<int>(c.brushMode)));
        return;
    }
    const bool patterned = c.brushMode == BrushProperties::Pattern;
    if (patterned && !ImageBytesCover(c.patternBrushBytes, c.customPatternWidth, c.customPatternHeight)) {
        platform::Log::Warning("TWK: pattern stamp without a pattern image; nothing painted");
        return;
    }
    // These checks must precede StampByMode, which indexes the canvas and mask buffers without
    // testing their sizes.
    if (!c.CoversCanvas(c.pixels)) return;
    if (c.useLockArea && !c.CoversCanvas(c.lockMaskPixels)) return;  // no region: nothing is inside
    const StampArea area = AreaOf(c, x, y);
    if (!area.Empty()) StampByMode(c, area);
}

void BitmapBrushesTools::ReadCurrentCustomBrush(PaintCanvas& c) {
    if (!c.customBrush) {
        platform::Log::Warning("TWK: no stamp image to read");
        // Zero sizes make ImageBytesCover fail, so later stamps paint nothing instead of reusing
        // the previous image.
        c.customBrushBytes.clear();
        c.customBrushWidth = c.customBrushHeight = c.customBrushWidthHalf = 0;
        return;
    }
    c.customBrushWidth = c.customBrush->width();
    c.customBrushHeight = c.customBrush->height();
    c.customBrushBytes = PaintUtils::ReadPixels32(*c.customBrush);
    c.customBrushWidthHalf = c.customBrushWidth / 2;
}

void BitmapBrushesTools::ReadCurrentCustomPattern(PaintCanvas& c, const platform::TexturePtr& pattern) {
    c.pattenTexture = pattern;
    // Called before the null test, so that removing the pattern is announced as well; the bytes
    // and sizes still belong to the previous pattern at this point.
    c.PatternChanged();
    if (!pattern) {
        platform::Log::Warning("TWK: no pattern image to read");
        c.patternBrushBytes.clear();
        c.customPatternWidth = c.customPatternHeight = 0;
        return;
    }
    c.customPatternWidth = pattern->width();
    c.customPatternHeight = pattern->height();
    c.patternBrushBytes = PaintUtils::ReadPixels32(*pattern);
}

}  // namespace lacquerly
