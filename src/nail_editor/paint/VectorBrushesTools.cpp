#include "nail_editor/paint/VectorBrushesTools.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "nail_editor/paint/PixelOps.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

using namespace pixel_ops;

// floor(sqrt(n)) for n >= 0, exact for every 64-bit n a brush radius can produce.
std::int64_t IntSqrt(std::int64_t n) {
    auto h = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    while (h * h > n) --h;
    while ((h + 1) * (h + 1) <= n) ++h;
    return h;
}

bool CentreAllowsPainting(const PaintCanvas& c, int x, int y) {
    if (c.canDrawOnBlack || !c.IsOnCanvas(x, y)) return true;
    return !IsOpaqueBlack(c.pixels.data() + c.PixelIndex(x, y));
}

// The lock bytes to test, or null when the dab is not confined. False when the dab is
// confined but no region of this canvas's size exists: then nothing is inside.
bool ResolveLock(const PaintCanvas& c, const std::uint8_t*& lock) {
    lock = nullptr;
    if (!c.useLockArea) return true;
    if (!c.CoversCanvas(c.lockMaskPixels)) return false;
    lock = c.lockMaskPixels.data();
    return true;
}

// Calls paintRow(y, x0, x1) for each canvas row the disc around (cx, cy) touches, with the
// row's x range already clipped to the canvas; records the changed rectangle.
template <class RowPainter>
void WalkDisc(PaintCanvas& c, int cx, int cy, RowPainter&& paintRow) {
    const std::int64_t r = c.brushSize;
    if (r <= 0 || !c.CoversCanvas(c.pixels)) return;
    const std::int64_t r2 = r * r;
    const std::int64_t yLo = std::max<std::int64_t>(std::int64_t{cy} - r + 1, 0);
    const std::int64_t yHi = std::min<std::int64_t>(std::int64_t{cy} + r - 1, c.texHeight - 1);
    std::int64_t minX = INT_MAX, maxX = -1;
    for (std::int64_t y = yLo; y <= yHi; ++y) {
        const std::int64_t dy = y - cy;
        const std::int64_t h = IntSqrt(r2 - dy * dy - 1);  // widest |dx| with dx^2 + dy^2 < r^2
        const std::int64_t x0 = std::max<std::int64_t>(std::int64_t{cx} - h, 0);
        const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{cx} + h, c.texWidth - 1);
        if (x0 > x1) continue;
        paintRow(static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1));
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x1);
    }
    if (maxX >= minX)
        c.MarkChanged({static_cast<int>(minX), static_cast<int>(yLo), static_cast<int>(maxX - minX + 1),
                       static_cast<int>(yHi - yLo + 1)});
}

// One row span: shade(pixel, x) gives the painted word, called for every pixel in order;
// a locked span keeps the old word outside the region. Selects, not branches, so the lock
// costs one byte load per pixel.
template <bool Locked, class Shade>
inline void PaintSpan(std::uint8_t* row, const std::uint8_t* lockRow, int x0, int x1, Shade&& shade) {
    for (int x = x0; x <= x1; ++x) {
        std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
        const Word painted = shade(p, x);
        if constexpr (Locked) {
            const Word old = Load(p);
            Store(p, lockRow[static_cast<std::size_t>(x) * 4] == 1 ? painted : old);
        } else {
            Store(p, painted);
        }
    }
}

template <class MakeShade>
void PaintDisc(PaintCanvas& c, int cx, int cy, const std::uint8_t* lock, MakeShade&& shadeForRow) {
    WalkDisc(c, cx, cy, [&](int y, int x0, int x1) {
        std::uint8_t* row = c.pixels.data() + c.PixelIndex(0, y);
        auto shade = shadeForRow(y, x0);
        if (lock)
            PaintSpan<true>(row, lock + c.PixelIndex(0, y), x0, x1, shade);
        else
            PaintSpan<false>(row, nullptr, x0, x1, shade);
    });
}

bool PatternIsRead(const PaintCanvas& c) {
    const std::size_t w = static_cast<std::size_t>(std::max(c.customPatternWidth, 0));
    const std::size_t h = static_cast<std::size_t>(std::max(c.customPatternHeight, 0));
    return w > 0 && h > 0 && c.patternBrushBytes.size() >= w * h * 4;
}

// A patterned disc: for each row the pattern row under it, tiled from the canvas's
// bottom-left corner (so the pattern stays put under a moving stroke), walked in runs
// that never wrap so the inner loop is a straight pass over both rows.
template <class Shade>
void PaintPatternDisc(PaintCanvas& c, int cx, int cy, const std::uint8_t* lock, Shade&& shade) {
    const int pw = c.customPatternWidth, ph = c.customPatternHeight;
    WalkDisc(c, cx, cy, [&](int y, int x0, int x1) {
        std::uint8_t* row = c.pixels.data() + c.PixelIndex(0, y);
        const std::uint8_t* lockRow = lock ? lock + c.PixelIndex(0, y) : nullptr;
        const std::uint8_t* patternRow = c.patternBrushBytes.data() + static_cast<std::size_t>(y % ph) * pw * 4;
        int x = x0, px = x0 % pw;
        while (x <= x1) {
            const int n = std::min(x1 - x + 1, pw - px);
            const std::uint8_t* q0 = patternRow + static_cast<std::size_t>(px) * 4;
            auto runShade = [&shade, q0, x](const std::uint8_t* p, int at) { return shade(p, q0 + (at - x) * 4); };
            if (lockRow)
                PaintSpan<true>(row, lockRow, x, x + n - 1, runShade);
            else
                PaintSpan<false>(row, nullptr, x, x + n - 1, runShade);
            x += n;
            px = 0;
        }
    });
}

// Canvas points come from texture coordinates; anything this far out is a caller's bug,
// and walking it point by point would stall the frame.
bool IsSaneLinePoint(glm::vec2 p) {
    constexpr float kLimit = 1 << 20;
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < kLimit && std::fabs(p.y) < kLimit;
}

template <class Dab>
void WalkLine(glm::vec2 from, glm::vec2 to, PaintCanvas& c, Dab&& dab) {
    if (!IsSaneLinePoint(from) || !IsSaneLinePoint(to)) {
        engine::Log::Warning("TWK: line end point far off the canvas; line skipped");
        return;
    }
    std::int64_t x = static_cast<std::int64_t>(from.x), y = static_cast<std::int64_t>(from.y);
    const std::int64_t xEnd = static_cast<std::int64_t>(to.x), yEnd = static_cast<std::int64_t>(to.y);
    const std::int64_t dx = std::llabs(xEnd - x), dy = -std::llabs(yEnd - y);
    const std::int64_t sx = x < xEnd ? 1 : -1, sy = y < yEnd ? 1 : -1;
    std::int64_t err = dx + dy;
    const int spacing = c.brushSize / 2;
    int count = 0;
    for (;;) {
        if (++count > spacing) {
            dab(static_cast<int>(x), static_cast<int>(y));
            count = 0;
        }
        if (x == xEnd && y == yEnd) break;
        const std::int64_t e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
}

}  // namespace

void VectorBrushesTools::DrawCircle(int x, int y, PaintCanvas& c) {
    const std::uint8_t* lock;
    if (!CentreAllowsPainting(c, x, y) || !ResolveLock(c, lock)) return;
    if (!c.useAdditiveColors) {
        const Word color = Pack(c.paintColor);
        PaintDisc(c, x, y, lock, [color](int, int) { return [color](const std::uint8_t*, int) { return color; }; });
        return;
    }
    const float f = ClampFactor(c.brushAlphaStrength * static_cast<float>(c.paintColor.a) / 255.0f);
    const BlendTable blend(c.paintColor, f);
    PaintDisc(c, x, y, lock, [&blend](int, int) {
        return [&blend](const std::uint8_t* p, int) { return blend.Apply(p); };
    });
}

void VectorBrushesTools::DrawPatternCircle(int x, int y, PaintCanvas& c) {
    const std::uint8_t* lock;
    if (!CentreAllowsPainting(c, x, y) || !ResolveLock(c, lock)) return;
    if (!PatternIsRead(c)) {
        engine::Log::Warning("TWK: pattern dab without a pattern image; nothing painted");
        return;
    }
    if (!c.useAdditiveColors) {
        PaintPatternDisc(c, x, y, lock, [](const std::uint8_t* p, const std::uint8_t* q) {
            const Word qw = Load(q);
            return AlphaOf(qw) > 100 ? qw : Load(p);
        });
        return;
    }
    const AlphaFactors factors(c.brushAlphaStrength);
    PaintPatternDisc(c, x, y, lock, [&factors](const std::uint8_t* p, const std::uint8_t* q) {
        return BlendWord(p, q, factors.ofAlpha[Alpha(q)]);
    });
}

void VectorBrushesTools::DrawLine(glm::vec2 from, glm::vec2 to, PaintCanvas& c) {
    WalkLine(from, to, c, [&c](int x, int y) { DrawCircle(x, y, c); });
}

void VectorBrushesTools::DrawLineWithPattern(glm::vec2 from, glm::vec2 to, PaintCanvas& c) {
    WalkLine(from, to, c, [&c](int x, int y) { DrawPatternCircle(x, y, c); });
}

}  // namespace lacquerly
