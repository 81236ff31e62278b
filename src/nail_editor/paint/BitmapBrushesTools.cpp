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
    return width > 0 && height > 0 &&
           bytes.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// What a brush pixel b paints over canvas pixel p: the painted word, whatever the skip
// rules then decide. `x` is the canvas column (the pattern needs it).
struct StampShade {
    BrushProperties mode;
    bool additive;
    bool useBrushAlpha;
    std::uint8_t targetBytes[4];  // Clear and Default: the fixed colour
    float fixedFactor;        // additive without brush alpha
    const std::uint8_t* patternRow = nullptr;
    int patternWidth = 1;

    const std::uint8_t* TargetOf(const std::uint8_t* b, int x) const {
        switch (mode) {
        case BrushProperties::Simple: return b;
        case BrushProperties::Pattern: return patternRow + static_cast<std::size_t>(x % patternWidth) * 4;
        default: return targetBytes;
        }
    }
    Word operator()(const std::uint8_t* p, const std::uint8_t* b, int x) const {
        const std::uint8_t* t = TargetOf(b, x);
        if (additive) return BlendWord(p, t, useBrushAlpha ? ClampFactor(static_cast<float>(Alpha(b)) / 255.0f) : fixedFactor);
        if (mode == BrushProperties::Simple && useBrushAlpha) return Alpha(b) > 100 ? Load(b) : Load(p);
        return Load(t);
    }
};

// One stamp row: n pixels of canvas from `dst`, the brush row from `brush`, canvas column x0.
template <bool Locked, bool SkipBlack>
void StampSpan(std::uint8_t* dst, const std::uint8_t* lock, const std::uint8_t* brush, int x0, int n,
               const StampShade& shade) {
    for (int k = 0; k < n; ++k) {
        std::uint8_t* p = dst + static_cast<std::size_t>(k) * 4;
        const std::uint8_t* b = brush + static_cast<std::size_t>(k) * 4;
        const Word old = Load(p);
        bool write = Alpha(b) != 0;
        if constexpr (SkipBlack) write = write && !IsOpaqueBlack(p);
        if constexpr (Locked) write = write && lock[static_cast<std::size_t>(k) * 4] == 1;
        if (write) Store(p, shade(p, b, x0 + k));
        else Store(p, old);
    }
}

bool IsKnownMode(BrushProperties mode) {
    return mode == BrushProperties::Clear || mode == BrushProperties::Default || mode == BrushProperties::Simple ||
           mode == BrushProperties::Pattern;
}

StampShade ShadeFor(const PaintCanvas& c) {
    StampShade s{};
    s.mode = c.brushMode;
    s.additive = c.useAdditiveColors;
    s.useBrushAlpha = c.useCustomBrushAlpha;
    const engine::Color32 fixed = c.brushMode == BrushProperties::Clear ? c.clearColor : c.paintColor;
    s.targetBytes[0] = fixed.r, s.targetBytes[1] = fixed.g, s.targetBytes[2] = fixed.b, s.targetBytes[3] = fixed.a;
    s.fixedFactor = ClampFactor(c.brushAlphaStrength * static_cast<float>(c.paintColor.a) / 255.0f);
    s.patternWidth = std::max(c.customPatternWidth, 1);
    return s;
}

}  // namespace

void BitmapBrushesTools::DrawCustomBrush2(int x, int y, PaintCanvas& c) {
    const int w = c.customBrushWidth, h = c.customBrushHeight;
    if (!ImageBytesCover(c.customBrushBytes, w, h)) {
        engine::Log::Warning("TWK: stamp without a read stamp image; nothing painted");
        return;
    }
    if (!IsKnownMode(c.brushMode)) {
        engine::Log::Warning("TWK: unknown brush mode " + std::to_string(static_cast<int>(c.brushMode)));
        return;
    }
    const bool patterned = c.brushMode == BrushProperties::Pattern;
    if (patterned && !ImageBytesCover(c.patternBrushBytes, c.customPatternWidth, c.customPatternHeight)) {
        engine::Log::Warning("TWK: pattern stamp without a pattern image; nothing painted");
        return;
    }
    if (!c.CoversCanvas(c.pixels)) return;
    const std::uint8_t* lock = nullptr;
    if (c.useLockArea) {
        if (!c.CoversCanvas(c.lockMaskPixels)) return;  // no region: nothing is inside
        lock = c.lockMaskPixels.data();
    }

    // The image's bottom-left corner on the canvas, and the part of the image on the canvas.
    const std::int64_t left = std::int64_t{x} - w / 2, bottom = std::int64_t{y} - h / 2;
    const int i0 = static_cast<int>(std::clamp<std::int64_t>(-left, 0, w));
    const int i1 = static_cast<int>(std::clamp<std::int64_t>(c.texWidth - left, 0, w));
    const int j0 = static_cast<int>(std::clamp<std::int64_t>(-bottom, 0, h));
    const int j1 = static_cast<int>(std::clamp<std::int64_t>(c.texHeight - bottom, 0, h));
    if (i0 >= i1 || j0 >= j1) return;

    StampShade shade = ShadeFor(c);
    const int x0 = static_cast<int>(left + i0), n = i1 - i0;
    for (int j = j0; j < j1; ++j) {
        const int cy = static_cast<int>(bottom + j);
        std::uint8_t* dst = c.pixels.data() + c.PixelIndex(x0, cy);
        const std::uint8_t* brush = c.customBrushBytes.data() + (static_cast<std::size_t>(j) * w + i0) * 4;
        const std::uint8_t* lockRow = lock ? lock + c.PixelIndex(x0, cy) : nullptr;
        if (patterned)
            shade.patternRow = c.patternBrushBytes.data() +
                               static_cast<std::size_t>(cy % c.customPatternHeight) * c.customPatternWidth * 4;
        if (lock) {
            if (c.canDrawOnBlack) StampSpan<true, false>(dst, lockRow, brush, x0, n, shade);
            else StampSpan<true, true>(dst, lockRow, brush, x0, n, shade);
        } else {
            if (c.canDrawOnBlack) StampSpan<false, false>(dst, lockRow, brush, x0, n, shade);
            else StampSpan<false, true>(dst, lockRow, brush, x0, n, shade);
        }
    }
    c.MarkChanged({x0, static_cast<int>(bottom + j0), n, j1 - j0});
}

void BitmapBrushesTools::ReadCurrentCustomBrush(PaintCanvas& c) {
    if (!c.customBrush) {
        engine::Log::Warning("TWK: no stamp image to read");
        c.customBrushBytes.clear();
        c.customBrushWidth = c.customBrushHeight = c.customBrushWidthHalf = 0;
        return;
    }
    c.customBrushWidth = c.customBrush->width();
    c.customBrushHeight = c.customBrush->height();
    c.customBrushBytes = PaintUtils::ReadPixels32(*c.customBrush);
    c.customBrushWidthHalf = c.customBrushWidth / 2;
}

void BitmapBrushesTools::ReadCurrentCustomPattern(PaintCanvas& c, const engine::TexturePtr& pattern) {
    c.pattenTexture = pattern;
    if (!pattern) {
        engine::Log::Warning("TWK: no pattern image to read");
        c.patternBrushBytes.clear();
        c.customPatternWidth = c.customPatternHeight = 0;
        return;
    }
    c.customPatternWidth = pattern->width();
    c.customPatternHeight = pattern->height();
    c.patternBrushBytes = PaintUtils::ReadPixels32(*pattern);
}

}  // namespace lacquerly
