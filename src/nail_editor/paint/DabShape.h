#pragma once
// The soft disc of one vector dab: for a radius and a centre placed to a quarter of a pixel,
// each row of the disc as a solid middle and a soft rim, with the coverage of every rim pixel.
//
// Rules:
// - Distances are measured between pixel indexes: the dab at index (x, y) with offset (0, 0)
//   is the disc of the integer pixel (x, y).
// - Coverage falls linearly from 1 at distance r - kSoftRim to 0 at distance r, so a pixel
//   at distance r or more is never painted and one within r - kSoftRim is painted whole.
//   Coverage is held in 8 bits; rim pixels whose coverage rounds to 0 are left out.
// - Shapes are made once per radius and offset and kept (main thread only); a reference
//   stays valid until the next call of For.
#include <cstdint>
#include <vector>

namespace lacquerly {

class DabShape {
public:
    static constexpr int kSubSteps = 4;      // centre positions per pixel along each axis
    static constexpr float kSoftRim = 1.5f;  // width of the rim, in pixels
    static constexpr int kMaxRadius = 1024;  // larger dabs are refused (a caller's bug)

    // One row of the disc, in pixels relative to the centre's pixel. lo > hi: no pixel.
    // The solid middle is innerLo..innerHi (innerLo > innerHi: none); the rim pixels are
    // lo..innerLo-1 and innerHi+1..hi, their coverage at rim[rimStart...] in that order.
    struct Row {
        int lo = 1, hi = 0;
        int innerLo = 1, innerHi = 0;
        std::uint32_t rimStart = 0;
    };

    int radius = 0;
    int subX = 0, subY = 0;  // the centre's offset from its pixel, in quarters
    int dyLo = 0;            // the first row's offset; rows[i] is row dyLo + i
    std::vector<Row> rows;
    std::vector<std::uint8_t> rim;
    // The rim once more as one list, row by row, for a dab that lies wholly inside what it
    // may paint: one straight pass instead of two short loops a row.
    struct RimPixel {
        std::int16_t dx = 0, dy = 0;
        std::uint8_t coverage = 0;
    };
    std::vector<RimPixel> rimPixels;
    // The rim in runs of four pixels side by side, for blending four at a time: each row's
    // rim on either side of its middle cut into fours, the last four of a side reaching on
    // into the middle or past the disc with factor 0 (those pixels keep their value).
    // fourFactors: per four, its pixels' blend factors (0..256) when nothing was painted
    // there before, each twice (once per pair of channels).
    std::vector<RimPixel> rimFours;  // the first pixel of each (coverage unused)
    std::vector<std::uint16_t> fourFactors;
    // The pixels' coverage (0 past the rim), for strokes.
    std::vector<std::uint32_t> fourCoverage;
    // rowFours[i]: the first four of row i (rows.size() + 1 entries, the last the count).
    std::vector<std::uint32_t> rowFours;
    int foursHi = -1;           // the rightmost pixel any four reaches
    int minLo = 0, maxHi = -1;  // the reach of the widest rows

    // The factor (0..256) that blends a pixel by coverage 0..255 of its way.
    static constexpr unsigned FirstFactor(unsigned coverage) {
        return (coverage * ((256u << 16) / 255u) + (1u << 15)) >> 16;
    }
    // The rim pixels' places relative to the centre's pixel, in pixels of a canvas row of
    // `stride` pixels (kept for the last stride asked).
    const std::vector<std::int32_t>& RimOffsets(int stride) const;
    // The same for the first pixels of rimFours.
    const std::vector<std::int32_t>& FourOffsets(int stride) const;

    // The shape for a radius (1..kMaxRadius) and an offset of subX, subY quarters (0..3).
    static const DabShape& For(int radius, int subX, int subY);

    // Coverage (0..255) of pixel (dx, dy) from the centre's pixel.
    std::uint8_t CoverageAt(int dx, int dy) const;
    // Coverage of pixel dx of a row within lo..hi.
    std::uint8_t RowCoverage(const Row& row, int dx) const {
        if (dx >= row.innerLo && dx <= row.innerHi) return 255;
        if (dx < row.innerLo) return rim[row.rimStart + static_cast<std::uint32_t>(dx - row.lo)];
        const int leftRim = row.innerLo > row.innerHi ? 0 : row.innerLo - row.lo;
        return rim[row.rimStart + static_cast<std::uint32_t>(leftRim + dx - row.innerHi - 1)];
    }

    // The coverage of rim pixel dx of a row, followed by those of the rim pixels after it on
    // the same side of the solid middle.
    const std::uint8_t* RimCoverage(const Row& row, int dx) const {
        const int before = dx > row.innerHi && row.innerLo <= row.innerHi ? row.innerHi - row.innerLo + 1 : 0;
        return rim.data() + row.rimStart + static_cast<std::uint32_t>(dx - row.lo - before);
    }

private:
    void Build();
    void PlaceOffsets(int stride) const;
    mutable int offsetsStride_ = 0;
    mutable std::vector<std::int32_t> rimOffsets_, fourOffsets_;
};

}  // namespace lacquerly
