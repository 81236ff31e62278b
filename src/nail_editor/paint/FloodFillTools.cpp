#include "nail_editor/paint/FloodFillTools.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "nail_editor/paint/PixelOps.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

using namespace pixel_ops;

// Per channel, the values that let a pixel join: for each of r, g, b, a a 256-entry table,
// so the growth's inner test is four lookups whichever tolerance rule is in force.
struct ChannelMatch {
    bool accepts[4][256];

    ChannelMatch(const std::uint8_t* seed, platform::Color32 paint, bool useThreshold, int threshold) {
        const std::uint8_t paintBytes[4] = {paint.r, paint.g, paint.b, paint.a};
        for (int c = 0; c < 4; ++c)
            for (int v = 0; v < 256; ++v)
                accepts[c][v] = useThreshold
                                    ? std::abs(v - seed[c]) <= threshold || std::abs(v - paintBytes[c]) <= threshold
                                    : v == seed[c] || v == paintBytes[c];
    }
    bool operator()(const std::uint8_t* p) const {
        return accepts[0][p[0]] & accepts[1][p[1]] & accepts[2][p[2]] & accepts[3][p[3]];
    }
};

void LogGrowthName(bool onMask, bool useThreshold) {
    if (!onMask) platform::Log::Info(useThreshold ? "LockMaskFillWithTreshold" : "LockAreaFill");
    else if (useThreshold) platform::Log::Info("LockAreaFillWithThresholdMaskOnly");
}

// Breadth-first growth. Every pixel is queued at most once, when it joins (the seed once
// more at the start), so the queue is allocated once at its largest size. Entries keep x
// and y: recovering them from a pixel number would cost two divisions per pixel.
void GrowRegion(int seedX, int seedY, const std::vector<std::uint8_t>& source, const ChannelMatch& matches,
                PaintCanvas& c) {
    struct Pixel {
        std::int32_t x, y;
    };
    const int w = c.texWidth, h = c.texHeight;
    std::uint8_t* region = c.lockMaskPixels.data();
    std::vector<Pixel> queue(static_cast<std::size_t>(w) * h + 1);
    std::size_t head = 0, tail = 0;
    queue[tail++] = {seedX, seedY};

    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        const std::size_t at = c.PixelIndex(x, y);
        if (region[at] == 1 || !matches(source.data() + at)) return;
        region[at] = 1;
        queue[tail++] = {x, y};
    };
    while (head < tail) {
        const Pixel p = queue[head++];
        visit(p.x, p.y - 1);
        visit(p.x + 1, p.y);
        visit(p.x - 1, p.y);
        visit(p.x, p.y + 1);
    }
}

}  // namespace

void FloodFillTools::CreateAreaLockMask(int x, int y, PaintCanvas& c) {
    const bool onMask = c.useMaskLayerOnly;
    const std::vector<std::uint8_t>& source = onMask ? c.maskPixels : c.pixels;
    if (!c.CoversCanvas(source) || c.ByteCount() == 0) {
        platform::Log::Warning(onMask ? "TWK: lock region needs a paint mask of the canvas's size"
                                      : "TWK: lock region needs a canvas");
        return;
    }
    if (!c.IsOnCanvas(x, y)) {
        platform::Log::Warning("TWK: lock region seed (" + std::to_string(x) + ", " + std::to_string(y) +
                               ") is off the canvas");
        return;
    }
    const std::uint8_t* seed = source.data() + c.PixelIndex(x, y);
    // Painting on black is refused there, so a black seed must not wipe the region either.
    if (IsOpaqueBlack(seed) && !c.canDrawOnBlack) return;

    c.lockMaskPixels.assign(c.ByteCount(), 0);
    LogGrowthName(onMask, c.useThreshold);
    GrowRegion(x, y, source, ChannelMatch(seed, c.paintColor, c.useThreshold, c.paintThreshold), c);
    c.LockRegionChanged(onMask);
}

}  // namespace lacquerly
