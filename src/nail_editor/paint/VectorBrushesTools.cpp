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

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LQ_WIDE_LANES 1
#define LQ_AVX2 __attribute__((target("avx2")))
#endif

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

// The additive blend toward one colour by one factor, per channel as a line in 16-bit
// steps: out = (((d * a) >> 8) + b) >> 8, with a and b (0..65535) chosen so that the line
// gives BlendChannel's byte for every d. A blend's bytes climb with d by steps of 0 or 1 as
// a line's floor does; where single-precision rounding breaks that, no line exists (`exact`
// false) and the blend stays in floats. The sum stays below (its byte + 1) << 8 <= 2^16.
struct AdditiveLine {
    bool exact = false;
    std::uint16_t a[4] = {}, b[4] = {};

    AdditiveLine(const std::uint8_t target[4], float f) {
        exact = true;
        const std::int64_t ideal = std::llround((1.0 - static_cast<double>(f)) * 65536.0);
        for (int c = 0; c < 4 && exact; ++c) {
            std::int64_t want[256];
            for (int d = 0; d < 256; ++d) want[d] = BlendChannel(static_cast<std::uint8_t>(d), target[c], f);
            exact = false;
            // The slope that fits lies within a few steps of the ideal one, if any does.
            for (int step = 0; step <= 128 && !exact; ++step) {
                const std::int64_t slope = ideal + ((step & 1) ? -(step + 1) / 2 : step / 2);
                if (slope < 0 || slope > 65535) continue;
                std::int64_t lo = 0, hi = 65535;
                for (int d = 0; d < 256; ++d) {
                    const std::int64_t v = (d * slope) >> 8;
                    lo = std::max(lo, (want[d] << 8) - v);
                    hi = std::min(hi, ((want[d] + 1) << 8) - 1 - v);
                }
                if (lo > hi) continue;
                a[c] = static_cast<std::uint16_t>(slope);
                b[c] = static_cast<std::uint16_t>(lo);
                exact = true;
            }
        }
    }
    std::uint8_t Channel(unsigned d, int c) const { return static_cast<std::uint8_t>((((d * a[c]) >> 8) + b[c]) >> 8); }
    // n pixels from p blended by the line.
    void Row(std::uint8_t* p, int n) const {
        for (int i = 0, end = n * 4; i < end; ++i) p[i] = Channel(p[i], i & 3);
    }
};

// The lines of the last few colours and factors (a stroke keeps one), per thread.
const AdditiveLine& LineFor(const std::uint8_t target[4], float f) {
    struct Kept {
        std::uint8_t target[4];
        float f;
        AdditiveLine line;
    };
    thread_local std::vector<Kept> kept;
    for (const Kept& k : kept)
        if (std::memcmp(k.target, target, 4) == 0 && std::memcmp(&k.f, &f, sizeof f) == 0) return k.line;
    if (kept.size() >= 8) kept.erase(kept.begin());
    Kept k{{target[0], target[1], target[2], target[3]}, f, AdditiveLine(target, f)};
    kept.push_back(k);
    return kept.back().line;
}

#if LQ_WIDE_LANES
// --- Eight pixels at a time, where the processor has AVX2 ------------------------------------
// Each gives the bytes of the way it stands in for (tested against it). The rim goes two
// fours at a time: four k in the low half, four k + 1 in the high, stored in that order (a
// row's last left four may reach over its first right four, with factor 0 there, so the
// right one's store must land last).
namespace wide {

LQ_AVX2 inline __m256i LoadPair(const void* a, const void* b) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(static_cast<const __m128i*>(a))),
                                   _mm_loadu_si128(static_cast<const __m128i*>(b)), 1);
}
LQ_AVX2 inline void StorePair(void* a, void* b, __m256i v) {
    _mm_storeu_si128(static_cast<__m128i*>(a), _mm256_castsi256_si128(v));
    _mm_storeu_si128(static_cast<__m128i*>(b), _mm256_extracti128_si256(v, 1));
}

// Lerp on each byte: Lerp's sum 256d + (t - d)a + 128 takes d out of the shift, and
// mulhrs((t - d), 128a) is ((t - d) * 128a + 2^14) >> 15 = ((t - d)a + 128) >> 8 for a up to
// 255, as every rim factor is (a rim pixel is never whole).
LQ_AVX2 inline __m256i LerpBytes(__m256i d, __m256i t, __m256i factors) {
    const __m256i low = _mm256_set1_epi16(0xFF);
    const __m256i a = _mm256_slli_epi16(factors, 7);
    const __m256i dl = _mm256_and_si256(d, low), dh = _mm256_srli_epi16(d, 8);
    const __m256i tl = _mm256_and_si256(t, low), th = _mm256_srli_epi16(t, 8);
    const __m256i l = _mm256_add_epi16(dl, _mm256_mulhrs_epi16(_mm256_sub_epi16(tl, dl), a));
    const __m256i h = _mm256_add_epi16(dh, _mm256_mulhrs_epi16(_mm256_sub_epi16(th, dh), a));
    return _mm256_or_si256(l, _mm256_slli_epi16(h, 8));
}

// Pixels 0..n-1 from p become `colour`, eight at a time. Rows end in one more step over
// the last (a pixel written twice is the same pixel), and rows of up to 32 pixels take a
// fixed set of steps by their length, without a loop whose end the processor must guess.
LQ_AVX2 inline void Fill(std::uint8_t* p, int n, Word colour) {
    const __m256i c8 = _mm256_set1_epi32(static_cast<int>(colour));
    auto at = [p](int k) { return reinterpret_cast<__m256i*>(p + k * 4); };
    if (n >= 8) {
        if (n <= 16) {
            _mm256_storeu_si256(at(0), c8);
            _mm256_storeu_si256(at(n - 8), c8);
        } else if (n <= 32) {
            _mm256_storeu_si256(at(0), c8);
            _mm256_storeu_si256(at(8), c8);
            _mm256_storeu_si256(at(n - 16), c8);
            _mm256_storeu_si256(at(n - 8), c8);
        } else {
            int k = 0;
            for (; k + 32 <= n; k += 32) {
                _mm256_storeu_si256(at(k), c8);
                _mm256_storeu_si256(at(k + 8), c8);
                _mm256_storeu_si256(at(k + 16), c8);
                _mm256_storeu_si256(at(k + 24), c8);
            }
            if (k < n) {
                _mm256_storeu_si256(at(n - 32), c8);
                _mm256_storeu_si256(at(n - 24), c8);
                _mm256_storeu_si256(at(n - 16), c8);
                _mm256_storeu_si256(at(n - 8), c8);
            }
        }
    } else if (n >= 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(c8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + (n - 4) * 4), _mm256_castsi256_si128(c8));
    } else {
        for (int k = 0; k < n; ++k) Store(p + k * 4, colour);
    }
}

// ReplaceOpaque's pixels eight at a time: every step reads before any step of the row
// stores over what it read (a read of bytes a recent store wrote in part waits for it).
LQ_AVX2 inline __m256i Opaque8(const std::uint8_t* p, const std::uint8_t* q) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
    const __m256i opaque =
        _mm256_cmpgt_epi32(_mm256_srli_epi32(t, kAlphaShift), _mm256_set1_epi32(static_cast<int>(kPatternOpaqueAlpha)));
    return _mm256_blendv_epi8(d, t, opaque);
}
LQ_AVX2 inline void ReplaceRow(std::uint8_t* p, const std::uint8_t* q, int n) {
    auto at = [p](int k) { return reinterpret_cast<__m256i*>(p + k * 4); };
    if (n < 8) return ReplaceOpaqueBy<4>(p, q, n);
    if (n <= 16) {
        const __m256i a = Opaque8(p, q), b = Opaque8(p + (n - 8) * 4, q + (n - 8) * 4);
        _mm256_storeu_si256(at(0), a);
        _mm256_storeu_si256(at(n - 8), b);
        return;
    }
    const __m256i last = Opaque8(p + (n - 8) * 4, q + (n - 8) * 4);
    int k = 0;
    for (; k + 16 <= n; k += 16) {
        const __m256i a = Opaque8(p + k * 4, q + k * 4), b = Opaque8(p + (k + 8) * 4, q + (k + 8) * 4);
        _mm256_storeu_si256(at(k), a);
        _mm256_storeu_si256(at(k + 8), b);
    }
    if (k + 8 <= n) _mm256_storeu_si256(at(k), Opaque8(p + k * 4, q + k * 4));
    _mm256_storeu_si256(at(n - 8), last);
}

// The rim toward one colour. Scaled, each factor a first becomes AdditiveRimFactor's
// (scale * a + 128) >> 8 (below 2^16 for a rim factor up to 255 and a scale up to 256).
template <bool Scaled>
LQ_AVX2 inline void ColourRim(std::uint8_t* centre, const DabShape& shape, int stride, Word colour, unsigned scale = 256) {
    const std::vector<std::int32_t>& at = shape.FourOffsets(stride);
    const std::uint16_t* factors = shape.fourFactors.data();
    const __m256i t = _mm256_set1_epi32(static_cast<int>(colour));
    const __m256i scaleLanes = _mm256_set1_epi16(static_cast<short>(scale)), half = _mm256_set1_epi16(128);
    for (std::size_t k = 0, n = at.size(); k < n; k += 2) {
        const std::size_t k1 = k + 1 < n ? k + 1 : k;
        std::uint8_t* p0 = centre + static_cast<std::ptrdiff_t>(at[k]) * 4;
        std::uint8_t* p1 = centre + static_cast<std::ptrdiff_t>(at[k1]) * 4;
        __m256i a = LoadPair(factors + k * 8, factors + k1 * 8);
        if constexpr (Scaled) a = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, scaleLanes), half), 8);
        StorePair(p0, p1, LerpBytes(LoadPair(p0, p1), t, a));
    }
}
// n pixels of q copied to p (ReplaceRow where every pattern pixel paints), eight at a
// time, the row's end as one more step over the last.
LQ_AVX2 inline __m256i Eight(const std::uint8_t* q) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q)); }
LQ_AVX2 inline void CopyRow(std::uint8_t* p, const std::uint8_t* q, int n) {
    auto to = [p](int k) { return reinterpret_cast<__m256i*>(p + k * 4); };
    if (n < 8) return ReplaceOpaqueBy<4>(p, q, n);
    if (n <= 16) {
        const __m256i a = Eight(q), b = Eight(q + (n - 8) * 4);
        _mm256_storeu_si256(to(0), a);
        _mm256_storeu_si256(to(n - 8), b);
        return;
    }
    int k = 0;
    for (; k + 16 <= n; k += 16) {
        const __m256i a = Eight(q + k * 4), b = Eight(q + (k + 8) * 4);
        _mm256_storeu_si256(to(k), a);
        _mm256_storeu_si256(to(k + 8), b);
    }
    if (k + 8 <= n) _mm256_storeu_si256(to(k), Eight(q + k * 4));
    _mm256_storeu_si256(to(n - 8), Eight(q + (n - 8) * 4));
}

LQ_AVX2 inline void SolidRim(std::uint8_t* centre, const DabShape& shape, int stride, Word colour) {
    ColourRim<false>(centre, shape, stride, colour);
}

// The pattern's rim. The pattern across the canvas has the canvas's row length, so the
// pattern under a four lies at the four's own offset from `patternCentre` (bytes into the
// pattern), less one pattern height of rows (`wrap` bytes) from four `firstWrapped` on,
// where the dab's rows pass the pattern's last row. Pixels under a pattern pixel too clear
// to paint keep their value.
// EveryPixelPaints: the pattern has no pixel too clear to paint, and none is looked at.
template <bool EveryPixelPaints>
LQ_AVX2 inline void PatternRim(std::uint8_t* centre, const DabShape& shape, int stride, const std::uint8_t* pattern,
                               std::ptrdiff_t patternCentre, std::size_t firstWrapped, std::ptrdiff_t wrap) {
    const std::vector<std::int32_t>& at = shape.FourOffsets(stride);
    const std::uint16_t* factors = shape.fourFactors.data();
    const __m256i threshold = _mm256_set1_epi32(static_cast<int>(kPatternOpaqueAlpha));
    for (std::size_t k = 0, n = at.size(); k < n; k += 2) {
        const std::size_t k1 = k + 1 < n ? k + 1 : k;
        const std::ptrdiff_t o0 = static_cast<std::ptrdiff_t>(at[k]) * 4, o1 = static_cast<std::ptrdiff_t>(at[k1]) * 4;
        const std::uint8_t* q0 = pattern + (patternCentre + o0 - (k >= firstWrapped ? wrap : 0));
        const std::uint8_t* q1 = pattern + (patternCentre + o1 - (k1 >= firstWrapped ? wrap : 0));
        const __m256i d = LoadPair(centre + o0, centre + o1);
        const __m256i q = LoadPair(q0, q1);
        const __m256i blended = LerpBytes(d, q, LoadPair(factors + k * 8, factors + k1 * 8));
        if constexpr (EveryPixelPaints) {
            StorePair(centre + o0, centre + o1, blended);
        } else {
            const __m256i opaque = _mm256_cmpgt_epi32(_mm256_srli_epi32(q, kAlphaShift), threshold);
            StorePair(centre + o0, centre + o1, _mm256_blendv_epi8(d, blended, opaque));
        }
    }
}

// A solid dab's rim in a stroke: each pixel goes to the highest coverage any of the
// stroke's dabs gave it, by RimSteps' factor from the coverage its cell holds (the cells of
// a four lie side by side, as its pixels do), and its cell keeps that coverage. A pixel the
// dab gives no more than it had keeps its value and its cell.
LQ_AVX2 inline void SolidStrokeRim(std::uint8_t* centre, std::uint16_t* centreCell, const DabShape& shape, int stride,
                                   unsigned stroke, Word colour) {
    const std::vector<std::int32_t>& at = shape.FourOffsets(stride);
    const std::uint32_t* coverage = shape.fourCoverage.data();
    const int* scale = reinterpret_cast<const int*>(kRimSteps.scale.data());
    const __m256i t = _mm256_set1_epi32(static_cast<int>(colour));
    const __m256i strokeLanes = _mm256_set1_epi32(static_cast<int>(stroke)),
                  strokeHigh = _mm256_set1_epi32(static_cast<int>(stroke << 8));
    const __m256i low = _mm256_set1_epi32(0xFF), half = _mm256_set1_epi32(1 << 15);
    for (std::size_t k = 0, n = at.size(); k < n; k += 2) {
        const std::size_t k1 = k + 1 < n ? k + 1 : k;
        std::uint16_t* cell0 = centreCell + at[k];
        std::uint16_t* cell1 = centreCell + at[k1];
        const __m256i cells =
            _mm256_cvtepu16_epi32(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cell0)),
                                                     _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cell1))));
        const __m256i wanted = LoadPair(coverage + k * 4, coverage + k1 * 4);
        const __m256i had =
            _mm256_and_si256(_mm256_and_si256(cells, low), _mm256_cmpeq_epi32(_mm256_srli_epi32(cells, 8), strokeLanes));
        const __m256i more = _mm256_cmpgt_epi32(wanted, had);
        const __m256i kept = _mm256_blendv_epi8(cells, _mm256_or_si256(strokeHigh, wanted), more);
        const __m256i packed = _mm256_packus_epi32(kept, kept);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(cell0), _mm256_castsi256_si128(packed));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(cell1), _mm256_extracti128_si256(packed, 1));
        const __m256i steps = _mm256_i32gather_epi32(scale, had, 4);
        const __m256i factor = _mm256_and_si256(
            _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(wanted, had), steps), half), 16),
            more);
        std::uint8_t* p0 = centre + static_cast<std::ptrdiff_t>(at[k]) * 4;
        std::uint8_t* p1 = centre + static_cast<std::ptrdiff_t>(at[k1]) * 4;
        StorePair(p0, p1, LerpBytes(LoadPair(p0, p1), t, _mm256_or_si256(factor, _mm256_slli_epi32(factor, 16))));
    }
}

// Eight pixels by the line: each byte widened to a 16-bit lane as d << 8 (so that mulhi
// gives (d * a) >> 8), the line's steps, and packed back in place.
LQ_AVX2 inline __m256i LineEight(const std::uint8_t* p, __m256i a, __m256i b) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, v), a), b), 8);
    const __m256i hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, v), a), b), 8);
    return _mm256_packus_epi16(lo, hi);
}

// The line's a and b for LineEight, each channel's in its lanes.
struct LineLanes {
    __m256i a, b;
    LQ_AVX2 explicit LineLanes(const AdditiveLine& line) {
        std::uint16_t av[16], bv[16];
        for (int i = 0; i < 16; ++i) av[i] = line.a[i & 3], bv[i] = line.b[i & 3];
        a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(av));
        b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bv));
    }
};

LQ_AVX2 inline void LineRow(std::uint8_t* p, int n, const AdditiveLine& line, const LineLanes& lanes) {
    if (n < 8) return line.Row(p, n);
    const __m256i a = lanes.a, b = lanes.b;
    // The row's end from its values before the row, stored last (see BlendRowTowardBy).
    const bool tail = n % 8 != 0;
    const __m256i last = tail ? LineEight(p + (n - 8) * 4, a, b) : __m256i{};
    for (int k = 0; k + 8 <= n; k += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + k * 4), LineEight(p + k * 4, a, b));
    if (tail) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + (n - 8) * 4), last);
}

// Whole dabs (all of the dab on the canvas and inside the lock region's whole runs, as
// PaintWhole has found): the rim first, then each row's middle, in one function so that the
// rows take no call each. `centre` is the canvas byte of the dab's centre pixel.
LQ_AVX2 void SolidDab(std::uint8_t* centre, int stride, const DabShape& shape, Word colour) {
    SolidRim(centre, shape, stride, colour);
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(stride) * 4;
    std::uint8_t* middle = centre + shape.dyLo * rowBytes;
    for (const DabShape::Row& row : shape.rows) {
        if (row.innerLo <= row.innerHi) Fill(middle + row.innerLo * 4, row.innerHi - row.innerLo + 1, colour);
        middle += rowBytes;
    }
}

LQ_AVX2 void AdditiveDab(std::uint8_t* centre, int stride, const DabShape& shape, const std::uint8_t target[4],
                         float factor, unsigned rimScale, const AdditiveLine& line) {
    ColourRim<true>(centre, shape, stride, Load(target), rimScale);
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(stride) * 4;
    std::uint8_t* middle = centre + shape.dyLo * rowBytes;
    const LineLanes lanes(line);
    for (const DabShape::Row& row : shape.rows) {
        const int n = row.innerHi - row.innerLo + 1;
        if (n > 0) {
            if (line.exact) LineRow(middle + row.innerLo * 4, n, line, lanes);
            else BlendRowTowardAvx2(middle + row.innerLo * 4, n, target, factor);
        }
        middle += rowBytes;
    }
}

// The pattern's dab, no taller than the pattern: its rows pass the pattern's last row at
// most once, `wrapsAt` rows in. `pattern` is the pattern across the canvas at the dab's
// first row's pattern row, on the dab's centre column.
template <bool EveryPixelPaints>
LQ_AVX2 void PatternDabOf(std::uint8_t* centre, int stride, const DabShape& shape, const std::uint8_t* across,
                          int firstRow, int wrapsAt, int patternHeight, int cx) {
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(stride) * 4;
    const int rows = static_cast<int>(shape.rows.size());
    const std::ptrdiff_t patternCentre = (firstRow - shape.dyLo) * rowBytes + static_cast<std::ptrdiff_t>(cx) * 4;
    const std::size_t firstWrapped = shape.rowFours[static_cast<std::size_t>(std::min(wrapsAt, rows))];
    PatternRim<EveryPixelPaints>(centre, shape, stride, across, patternCentre, firstWrapped, patternHeight * rowBytes);
    std::uint8_t* middle = centre + shape.dyLo * rowBytes;
    const std::uint8_t* patternMiddle = across + firstRow * rowBytes + static_cast<std::ptrdiff_t>(cx) * 4;
    for (int i = 0; i < rows; ++i) {
        if (i == wrapsAt) patternMiddle -= patternHeight * rowBytes;
        const DabShape::Row& row = shape.rows[static_cast<std::size_t>(i)];
        if (row.innerLo <= row.innerHi) {
            std::uint8_t* p = middle + row.innerLo * 4;
            const std::uint8_t* q = patternMiddle + row.innerLo * 4;
            const int n = row.innerHi - row.innerLo + 1;
            if constexpr (EveryPixelPaints) CopyRow(p, q, n);
            else ReplaceRow(p, q, n);
        }
        middle += rowBytes;
        patternMiddle += rowBytes;
    }
}
LQ_AVX2 void PatternDab(std::uint8_t* centre, int stride, const DabShape& shape, const std::uint8_t* across,
                        int firstRow, int wrapsAt, int patternHeight, int cx, bool everyPixelPaints) {
    if (everyPixelPaints)
        return PatternDabOf<true>(centre, stride, shape, across, firstRow, wrapsAt, patternHeight, cx);
    PatternDabOf<false>(centre, stride, shape, across, firstRow, wrapsAt, patternHeight, cx);
}

}  // namespace wide
#endif

// Whether the dabs take eight lanes where the processor has them (tests turn it off to
// check the four-lane way on the same processor).
bool& WideLanesWanted() {
    static bool wanted = true;
    return wanted;
}
bool WideLanes() {
#if LQ_WIDE_LANES
    return WideLanesWanted() && HasAvx2();
#else
    return false;
#endif
}

// --- What each kind of dab does to a pixel ---------------------------------------------------
// Fill(row, x0, x1, y) paints pixels x0..x1 of canvas row y whole; Rim(p, x, y, a) paints
// one pixel a/256 of the way.

// Lerp's blend on a dab rim's fours, four pixels side by side at a time, toward `colour` by
// each pixel's rim factor as `factorOf` makes it. A 16-bit lane holds one byte: the low bytes
// of the lanes (r and b) and the high bytes (g and a) go separately, with lane-wise
// operations only.
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
template <typename FactorOf>
void LerpRimFours(std::uint8_t* centre, const DabShape& shape, int stride, Word colour, FactorOf factorOf) {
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
        a = factorOf(a);
        const U16x8 na = 256 - a;
        const U16x8 low = (((d & 0xFF) * na + tLow * a + 128) >> 8);
        const U16x8 high = ((d >> 8) * na + tHigh * a + 128) & 0xFF00;
        const U16x8 out = low | high;
        std::memcpy(p, &out, sizeof out);
    }
}

struct SolidShade {
    Word colour;
    LerpTarget target{colour};
    bool wide = WideLanes();
    void Fill(std::uint8_t* row, int x0, int x1, int) const {
#if LQ_WIDE_LANES
        if (wide) return wide::Fill(row + static_cast<std::size_t>(x0) * 4, x1 - x0 + 1, colour);
#endif
        FillWords(row + static_cast<std::size_t>(x0) * 4, x1 - x0 + 1, colour);
    }
    void Rim(std::uint8_t* p, int, int, unsigned a) const { Store(p, Lerp(Load(p), target, a)); }
    // A whole dab's rim, each pixel painted alone: Lerp's blend on four pixels side by side
    // at a time. As in Lerp, a 16-bit lane holds one byte: the low bytes of the lanes (r
    // and b) and the high bytes (g and a) go separately, with lane-wise operations only.
    void RimPass(std::uint8_t* centre, const DabShape& shape, int stride) const {
#if LQ_WIDE_LANES
        if (wide) return wide::SolidRim(centre, shape, stride, colour);
#endif
        LerpRimFours(centre, shape, stride, colour, [](U16x8 a) { return a; });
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
    // The pattern across the canvas (PaintCanvas::PatternAcrossCanvas), canvasWidth pixels a
    // row, or null: then each row's span is cut where the pattern repeats.
    const std::uint8_t* across = nullptr;
    int canvasWidth = 0;
    bool everyPixelPaints = false;  // PaintCanvas::PatternPaintsEveryPixel
    bool wide = WideLanes();
    const std::uint8_t* AcrossRow(int y) const {
        return across + static_cast<std::size_t>(y % pattern.height) * static_cast<std::size_t>(canvasWidth) * 4;
    }
    void Fill(std::uint8_t* row, int x0, int x1, int y) const {
        if (across) {
            Replace(row + static_cast<std::size_t>(x0) * 4, AcrossRow(y) + static_cast<std::size_t>(x0) * 4, x1 - x0 + 1);
            return;
        }
        const std::uint8_t* patternRow = pattern.Row(y);
        int x = x0, px = x0 % pattern.width;
        while (x <= x1) {
            const int n = std::min(x1 - x + 1, pattern.width - px);
            Replace(row + static_cast<std::size_t>(x) * 4, patternRow + static_cast<std::size_t>(px) * 4, n);
            x += n;
            px = 0;
        }
    }
    void Replace(std::uint8_t* p, const std::uint8_t* q, int n) const {
#if LQ_WIDE_LANES
        if (wide) return wide::ReplaceRow(p, q, n);
#endif
        ReplaceOpaque(p, q, n);
    }
    void Rim(std::uint8_t* p, int x, int y, unsigned a) const { RimWith(p, pattern.At(x, y), a); }
    void RimWith(std::uint8_t* p, const std::uint8_t* q, unsigned a) const {
        const Word qw = Load(q);
        if (AlphaOf(qw) > kPatternOpaqueAlpha) Store(p, Lerp(Load(p), qw, a));
    }
};

// The additive rim's factor (0..256) for rim factor a: the dab's factor f, in 1/256 steps
// (`scale`, f * 256 rounded), times a / 256, rounded. The rim then blends as a solid one does
// (Lerp): the middle's exact truncation buys nothing on a pixel painted in part.
inline unsigned AdditiveRimFactor(unsigned scale, unsigned a) { return (scale * a + 128) >> 8; }

struct AdditiveShade {
    std::uint8_t target[4];
    float factor;
    const AdditiveLine& line = LineFor(target, factor);
    unsigned rimScale = static_cast<unsigned>(std::lround(factor * 256.0f));
    LerpTarget lerp{Load(target)};
    bool wide = WideLanes();
    void Fill(std::uint8_t* row, int x0, int x1, int) const {
        std::uint8_t* p = row + static_cast<std::size_t>(x0) * 4;
        const int n = x1 - x0 + 1;
        if (!line.exact) return BlendRowToward(p, n, target, factor);
#if LQ_WIDE_LANES
        if (wide) return wide::LineRow(p, n, line, wide::LineLanes(line));
#endif
        line.Row(p, n);
    }
    void Rim(std::uint8_t* p, int, int, unsigned a) const {
        Store(p, Lerp(Load(p), lerp, AdditiveRimFactor(rimScale, a)));
    }
    // A whole dab's rim, each pixel painted alone: Rim's blend on the rim's fours, four
    // pixels at a time in 16-bit lanes, as SolidShade::RimPass (a pixel of factor 0 keeps
    // its value).
    void RimPass(std::uint8_t* centre, const DabShape& shape, int stride) const {
#if LQ_WIDE_LANES
        if (wide) return wide::ColourRim<true>(centre, shape, stride, Load(target), rimScale);
#endif
        const auto scale = static_cast<std::uint16_t>(rimScale);
        LerpRimFours(centre, shape, stride, Load(target), [scale](U16x8 a) { return (a * scale + 128) >> 8; });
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
        for (int x = left, c = left % w; x <= right; ++x, c = c + 1 == w ? 0 : c + 1)
            column[static_cast<std::size_t>(x - left)] = c;
        for (int y = bottom, r = bottom % h; y <= top; ++y, r = r + 1 == h ? 0 : r + 1)
            row[static_cast<std::size_t>(y - bottom)] = r;
    }
    void Rim(std::uint8_t* p, int x, int y, unsigned a) const {
        const std::size_t at = static_cast<std::size_t>(row[static_cast<std::size_t>(y - y0)]) *
                                   static_cast<std::size_t>(shade.pattern.width) +
                               static_cast<std::size_t>(column[static_cast<std::size_t>(x - x0)]);
        shade.RimWith(p, shade.pattern.bytes + at * 4, a);
    }
    // A whole dab's rim, each pixel painted alone: RimWith on the rim's fours, four pixels
    // at a time, the pattern's four pixels gathered one by one (they may wrap) and blended
    // in 16-bit lanes as SolidShade::RimPass does; a pixel whose pattern pixel is not
    // opaque enough keeps its value, as one of factor 0 does.
    void RimPass(std::uint8_t* centre, const DabShape& shape,
                 int stride) const requires std::is_same_v<Shade, PatternShade> {
        const std::vector<std::int32_t>& at = shape.FourOffsets(stride);
        const std::uint16_t* factors = shape.fourFactors.data();
        const std::size_t rowBytes = static_cast<std::size_t>(shade.pattern.width) * 4;
        for (std::size_t k = 0, n = at.size(); k < n; ++k) {
            const DabShape::RimPixel& four = shape.rimFours[k];
            const std::uint8_t* patternRow =
                shade.pattern.bytes +
                static_cast<std::size_t>(row[static_cast<std::size_t>(four.dy - shape.dyLo)]) * rowBytes;
            const std::int32_t* columns = column.data() + (four.dx - shape.minLo);
            const Word q[4] = {Load(patternRow + static_cast<std::size_t>(columns[0]) * 4),
                               Load(patternRow + static_cast<std::size_t>(columns[1]) * 4),
                               Load(patternRow + static_cast<std::size_t>(columns[2]) * 4),
                               Load(patternRow + static_cast<std::size_t>(columns[3]) * 4)};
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
    if (locked &&
        !c.lockRuns.WidestHold(cx + shape.minLo, cx + shape.maxHi, cy + shape.dyLo, cy + shape.dyLo + rows - 1)) {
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
#if LQ_WIDE_LANES
            if constexpr (std::is_same_v<std::decay_t<decltype(rimShade)>, SolidShade>) {
                if (rimShade.wide) return wide::SolidStrokeRim(centre, centreCell, shape, w, stroke, rimShade.colour);
            }
#endif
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
                rimShade.Rim(centre + static_cast<std::ptrdiff_t>(at[k]) * 4, cx + r.dx, cy + r.dy,
                             kFirstRimSteps.factor[r.coverage]);
            }
        }
    };
#if LQ_WIDE_LANES
    if constexpr (!InStroke) {
        bool done = false;
        if constexpr (std::is_same_v<Shade, SolidShade>) {
            if (shade.wide) wide::SolidDab(centre, w, shape, shade.colour), done = true;
        } else if constexpr (std::is_same_v<Shade, AdditiveShade>) {
            if (shade.wide)
                wide::AdditiveDab(centre, w, shape, shade.target, shade.factor, shade.rimScale, shade.line), done = true;
        } else if constexpr (std::is_same_v<Shade, PatternShade>) {
            // Rows of a dab no taller than the pattern pass its last row at most once.
            const int ph = shade.pattern.height;
            if (shade.wide && shade.across && rows <= ph) {
                const int firstRow = (cy + shape.dyLo) % ph;
                wide::PatternDab(centre, w, shape, shade.across, firstRow, ph - firstRow, ph, cx, shade.everyPixelPaints);
                done = true;
            }
        }
        if (done) {
            c.MarkChanged({cx + shape.minLo, cy + shape.dyLo, shape.maxHi - shape.minLo + 1, rows});
            return true;
        }
    }
#endif
    if constexpr (requires { shade.pattern; }) {
        const PatternNear<Shade> near(shade, cx + shape.minLo, cx + std::max(shape.maxHi, shape.foursHi),
                                      cy + shape.dyLo, cy + shape.dyLo + rows - 1);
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
        platform::Log::Warning("TWK: brush radius " + std::to_string(c.brushSize) + " is too large; nothing painted");
        return;
    }
    if (pattern) {
        if (!PatternIsRead(c)) {
            platform::Log::Warning("TWK: pattern dab without a pattern image; nothing painted");
            return;
        }
        const PatternRows rows{c.patternBrushBytes.data(), c.customPatternWidth, c.customPatternHeight};
        if (!c.useAdditiveColors) {
            PatternShade shade{rows};
            shade.across = c.PatternAcrossCanvas();
            shade.canvasWidth = c.texWidth;
            shade.everyPixelPaints = shade.across && c.PatternPaintsEveryPixel();
            return PaintDab<InStroke>(c, at, locked, shade);
        }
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
        platform::Log::Warning("TWK: line end point far off the canvas; line skipped");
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

void VectorBrushesTools::UseWideLanes(bool on) { WideLanesWanted() = on; }

void VectorBrushesTools::DrawCircle(int x, int y, PaintCanvas& c) { PixelDab(c, x, y, false); }

void VectorBrushesTools::DrawPatternCircle(int x, int y, PaintCanvas& c) { PixelDab(c, x, y, true); }

// --- Strokes --------------------------------------------------------------------------------

void VectorBrushesTools::BeginStroke(PaintCanvas& c) {
    PaintCanvas::StrokeCoverage& s = c.strokeCoverage;
    const std::size_t pixels =
        static_cast<std::size_t>(std::max(c.texWidth, 0)) * static_cast<std::size_t>(std::max(c.texHeight, 0));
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
        c.strokeCoverage.cells.size() !=
            static_cast<std::size_t>(std::max(c.texWidth, 0)) * static_cast<std::size_t>(std::max(c.texHeight, 0)))
        BeginStroke(c);
    const Centre at = CentreOf(point - glm::vec2(0.5f));
    PaintOneDab<true>(c, at, static_cast<std::int64_t>(std::floor(point.x)),
                      static_cast<std::int64_t>(std::floor(point.y)), pattern);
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
