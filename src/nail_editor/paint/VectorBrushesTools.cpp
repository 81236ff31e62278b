#include "nail_editor/paint/VectorBrushesTools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <type_traits>

#include "nail_editor/paint/DabShape.h"
#include "nail_editor/paint/PixelOps.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

using namespace pixel_ops;

// A dab's centre: the pixel it lies in and its offset from there, in quarters.
struct Centre {
    std::int64_t x = 0, y = 0;
    int subX = 0, subY = 0;
};

// Centres far beyond any canvas (or not numbers at all) paint nothing.
constexpr float kFarAway = 1 << 24;

bool Placeable(float v) { return std::isfinite(v) && std::fabs(v) < kFarAway; }

// Index-space centre (the middle of pixel x is x) to the nearest quarter of a pixel.
Centre CentreOf(glm::vec2 centre) {
    Centre c;
    auto place = [](float v, std::int64_t& pixel, int& sub) {
        const double floorV = std::floor(static_cast<double>(v));
        pixel = static_cast<std::int64_t>(floorV);
        sub = static_cast<int>(std::lround((static_cast<double>(v) - floorV) * DabShape::kSubSteps));
        if (sub == DabShape::kSubSteps) sub = 0, ++pixel;
    };
    place(centre.x, c.x, c.subX);
    place(centre.y, c.y, c.subY);
    return c;
}

bool CentreAllowsPainting(const PaintCanvas& c, std::int64_t x, std::int64_t y) {
    if (c.canDrawOnBlack || x < 0 || y < 0 || x >= c.texWidth || y >= c.texHeight) return true;
    return !IsOpaqueBlack(c.pixels.data() + c.PixelIndex(static_cast<int>(x), static_cast<int>(y)));
}

// Whether the dab is confined; false when it must paint nothing (confined, but no region
// of this canvas's size exists).
bool ResolveLock(PaintCanvas& c, bool& locked) {
    locked = c.useLockArea;
    if (!locked) return true;
    if (!c.CoversCanvas(c.lockMaskPixels)) return false;
    if (!c.lockRuns.BuiltFrom(c.lockMaskPixels, c.texWidth, c.texHeight)) c.LockRegionChanged(c.useMaskLayerOnly);
    return true;
}

bool PatternIsRead(const PaintCanvas& c) {
    const std::size_t w = static_cast<std::size_t>(std::max(c.customPatternWidth, 0));
    const std::size_t h = static_cast<std::size_t>(std::max(c.customPatternHeight, 0));
    return w > 0 && h > 0 && c.patternBrushBytes.size() >= w * h * 4;
}

// The rim's blend factor (0..256) that takes a pixel from coverage `had` to `wanted`: the
// pixel already lies `had` of the way to its target, so the step is the remainder's share.
struct RimSteps {
    std::array<std::uint32_t, 256> scale;  // 2^24 / (255 - had), for had 0..254
    RimSteps() {
        scale[255] = 0;
        for (unsigned had = 0; had < 255; ++had) scale[had] = (256u << 16) / (255u - had);
    }
    unsigned Factor(unsigned wanted, unsigned had) const { return ((wanted - had) * scale[had] + (1u << 15)) >> 16; }
};
const RimSteps kRimSteps;

// The factor of a rim pixel that a dab paints alone (nothing of its stroke there yet).
struct FirstRimSteps {
    std::array<std::uint16_t, 256> factor;
    FirstRimSteps() {
        for (unsigned c = 0; c < 256; ++c) factor[c] = static_cast<std::uint16_t>(DabShape::FirstFactor(c));
    }
};
const FirstRimSteps kFirstRimSteps;

inline unsigned Times255(unsigned a, unsigned b) { return (a * b + 127) / 255; }

// --- What each kind of dab does to a pixel ---------------------------------------------------
// Fill(row, x0, x1, y) paints pixels x0..x1 of canvas row y whole; Rim(p, x, y, a) paints
// one pixel a/256 of the way.

struct SolidShade {
    Word colour;
    LerpTarget target{colour};
    void Fill(std::uint8_t* row, int x0, int x1, int) const {
        FillWords(row + static_cast<std::size_t>(x0) * 4, x1 - x0 + 1, colour);
    }
    void Rim(std::uint8_t* p, int, int, unsigned a) const { Store(p, Lerp(Load(p), target, a)); }
    // A whole dab's rim, each pixel painted alone: Lerp's blend on four pixels side by side
    // at a time. As in Lerp, a 16-bit lane holds one byte: the low bytes of the lanes (r
    // and b) and the high bytes (g and a) go separately, with lane-wise operations only.
    void RimPass(std::uint8_t* centre, const DabShape& shape, int stride) const {
        using U16x8 = std::uint16_t __attribute__((vector_size(16)));
        const std::vector<std::int32_t>& at = shape.FourOffsets(stride);
        const std::uint16_t* factors = shape.fourFactors.data();
        U16x8 t;
        const Word four[4] = {colour, colour, colour, colour};
        std::memcpy(&t, four, sizeof t);
        const U16x8 tLow = t & 0xFF, tHigh = t >> 8;
        for (std::size_t k = 0, n = at.size(); k < n; ++k) {
            std::uint8_t* p = centre + static_cast<std::ptrdiff_t>(at[k]) * 4;
            U16x8 d, a;
            std::memcpy(&d, p, sizeof d);
            std::memcpy(&a, factors + k * 8, sizeof a);
            const U16x8 na = 256 - a;
            const U16x8 low = (((d & 0xFF) * na + tLow * a + 128) >> 8);
            const U16x8 high = ((d >> 8) * na + tHigh * a + 128) & 0xFF00;
            const U16x8 out = low | high;
            std::memcpy(p, &out, sizeof out);
        }
    }
};

struct PatternRows {
    const std::uint8_t* bytes;
    int width, height;
    const std::uint8_t* Row(int y) const { return bytes + static_cast<std::size_t>(y % height) * width * 4; }
    const std::uint8_t* At(int x, int y) const { return Row(y) + static_cast<std::size_t>(x % width) * 4; }
    // Calls run(p, q) for canvas pixels x0..x1 of `row` with the pattern pixel under each,
    // in runs that never wrap, so the inner loop is a straight pass over both rows.
    template <class Run>
    void Walk(std::uint8_t* row, int x0, int x1, int y, Run&& run) const {
        const std::uint8_t* patternRow = Row(y);
        int x = x0, px = x0 % width;
        while (x <= x1) {
            const int n = std::min(x1 - x + 1, width - px);
            std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            const std::uint8_t* q = patternRow + static_cast<std::size_t>(px) * 4;
            for (int k = 0; k < n; ++k) run(p + k * 4, q + k * 4);
            x += n;
            px = 0;
        }
    }
};

struct PatternShade {
    PatternRows pattern;
    void Fill(std::uint8_t* row, int x0, int x1, int y) const {
        const std::uint8_t* patternRow = pattern.Row(y);
        int x = x0, px = x0 % pattern.width;
        while (x <= x1) {
            const int n = std::min(x1 - x + 1, pattern.width - px);
            Replace(row + static_cast<std::size_t>(x) * 4, patternRow + static_cast<std::size_t>(px) * 4, n);
            x += n;
            px = 0;
        }
    }
    static void Replace(std::uint8_t* p, const std::uint8_t* q, int n) { ReplaceOpaque(p, q, n); }
    void Rim(std::uint8_t* p, int x, int y, unsigned a) const { RimWith(p, pattern.At(x, y), a); }
    void RimWith(std::uint8_t* p, const std::uint8_t* q, unsigned a) const {
        const Word qw = Load(q);
        if (AlphaOf(qw) > kPatternOpaqueAlpha) Store(p, Lerp(Load(p), qw, a));
    }
};

struct AdditiveShade {
    std::uint8_t target[4];
    float factor;
    void Fill(std::uint8_t* row, int x0, int x1, int) const {
        BlendRowToward(row + static_cast<std::size_t>(x0) * 4, x1 - x0 + 1, target, factor);
    }
    void Rim(std::uint8_t* p, int, int, unsigned a) const {
        Store(p, BlendWord(p, target, factor * static_cast<float>(a) / 256.0f));
    }
    // A whole dab's rim, each pixel painted alone: Rim's blend on the rim's fours, four
    // pixels at a time (a pixel of factor 0 keeps its value, as d + (t - d) * 0 is d).
    void RimPass(std::uint8_t* centre, const DabShape& shape, int stride) const {
        const std::vector<std::int32_t>& at = shape.FourOffsets(stride);
        const std::uint16_t* factors = shape.fourFactors.data();
        const BlendTarget4 t(target);
        const F32x4 fv = {factor, factor, factor, factor};
        for (std::size_t k = 0, n = at.size(); k < n; ++k) {
            std::uint8_t* p = centre + static_cast<std::ptrdiff_t>(at[k]) * 4;
            // Each pixel's factor is held twice (once per pair of channels): take the first.
            const std::uint16_t* a = factors + k * 8;
            const F32x4 af = {static_cast<float>(a[0]), static_cast<float>(a[2]), static_cast<float>(a[4]), static_cast<float>(a[6])};
            U32x4 w;
            std::memcpy(&w, p, sizeof w);
            const U32x4 out = BlendFour(w, t, fv * af / 256.0f);
            std::memcpy(p, &out, sizeof out);
        }
    }
};

struct AdditivePatternShade {
    PatternRows pattern;
    const AlphaFactors& factors;
    void Fill(std::uint8_t* row, int x0, int x1, int y) const {
        pattern.Walk(row, x0, x1, y, [this](std::uint8_t* p, const std::uint8_t* q) {
            Store(p, BlendWord(p, q, factors.ofAlpha[Alpha(q)]));
        });
    }
    void Rim(std::uint8_t* p, int x, int y, unsigned a) const { RimWith(p, pattern.At(x, y), a); }
    void RimWith(std::uint8_t* p, const std::uint8_t* q, unsigned a) const {
        Store(p, BlendWord(p, q, factors.ofAlpha[Alpha(q)] * static_cast<float>(a) / 256.0f));
    }
};

// A pattern shade over one dab's box (canvas columns x0.., rows y0..): the pattern's column
// and row under each found once, so that the rim's pixels take no division each.
template <class Shade>
struct PatternNear {
    const Shade& shade;
    int x0, y0;
    std::array<std::int32_t, 2 * DabShape::kMaxRadius + 8> column, row;
    // right reaches as far as the rim's fours do.
    PatternNear(const Shade& s, int left, int right, int bottom, int top) : shade(s), x0(left), y0(bottom) {
        const int w = s.pattern.width, h = s.pattern.height;
        for (int x = left, c = left % w; x <= right; ++x, c = c + 1 == w ? 0 : c + 1) column[static_cast<std::size_t>(x - left)] = c;
        for (int y = bottom, r = bottom % h; y <= top; ++y, r = r + 1 == h ? 0 : r + 1) row[static_cast<std::size_t>(y - bottom)] = r;
    }
    void Rim(std::uint8_t* p, int x, int y, unsigned a) const {
        const std::size_t at = static_cast<std::size_t>(row[static_cast<std::size_t>(y - y0)]) * static_cast<std::size_t>(shade.pattern.width) +
                               static_cast<std::size_t>(column[static_cast<std::size_t>(x - x0)]);
        shade.RimWith(p, shade.pattern.bytes + at * 4, a);
    }
    // A whole dab's rim, each pixel painted alone: RimWith on the rim's fours, four pixels
    // at a time, the pattern's four pixels gathered one by one (they may wrap) and blended
    // in 16-bit lanes as SolidShade::RimPass does; a pixel whose pattern pixel is not
    // opaque enough keeps its value, as one of factor 0 does.
    void RimPass(std::uint8_t* centre, const DabShape& shape, int stride) const
        requires std::is_same_v<Shade, PatternShade>
    {
        using U16x8 = std::uint16_t __attribute__((vector_size(16)));
        const std::vector<std::int32_t>& at = shape.FourOffsets(stride);
        const std::uint16_t* factors = shape.fourFactors.data();
        const std::size_t rowBytes = static_cast<std::size_t>(shade.pattern.width) * 4;
        for (std::size_t k = 0, n = at.size(); k < n; ++k) {
            const DabShape::RimPixel& four = shape.rimFours[k];
            const std::uint8_t* patternRow = shade.pattern.bytes + static_cast<std::size_t>(row[static_cast<std::size_t>(four.dy - shape.dyLo)]) * rowBytes;
            const std::int32_t* columns = column.data() + (four.dx - shape.minLo);
            const Word q[4] = {Load(patternRow + static_cast<std::size_t>(columns[0]) * 4), Load(patternRow + static_cast<std::size_t>(columns[1]) * 4),
                               Load(patternRow + static_cast<std::size_t>(columns[2]) * 4), Load(patternRow + static_cast<std::size_t>(columns[3]) * 4)};
            std::uint8_t* p = centre + static_cast<std::ptrdiff_t>(at[k]) * 4;
            U32x4 dw, qw;
            std::memcpy(&dw, p, sizeof dw);
            std::memcpy(&qw, q, sizeof qw);
            const U32x4 opaque = reinterpret_cast<U32x4>(((qw >> kAlphaShift) & 0xFFu) > kPatternOpaqueAlpha);
            U16x8 a;
            std::memcpy(&a, factors + k * 8, sizeof a);
            const U16x8 d = reinterpret_cast<U16x8>(dw), t = reinterpret_cast<U16x8>(qw);
            const U16x8 na = 256 - a;
            const U16x8 low = (((d & 0xFF) * na + (t & 0xFF) * a + 128) >> 8);
            const U16x8 high = ((d >> 8) * na + (t >> 8) * a + 128) & 0xFF00;
            const U32x4 blended = reinterpret_cast<U32x4>(low | high);
            const U32x4 out = (blended & opaque) | (dw & ~opaque);
            std::memcpy(p, &out, sizeof out);
        }
    }
};

// --- The dab ------------------------------------------------------------------------------

// The dab of `shape` at pixel (cx, cy) when all of it lies on the canvas and inside the lock
// region's whole runs (as it does over most of a nail): each row's solid middle filled, then
// the rim in one pass. False, with nothing painted, when the dab reaches beyond that.
template <bool InStroke, class Shade>
bool PaintWhole(PaintCanvas& c, const DabShape& shape, int cx, int cy, bool locked, const Shade& shade) {
    const int w = c.texWidth, h = c.texHeight;
    const int rows = static_cast<int>(shape.rows.size());
    // The rim's fours may reach a few pixels past the disc (leaving them as they are).
    if (cx + shape.minLo < 0 || cx + std::max(shape.maxHi, shape.foursHi) >= w || cy + shape.dyLo < 0 ||
        cy + shape.dyLo + rows > h)
        return false;
    if (locked && !c.lockRuns.WidestHold(cx + shape.minLo, cx + shape.maxHi, cy + shape.dyLo, cy + shape.dyLo + rows - 1)) {
        // The dab's bounding box leaves the runs (near the nail's outline): its own rows may not.
        bool inside = true;
        for (int i = 0; i < rows; ++i) {
            const DabShape::Row& row = shape.rows[static_cast<std::size_t>(i)];
            const LockRuns::Run& run = c.lockRuns.WidestWhole(cy + shape.dyLo + i);
            inside &= (run.x0 <= cx + row.lo) & (cx + row.hi <= run.x1);
        }
        if (!inside) return false;
    }
    // The rim first: its reads then find memory settled, not the fill's stores in flight
    // (a read over bytes that a recent wide store wrote in part waits for it to land).
    const std::ptrdiff_t stride = w;
    std::uint8_t* centre = c.pixels.data() + c.PixelIndex(cx, cy);
    auto paintRim = [&](const auto& rimShade) {
        if constexpr (InStroke) {
            std::uint16_t* centreCell = c.strokeCoverage.cells.data() + static_cast<std::ptrdiff_t>(cy) * stride + cx;
            const unsigned stroke = c.strokeCoverage.stroke;
            for (const DabShape::RimPixel& r : shape.rimPixels) {
                const std::ptrdiff_t at = r.dy * stride + r.dx;
                std::uint16_t& cell = centreCell[at];
                const unsigned had = (cell >> 8) == stroke ? (cell & 0xFFu) : 0u;
                if (r.coverage <= had) continue;
                cell = static_cast<std::uint16_t>(stroke << 8 | r.coverage);
                rimShade.Rim(centre + at * 4, cx + r.dx, cy + r.dy, kRimSteps.Factor(r.coverage, had));
            }
        } else if constexpr (requires { rimShade.RimPass(centre, shape, w); }) {
            rimShade.RimPass(centre, shape, w);
        } else {
            const std::vector<std::int32_t>& at = shape.RimOffsets(w);
            for (std::size_t k = 0; k < at.size(); ++k) {
                const DabShape::RimPixel& r = shape.rimPixels[k];
                rimShade.Rim(centre + static_cast<std::ptrdiff_t>(at[k]) * 4, cx + r.dx, cy + r.dy, kFirstRimSteps.factor[r.coverage]);
            }
        }
    };
    if constexpr (requires { shade.pattern; }) {
        const PatternNear<Shade> near(shade, cx + shape.minLo, cx + std::max(shape.maxHi, shape.foursHi), cy + shape.dyLo,
                                      cy + shape.dyLo + rows - 1);
        paintRim(near);
    } else {
        paintRim(shade);
    }
    for (int i = 0; i < rows; ++i) {
        const DabShape::Row& row = shape.rows[static_cast<std::size_t>(i)];
        if (row.innerLo > row.innerHi) continue;
        const int y = cy + shape.dyLo + i;
        shade.Fill(c.pixels.data() + c.PixelIndex(0, y), cx + row.innerLo, cx + row.innerHi, y);
    }
    c.MarkChanged({cx + shape.minLo, cy + shape.dyLo, shape.maxHi - shape.minLo + 1, rows});
    return true;
}

// Paints the soft disc of brushSize at `at` with `shade`, row by row: the solid middle of a
// row fills the lock region's runs whole, the rim and the nail's soft rim blend by their
// coverage. InStroke keeps each pixel at the highest coverage of the stroke's dabs.
template <bool InStroke, class Shade>
void PaintDab(PaintCanvas& c, const Centre& at, bool locked, const Shade& shade) {
    const DabShape& shape = DabShape::For(c.brushSize, at.subX, at.subY);
    const int w = c.texWidth, h = c.texHeight;
    const std::int64_t rows = static_cast<std::int64_t>(shape.rows.size());
    if (rows == 0 || at.x + shape.radius + 1 < 0 || at.x - shape.radius - 1 >= w || at.y + shape.dyLo + rows <= 0 ||
        at.y + shape.dyLo >= h)
        return;
    const int cx = static_cast<int>(at.x), cy = static_cast<int>(at.y);
    const LockRuns::Run wholeRow{0, w - 1, 255};
    std::uint16_t* cells = InStroke ? c.strokeCoverage.cells.data() : nullptr;
    const unsigned stroke = c.strokeCoverage.stroke;
    if (PaintWhole<InStroke>(c, shape, cx, cy, locked, shade)) return;
    int minX = w, maxX = -1, minY = h, maxY = -1;

    for (std::int64_t i = 0; i < rows; ++i) {
        const int y = cy + shape.dyLo + static_cast<int>(i);
        if (y < 0 || y >= h) continue;
        const DabShape::Row& row = shape.rows[static_cast<std::size_t>(i)];
        const int x0 = std::max(cx + row.lo, 0), x1 = std::min(cx + row.hi, w - 1);
        if (x0 > x1) continue;
        std::uint8_t* line = c.pixels.data() + c.PixelIndex(0, y);
        std::uint16_t* cellRow = InStroke ? cells + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) : nullptr;
        // One rim pixel at coverage (0..255) of the stroke's dabs, the earlier ones counted.
        auto rim = [&](int x, unsigned coverage) {
            if (coverage == 0) return;
            unsigned a;
            if constexpr (InStroke) {
                std::uint16_t& cell = cellRow[x];
                const unsigned had = (cell >> 8) == stroke ? (cell & 0xFFu) : 0u;
                if (coverage <= had) return;
                cell = static_cast<std::uint16_t>(stroke << 8 | coverage);
                a = kRimSteps.Factor(coverage, had);
            } else {
                a = kFirstRimSteps.factor[coverage];
            }
            shade.Rim(line + static_cast<std::size_t>(x) * 4, x, y, a);
        };
        // Rim pixels a..b of the disc's row, all on one side of its solid middle.
        auto rimSpan = [&](int a, int b) {
            const std::uint8_t* coverage = shape.RimCoverage(row, a - cx);
            if constexpr (InStroke) {
                for (int x = a; x <= b; ++x) rim(x, coverage[x - a]);
            } else {
                std::uint8_t* p = line + static_cast<std::size_t>(a) * 4;
                for (int x = a; x <= b; ++x, p += 4) shade.Rim(p, x, y, kFirstRimSteps.factor[coverage[x - a]]);
            }
        };
        const int innerLo = cx + row.innerLo, innerHi = cx + row.innerHi;
        const std::span<const LockRuns::Run> runs = locked ? c.lockRuns.Row(y) : std::span(&wholeRow, 1);
        bool painted = false;
        for (const LockRuns::Run& run : runs) {
            if (run.x1 < x0) continue;
            if (run.x0 > x1) break;
            const int a = std::max(run.x0, x0), b = std::min(run.x1, x1);
            painted = true;
            if (run.coverage != 255) {
                for (int x = a; x <= b; ++x) rim(x, Times255(shape.RowCoverage(row, x - cx), run.coverage));
                continue;
            }
            const int s = std::max(a, innerLo), e = std::min(b, innerHi);
            if (s > e) {
                // Wholly on one side of the middle (or the row has none).
                rimSpan(a, b);
                continue;
            }
            if (a < s) rimSpan(a, s - 1);
            shade.Fill(line, s, e, y);
            if (e < b) rimSpan(e + 1, b);
        }
        if (!painted) continue;
        minX = std::min(minX, x0), maxX = std::max(maxX, x1);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    if (maxX >= minX) c.MarkChanged({minX, minY, maxX - minX + 1, maxY - minY + 1});
}

// Picks the shade for the brush and paints one dab. An opaque black pixel (blackX, blackY)
// refuses the dab when canDrawOnBlack is off.
template <bool InStroke>
void PaintOneDab(PaintCanvas& c, const Centre& at, std::int64_t blackX, std::int64_t blackY, bool pattern) {
    bool locked;
    if (c.brushSize <= 0 || !c.CoversCanvas(c.pixels) || !CentreAllowsPainting(c, blackX, blackY) ||
        !ResolveLock(c, locked))
        return;
    if (c.brushSize > DabShape::kMaxRadius) {
        engine::Log::Warning("TWK: brush radius " + std::to_string(c.brushSize) + " is too large; nothing painted");
        return;
    }
    if (pattern) {
        if (!PatternIsRead(c)) {
            engine::Log::Warning("TWK: pattern dab without a pattern image; nothing painted");
            return;
        }
        const PatternRows rows{c.patternBrushBytes.data(), c.customPatternWidth, c.customPatternHeight};
        if (!c.useAdditiveColors) return PaintDab<InStroke>(c, at, locked, PatternShade{rows});
        const AlphaFactors factors(c.brushAlphaStrength);
        return PaintDab<false>(c, at, locked, AdditivePatternShade{rows, factors});
    }
    if (!c.useAdditiveColors) return PaintDab<InStroke>(c, at, locked, SolidShade{Pack(c.paintColor)});
    const float f = ClampFactor(c.brushAlphaStrength * static_cast<float>(c.paintColor.a) / 255.0f);
    AdditiveShade shade{{c.paintColor.r, c.paintColor.g, c.paintColor.b, c.paintColor.a}, f};
    PaintDab<false>(c, at, locked, shade);
}

void PixelDab(PaintCanvas& c, int x, int y, bool pattern) {
    Centre at;
    at.x = x, at.y = y;
    PaintOneDab<false>(c, at, x, y, pattern);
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

void VectorBrushesTools::DrawCircle(int x, int y, PaintCanvas& c) { PixelDab(c, x, y, false); }

void VectorBrushesTools::DrawPatternCircle(int x, int y, PaintCanvas& c) { PixelDab(c, x, y, true); }

// --- Strokes --------------------------------------------------------------------------------

void VectorBrushesTools::BeginStroke(PaintCanvas& c) {
    PaintCanvas::StrokeCoverage& s = c.strokeCoverage;
    const std::size_t pixels = static_cast<std::size_t>(std::max(c.texWidth, 0)) * static_cast<std::size_t>(std::max(c.texHeight, 0));
    if (s.cells.size() != pixels) {
        s.cells.assign(pixels, 0);
        s.stroke = 0;
    }
    // Cells of older strokes read as untouched; when the numbers run out, start afresh.
    if (++s.stroke > 0xFF) {
        std::fill(s.cells.begin(), s.cells.end(), 0);
        s.stroke = 1;
    }
}

void VectorBrushesTools::DrawStrokeDab(glm::vec2 point, bool pattern, PaintCanvas& c) {
    if (!Placeable(point.x) || !Placeable(point.y)) return;
    if (c.strokeCoverage.stroke == 0 ||
        c.strokeCoverage.cells.size() != static_cast<std::size_t>(std::max(c.texWidth, 0)) * static_cast<std::size_t>(std::max(c.texHeight, 0)))
        BeginStroke(c);
    const Centre at = CentreOf(point - glm::vec2(0.5f));
    PaintOneDab<true>(c, at, static_cast<std::int64_t>(std::floor(point.x)), static_cast<std::int64_t>(std::floor(point.y)),
              pattern);
}

void VectorBrushesTools::DrawStrokeSegment(glm::vec2 from, glm::vec2 to, bool pattern, PaintCanvas& c) {
    if (!Placeable(from.x) || !Placeable(from.y) || !Placeable(to.x) || !Placeable(to.y)) {
        DrawStrokeDab(to, pattern, c);
        return;
    }
    const glm::vec2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    if (length == 0.0f) {
        if (c.useAdditiveColors) DrawStrokeDab(to, pattern, c);
        return;
    }
    const float spacing = std::max(kStrokeSpacing * static_cast<float>(c.brushSize), 0.25f);
    // However far apart the points, a segment stays within a frame's work.
    constexpr float kMostDabs = 1 << 14;
    const int dabs = static_cast<int>(std::min(std::ceil(length / spacing), kMostDabs));
    for (int k = 1; k <= dabs; ++k) {
        const glm::vec2 point = k == dabs ? to : from + along * (static_cast<float>(k) / static_cast<float>(dabs));
        DrawStrokeDab(point, pattern, c);
    }
}

// --- Lines ----------------------------------------------------------------------------------

void VectorBrushesTools::DrawLine(glm::vec2 from, glm::vec2 to, PaintCanvas& c) {
    WalkLine(from, to, c, [&c](int x, int y) { DrawCircle(x, y, c); });
}

void VectorBrushesTools::DrawLineWithPattern(glm::vec2 from, glm::vec2 to, PaintCanvas& c) {
    WalkLine(from, to, c, [&c](int x, int y) { DrawPatternCircle(x, y, c); });
}

}  // namespace lacquerly
