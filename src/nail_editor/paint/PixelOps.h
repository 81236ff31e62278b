#pragma once
// Per-pixel arithmetic shared by the dab tools. Pixels move as one 32-bit word (r, g, b, a
// in memory order) so that span loops are plain loads, selects and stores.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "platform/Texture2D.h"

namespace lacquerly::pixel_ops {

using Word = std::uint32_t;

inline Word Load(const std::uint8_t* p) {
    Word w;
    std::memcpy(&w, p, 4);
    return w;
}
inline void Store(std::uint8_t* p, Word w) { std::memcpy(p, &w, 4); }

inline Word Pack(platform::Color32 c) {
    const std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    return Load(bytes);
}
inline std::uint8_t Alpha(const std::uint8_t* p) { return p[3]; }

// The same tests on a loaded word, without branches, for the span loops.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
constexpr int kAlphaShift = kLittleEndian ? 24 : 0;
constexpr Word kRgbMask = kLittleEndian ? 0x00FFFFFFu : 0xFFFFFF00u;
inline unsigned AlphaOf(Word w) { return (w >> kAlphaShift) & 0xFFu; }

// Opaque black: r = g = b = 0 and a != 0.
inline bool IsOpaqueBlack(Word w) { return ((w & kRgbMask) == 0) & (AlphaOf(w) != 0); }
inline bool IsOpaqueBlack(const std::uint8_t* p) { return IsOpaqueBlack(Load(p)); }

// n copies of one word. glibc's and bionic's wmemset are tuned per processor (wide stores
// picked at run time), which a plain loop built for the baseline instruction set is not.
inline void FillWords(std::uint8_t* p, int n, Word w) {
    if (n <= 0) return;
    if constexpr (sizeof(wchar_t) == sizeof(Word)) {
        wchar_t c;
        std::memcpy(&c, &w, sizeof c);
        std::wmemset(reinterpret_cast<wchar_t*>(p), c, static_cast<std::size_t>(n));
    } else {
        for (int i = 0; i < n; ++i) std::memcpy(p + static_cast<std::size_t>(i) * 4, &w, 4);
    }
}

// d + (t - d) * a / 256 per channel, rounded, for a = 0..256: the soft rim's blend. The
// channels go two at a time in the 16-bit lanes of a 32-bit word (r and b, then g and a):
// each lane's sum stays below 2^16, so no lane carries into the next.
struct LerpTarget {
    Word evenLanes, oddLanes;  // t & 0x00FF00FF, (t >> 8) & 0x00FF00FF
    explicit LerpTarget(Word t) : evenLanes(t & 0x00FF00FFu), oddLanes((t >> 8) & 0x00FF00FFu) {}
};
inline Word Lerp(Word d, const LerpTarget& t, unsigned a) {
    const unsigned na = 256u - a;
    const Word even = (((d & 0x00FF00FFu) * na + t.evenLanes * a + 0x00800080u) >> 8) & 0x00FF00FFu;
    const Word odd = (((d >> 8) & 0x00FF00FFu) * na + t.oddLanes * a + 0x00800080u) & 0xFF00FF00u;
    return even | odd;
}
inline Word Lerp(Word d, Word t, unsigned a) { return Lerp(d, LerpTarget(t), a); }

// A blend factor kept within 0..1 (NaN counts as 0): a strength above 1 would otherwise
// carry channels past their target and out of the byte range.
inline float ClampFactor(float f) { return f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f; }

// trunc(d + (t - d) * f), evaluated in single precision as the brush strength is.
inline std::uint8_t BlendChannel(std::uint8_t d, std::uint8_t t, float f) {
    const float fd = d;
    return static_cast<std::uint8_t>(static_cast<int>(fd + (static_cast<float>(t) - fd) * f));
}
inline Word BlendWord(const std::uint8_t* dst, const std::uint8_t* target, float f) {
    const std::uint8_t out[4] = {BlendChannel(dst[0], target[0], f), BlendChannel(dst[1], target[1], f),
                                 BlendChannel(dst[2], target[2], f), BlendChannel(dst[3], target[3], f)};
    return Load(out);
}

// BlendWord on four pixels side by side, toward one colour, by a factor per pixel (0..1):
// the same single-precision steps (convert, subtract, multiply, add, truncate) on the four
// pixels' same channel at a time, so every byte is BlendChannel's.
using U32x4 = std::uint32_t __attribute__((vector_size(16)));
using I32x4 = std::int32_t __attribute__((vector_size(16)));
using F32x4 = float __attribute__((vector_size(16)));
struct BlendTarget4 {
    F32x4 channel[4];
    explicit BlendTarget4(const std::uint8_t target[4]) {
        for (int c = 0; c < 4; ++c) {
            const float t = target[c];
            channel[c] = F32x4{t, t, t, t};
        }
    }
};
inline U32x4 BlendFour(U32x4 w, const BlendTarget4& t, F32x4 f) {
    U32x4 out = {0, 0, 0, 0};
    for (int c = 0; c < 4; ++c) {
        // Byte c of a pixel in memory order sits at this shift of its word.
        const unsigned shift = kLittleEndian ? 8u * static_cast<unsigned>(c) : 24u - 8u * static_cast<unsigned>(c);
        const F32x4 fd = __builtin_convertvector(reinterpret_cast<I32x4>((w >> shift) & 0xFFu), F32x4);
        const F32x4 blended = fd + (t.channel[c] - fd) * f;
        out |= reinterpret_cast<U32x4>(__builtin_convertvector(blended, I32x4)) << shift;
    }
    return out;
}

// BlendWord toward one colour by f (0..1) over n pixels side by side, Lanes (4 or 8) pixels
// at a time with BlendFour's steps (rows shorter than that by fewer lanes, or one by one). Eight lanes are
// two fours where the processor has no wider registers.
template <int Lanes>
struct Lanes32;  // vectors of Lanes 32-bit lanes (a vector size cannot depend on a template)
template <>
struct Lanes32<4> {
    using U = U32x4;
    using I = I32x4;
    using F = F32x4;
};
template <>
struct Lanes32<8> {
    using U = std::uint32_t __attribute__((vector_size(32)));
    using I = std::int32_t __attribute__((vector_size(32)));
    using F = float __attribute__((vector_size(32)));
};
template <int Lanes>
inline void BlendRowTowardBy(std::uint8_t* p, int n, const std::uint8_t target[4], float f);
template <int Lanes>
inline void BlendRowTowardBy(std::uint8_t* p, int n, const std::uint8_t target[4], float f) {
    using U = typename Lanes32<Lanes>::U;
    using I = typename Lanes32<Lanes>::I;
    using F = typename Lanes32<Lanes>::F;
    F t[4];
    for (int c = 0; c < 4; ++c) t[c] = F{} + static_cast<float>(target[c]);
    const F fv = F{} + f;
    // By reference: a wide vector passed or returned by value would change the calling
    // convention between the two widths' builds.
    auto blend = [&](const U& w, U& out) {
        out = U{};
        for (int c = 0; c < 4; ++c) {
            const unsigned shift = kLittleEndian ? 8u * static_cast<unsigned>(c) : 24u - 8u * static_cast<unsigned>(c);
            const F fd = __builtin_convertvector(reinterpret_cast<I>((w >> shift) & 0xFFu), F);
            const F blended = fd + (t[c] - fd) * fv;
            out |= reinterpret_cast<U>(__builtin_convertvector(blended, I)) << shift;
        }
    };
    if (n < Lanes) {
        if constexpr (Lanes > 4) {
            BlendRowTowardBy<4>(p, n, target, f);
        } else {
            for (int k = 0; k < n; ++k) Store(p + k * 4, BlendWord(p + k * 4, target, f));
        }
        return;
    }
    // A row's end that fills no whole step is the last Lanes pixels blended from their
    // values before the row: read and blended first, stored last over the pixels the steps
    // already gave the same bytes. (Read after the steps, it would wait on their stores.)
    const int start = n - Lanes;
    const bool tail = n % Lanes != 0;
    U last{}, lastBlended{};
    if (tail) {
        std::memcpy(&last, p + start * 4, sizeof last);
        blend(last, lastBlended);
    }
    for (int k = 0; k + Lanes <= n; k += Lanes) {
        U w;
        std::memcpy(&w, p + k * 4, sizeof w);
        U out;
        blend(w, out);
        std::memcpy(p + k * 4, &out, sizeof out);
    }
    if (tail) std::memcpy(p + start * 4, &lastBlended, sizeof lastBlended);
}

#if defined(__x86_64__) && defined(__GNUC__)
// Eight lanes in one register where the processor has AVX2 (no fused multiply-add: the
// multiply and the add stay two roundings, as BlendChannel's are).
__attribute__((target("avx2"), flatten)) inline void BlendRowTowardAvx2(std::uint8_t* p, int n,
                                                                        const std::uint8_t target[4], float f) {
    BlendRowTowardBy<8>(p, n, target, f);
}
inline bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

inline void BlendRowToward(std::uint8_t* p, int n, const std::uint8_t target[4], float f) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (HasAvx2()) return BlendRowTowardAvx2(p, n, target, f);
#endif
    BlendRowTowardBy<4>(p, n, target, f);
}

// A pattern pixel paints over the canvas where its alpha is above this; a clearer one
// leaves the canvas as it is.
constexpr unsigned kPatternOpaqueAlpha = 100;

// n pixels of p become those of q whose alpha is above kPatternOpaqueAlpha, Lanes (4 or 8)
// at a time by a mask. Doing a pixel twice changes nothing, so a row's end is one more step
// that overlaps the last; rows shorter than a step take narrower steps or go one by one.
template <int Lanes>
inline void ReplaceOpaqueBy(std::uint8_t* p, const std::uint8_t* q, int n) {
    using U = typename Lanes32<Lanes>::U;
    auto step = [&](int k) {
        U pv, qv;
        std::memcpy(&pv, p + k * 4, sizeof pv);
        std::memcpy(&qv, q + k * 4, sizeof qv);
        const U opaque = reinterpret_cast<U>(((qv >> kAlphaShift) & 0xFFu) > kPatternOpaqueAlpha);
        const U out = (qv & opaque) | (pv & ~opaque);
        std::memcpy(p + k * 4, &out, sizeof out);
    };
    if (n < Lanes) {
        if constexpr (Lanes > 4) {
            ReplaceOpaqueBy<4>(p, q, n);
        } else {
            for (int k = 0; k < n; ++k) {
                const Word qw = Load(q + k * 4);
                if (AlphaOf(qw) > kPatternOpaqueAlpha) Store(p + k * 4, qw);
            }
        }
        return;
    }
    // The row's end as one more step over the last, its pixels read before the steps store
    // theirs and stored after them (the same bytes where they overlap).
    const int start = n - Lanes;
    const bool tail = n % Lanes != 0;
    U last{};
    if (tail) {
        U pv, qv;
        std::memcpy(&pv, p + start * 4, sizeof pv);
        std::memcpy(&qv, q + start * 4, sizeof qv);
        const U opaque = reinterpret_cast<U>(((qv >> kAlphaShift) & 0xFFu) > kPatternOpaqueAlpha);
        last = (qv & opaque) | (pv & ~opaque);
    }
    for (int k = 0; k + Lanes <= n; k += Lanes) step(k);
    if (tail) std::memcpy(p + start * 4, &last, sizeof last);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"), flatten)) inline void ReplaceOpaqueAvx2(std::uint8_t* p, const std::uint8_t* q, int n) {
    ReplaceOpaqueBy<8>(p, q, n);
}
#endif

inline void ReplaceOpaque(std::uint8_t* p, const std::uint8_t* q, int n) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (HasAvx2()) return ReplaceOpaqueAvx2(p, q, n);
#endif
    ReplaceOpaqueBy<4>(p, q, n);
}

// The blend toward one fixed colour, tabulated per channel value: a dab of radius 30 blends
// ~2800 pixels, a table costs 1024 evaluations and turns each of them into four lookups.
struct BlendTable {
    std::array<std::array<std::uint8_t, 256>, 4> channel;

    BlendTable(platform::Color32 target, float f) {
        const std::uint8_t t[4] = {target.r, target.g, target.b, target.a};
        for (int c = 0; c < 4; ++c)
            for (int d = 0; d < 256; ++d) channel[c][d] = BlendChannel(static_cast<std::uint8_t>(d), t[c], f);
    }
    Word Apply(const std::uint8_t* p) const {
        const std::uint8_t out[4] = {channel[0][p[0]], channel[1][p[1]], channel[2][p[2]], channel[3][p[3]]};
        return Load(out);
    }
};

// Factor per alpha value: scale * a / 255, clamped.
struct AlphaFactors {
    std::array<float, 256> ofAlpha;
    explicit AlphaFactors(float scale) {
        for (int a = 0; a < 256; ++a) ofAlpha[a] = ClampFactor(scale * static_cast<float>(a) / 255.0f);
    }
};

}  // namespace lacquerly::pixel_ops
