/*
 * Turns the region's bytes into runs per row with one left-to-right scan, then derives each row's
 * widest whole run from those runs, and from these a table over bands of 1, 2, 4 and more rows.
 * Build does this in that order because each stage reads the one before it. Row, WidestWhole and
 * WidestHold only look up the results, so they need a Build that got past its size checks first.
 */
#include "nail_editor/paint/LockRuns.h"

#include <algorithm>
#include <bit>

namespace lacquerly {
namespace {

bool Inside(const std::vector<std::uint8_t>& region, int width, int x, int y) {
    return region[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4] == 1;
}

}  // namespace

void LockRuns::Clear() {
    runs_.clear();
    rowStart_.clear();
    widest_.clear();
    bandLeft_.clear();
    bandRight_.clear();
    builtFrom_ = nullptr;
    builtSize_ = 0;
    width_ = height_ = 0;
}

void LockRuns::Build(const std::vector<std::uint8_t>& region, const std::vector<std::uint8_t>* mask, int width,
                     int height) {
    Clear();
    const std::size_t bytes =
        static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4;
    // The old runs are already cleared here, so a refused region leaves BuiltFrom answering false
    // rather than vouching for stale runs.
    if (region.size() != bytes || bytes == 0) return;
    // A mask of another size costs only the rim; the region still gets its runs.
    if (mask && mask->size() != bytes) mask = nullptr;
    rowStart_.reserve(static_cast<std::size_t>(height) + 1);

    // A pixel outside the region that touches it, with the mask's partial alpha.
    auto rimCoverage = [&](int x, int y) -> std::uint8_t {
        const std::uint8_t alpha = (*mask)[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
        // A fully opaque mask pixel outside the region must not become rim: its coverage of 255
        // would make it count as a run inside.
        if (alpha == 0 || alpha == 255) return 0;
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny)
            for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx)
                if (Inside(region, width, nx, ny)) return alpha;
        return 0;
    };

    for (int y = 0; y < height; ++y) {
        // Recorded before the row's runs are added, so a row without runs has two equal starts;
        // the extra entry after the loop closes the last row.
        rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
        int x = 0;
        while (x < width) {
            if (Inside(region, width, x, y)) {
                const int start = x;
                while (x < width && Inside(region, width, x, y)) ++x;
                runs_.push_back({start, x - 1, 255});
                continue;
            }
            if (mask)
                if (const std::uint8_t c = rimCoverage(x, y)) runs_.push_back({x, x, c});
            ++x;
        }
    }
    rowStart_.push_back(static_cast<std::uint32_t>(runs_.size()));
    // The empty run measures -1, so even a one-pixel run (0) replaces it; on a tie the leftmost
    // run stays.
    widest_.assign(static_cast<std::size_t>(height), Run{1, 0, 255});
    for (int y = 0; y < height; ++y)
        for (const Run& run : Row(y))
            if (run.coverage == 255 &&
                run.x1 - run.x0 > widest_[static_cast<std::size_t>(y)].x1 - widest_[static_cast<std::size_t>(y)].x0)
                widest_[static_cast<std::size_t>(y)] = run;
    // A row without a whole run holds nothing: an empty band bound.
    std::vector<std::int32_t> left(static_cast<std::size_t>(height)), right(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < widest_.size(); ++y) {
        const bool any = widest_[y].x0 <= widest_[y].x1;
        // These bounds survive the max and min below, so a band containing such a row holds no
        // span on the canvas.
        left[y] = any ? widest_[y].x0 : width;
        right[y] = any ? widest_[y].x1 : -1;
    }
    bandLeft_.push_back(std::move(left));
    bandRight_.push_back(std::move(right));
    // Each level joins two half bands of the level before. With 5 rows the levels have 5, 4 and 2
    // entries.
    for (std::size_t span = 2; span <= static_cast<std::size_t>(height); span *= 2) {
        const std::vector<std::int32_t>& pl = bandLeft_.back();
        const std::vector<std::int32_t>& pr = bandRight_.back();
        const std::size_t n = static_cast<std::size_t>(height) - span + 1, half = span / 2;
        std::vector<std::int32_t> l(n), r(n);
        for (std::size_t y = 0; y < n; ++y) {
            l[y] = std::max(pl[y], pl[y + half]);
            r[y] = std::min(pr[y], pr[y + half]);
        }
        bandLeft_.push_back(std::move(l));
        bandRight_.push_back(std::move(r));
    }
    builtFrom_ = region.data();
    builtSize_ = region.size();
    width_ = width;
    height_ = height;
}

// Rows 3..7 are 5 rows, so k = 2 and the bands start at a = 3 and b = 4, covering 3..6 and 4..7.
// Rows counted twice don't alter a max or min.
bool LockRuns::WidestHold(int x0, int x1, int y0, int y1) const {
    const unsigned rows = static_cast<unsigned>(y1 - y0 + 1);
    const std::size_t k = static_cast<std::size_t>(std::bit_width(rows) - 1);
    const std::size_t a = static_cast<std::size_t>(y0), b = static_cast<std::size_t>(y1 + 1) - (std::size_t{1} << k);
    return std::max(bandLeft_[k][a], bandLeft_[k][b]) <= x0 && std::min(bandRight_[k][a], bandRight_[k][b]) >= x1;
}

std::size_t LockRuns::InsideCount() const {
    std::size_t n = 0;
    for (const Run& r : runs_) n += r.coverage == 255 ? static_cast<std::size_t>(r.x1 - r.x0 + 1) : 0;
    return n;
}

std::size_t LockRuns::RimCount() const {
    std::size_t n = 0;
    for (const Run& r : runs_) n += r.coverage != 255 ? static_cast<std::size_t>(r.x1 - r.x0 + 1) : 0;
    return n;
}

}  // namespace lacquerly
