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

private:
    void Build();
};

}  // namespace lacquerly
