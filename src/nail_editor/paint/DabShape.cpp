/*
 * Builds and keeps soft-edged round dabs, looked up by radius and sub-pixel offset. On a miss, For
 * runs Build, which samples coverage row by row, splits each row into a solid middle and a rim,
 * and trims empty rows at both ends. From those rows it then lists the rim pixels singly and in
 * groups of four. CoverageAt reads the rows directly, while RimOffsets and FourOffsets turn the
 * two lists into linear offsets for the stride last asked for.
 */
#include "nail_editor/paint/DabShape.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace lacquerly {
namespace {

// The game uses three radii at sixteen offsets; tests and odd callers add a few more.
constexpr std::size_t kMaxKept = 96;

std::vector<std::unique_ptr<DabShape>>& Kept() {
    static std::vector<std::unique_ptr<DabShape>> kept;
    return kept;
}

// Coverage falls linearly from 255 to 0 across the last kSoftRim of the radius; halfway through
// the rim, 127.5 + 0.5 gives 128.
std::uint8_t CoverageOf(double distance, int radius) {
    const double c = (static_cast<double>(radius) - distance) / static_cast<double>(DabShape::kSoftRim);
    if (c <= 0.0) return 0;
    if (c >= 1.0) return 255;
    return static_cast<std::uint8_t>(c * 255.0 + 0.5);
}

}  // namespace

const DabShape& DabShape::For(int radius, int subX, int subY) {
    auto& kept = Kept();
    for (const auto& s : kept)
        if (s->radius == radius && s->subX == subX && s->subY == subY) return *s;
    // Clearing destroys every kept shape, so a reference from an earlier call must not be held
    // across another call to For.
    if (kept.size() >= kMaxKept) kept.clear();
    auto shape = std::make_unique<DabShape>();
    shape->radius = std::clamp(radius, 0, kMaxRadius);
    shape->subX = std::clamp(subX, 0, kSubSteps - 1);
    shape->subY = std::clamp(subY, 0, kSubSteps - 1);
    shape->Build();
    // Keyed by what was asked, so that a clamped request finds its shape again.
    shape->radius = radius;
    shape->subX = subX;
    shape->subY = subY;
    kept.push_back(std::move(shape));
    return *kept.back();
}

std::uint8_t DabShape::CoverageAt(int dx, int dy) const {
    const int i = dy - dyLo;
    if (i < 0 || i >= static_cast<int>(rows.size())) return 0;
    const Row& row = rows[static_cast<std::size_t>(i)];
    if (dx < row.lo || dx > row.hi) return 0;
    return RowCoverage(row, dx);
}

void DabShape::Build() {
    rows.clear();
    rim.clear();
    rimPixels.clear();
    rimFours.clear();
    fourFactors.clear();
    fourCoverage.clear();
    rowFours.clear();
    foursHi = -(1 << 30);
    offsetsStride_ = 0;
    minLo = 1 << 30, maxHi = -(1 << 30);
    const int r = radius;
    if (r <= 0) return;
    const double ox = static_cast<double>(subX) / kSubSteps, oy = static_cast<double>(subY) / kSubSteps;
    dyLo = -r;
    // Holds dx from -r - 1 to r + 1 at index dx + r + 1: for r = 2 that is 7 entries, with dx 0 at
    // index 3.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(2 * r + 3));
    for (int dy = -r; dy <= r + 1; ++dy) {
        const double ddy = dy - oy;
        for (int dx = -r - 1; dx <= r + 1; ++dx) {
            const double ddx = dx - ox;
            line[static_cast<std::size_t>(dx + r + 1)] = CoverageOf(std::sqrt(ddx * ddx + ddy * ddy), r);
        }
        Row row;
        const auto first = std::find_if(line.begin(), line.end(), [](std::uint8_t c) { return c != 0; });
        if (first != line.end()) {
            const auto last = std::find_if(line.rbegin(), line.rend(), [](std::uint8_t c) { return c != 0; });
            row.lo = static_cast<int>(first - line.begin()) - r - 1;
            row.hi = static_cast<int>(line.rend() - last) - 1 - r - 1;
            const auto solid = std::find(first, last.base(), std::uint8_t{255});
            // With no full-coverage pixel the solid span is made empty by putting innerLo one past
            // innerHi, so the rim tests below take in the whole row.
            if (solid == last.base()) {
                row.innerLo = row.hi + 1;
                row.innerHi = row.hi;
            } else {
                const auto solidEnd = std::find_if(solid, last.base(), [](std::uint8_t c) { return c != 255; });
                row.innerLo = static_cast<int>(solid - line.begin()) - r - 1;
                row.innerHi = static_cast<int>(solidEnd - line.begin()) - 1 - r - 1;
            }
            // The left rim and then the right rim are stored back to back, with the solid middle
            // left out.
            row.rimStart = static_cast<std::uint32_t>(rim.size());
            for (int dx = row.lo; dx <= row.hi; ++dx)
                if (dx < row.innerLo || dx > row.innerHi) rim.push_back(line[static_cast<std::size_t>(dx + r + 1)]);
        }
        rows.push_back(row);
    }
    // Rows without a pixel at either end carry nothing.
    while (!rows.empty() && rows.back().lo > rows.back().hi) rows.pop_back();
    std::size_t skip = 0;
    while (skip < rows.size() && rows[skip].lo > rows[skip].hi) ++skip;
    rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(skip));
    // Moves along with the erased rows, because CoverageAt and the loops below take rows[i] to be
    // the row at dyLo + i.
    dyLo += static_cast<int>(skip);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (row.lo > row.hi) continue;
        minLo = std::min(minLo, row.lo), maxHi = std::max(maxHi, row.hi);
        const auto dy = static_cast<std::int16_t>(dyLo + static_cast<int>(i));
        for (int dx = row.lo; dx <= row.hi; ++dx)
            if (dx < row.innerLo || dx > row.innerHi)
                rimPixels.push_back({static_cast<std::int16_t>(dx), dy, RowCoverage(row, dx)});
    }
    rowFours.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rowFours.push_back(static_cast<std::uint32_t>(rimFours.size()));
        const Row& row = rows[i];
        if (row.lo > row.hi) continue;
        const auto dy = static_cast<std::int16_t>(dyLo + static_cast<int>(i));
        // Cuts a run into groups of four and pads the last one with zeros: -5 to 0 gives groups at
        // -5 and -1, the second with two padded places. foursHi includes the padding, so it can
        // exceed maxHi.
        auto cut = [&](int from, int to) {
            for (int dx = from; dx <= to; dx += 4) {
                rimFours.push_back({static_cast<std::int16_t>(dx), dy, 0});
                foursHi = std::max(foursHi, dx + 3);
                for (int k = 0; k < 4; ++k) {
                    const int x = dx + k;
                    const bool onRim = x <= to;
                    const unsigned factor = onRim ? FirstFactor(RowCoverage(row, x)) : 0u;
                    // Each factor is stored twice in a row, making eight entries per group against
                    // four in fourCoverage.
                    fourFactors.insert(fourFactors.end(), 2, static_cast<std::uint16_t>(factor));
                    fourCoverage.push_back(onRim ? RowCoverage(row, x) : 0u);
                }
            }
        };
        if (row.innerLo > row.innerHi) {
            cut(row.lo, row.hi);
        } else {
            cut(row.lo, row.innerLo - 1);
            cut(row.innerHi + 1, row.hi);
        }
    }
    // The closing entry lets row i's groups run from rowFours[i] up to rowFours[i + 1], the last
    // row included.
    rowFours.push_back(static_cast<std::uint32_t>(rimFours.size()));
}

// Fills both lists for one stride: at stride 100, dy -2 and dx 3 become -197. Asking for another
// stride rewrites the lists that earlier returned references point to.
void DabShape::PlaceOffsets(int stride) const {
    if (stride == offsetsStride_) return;
    offsetsStride_ = stride;
    rimOffsets_.clear();
    for (const RimPixel& p : rimPixels) rimOffsets_.push_back(p.dy * stride + p.dx);
    fourOffsets_.clear();
    for (const RimPixel& p : rimFours) fourOffsets_.push_back(p.dy * stride + p.dx);
}

const std::vector<std::int32_t>& DabShape::RimOffsets(int stride) const {
    PlaceOffsets(stride);
    return rimOffsets_;
}

const std::vector<std::int32_t>& DabShape::FourOffsets(int stride) const {
    PlaceOffsets(stride);
    return fourOffsets_;
}

}  // namespace lacquerly
