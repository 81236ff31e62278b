#include "nail_editor/paint/LockRuns.h"

#include <algorithm>

namespace lacquerly {
namespace {

bool Inside(const std::vector<std::uint8_t>& region, int width, int x, int y) {
    return region[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4] == 1;
}

}  // namespace

void LockRuns::Clear() {
    runs_.clear();
    rowStart_.clear();
    builtFrom_ = nullptr;
    builtSize_ = 0;
    width_ = height_ = 0;
}

void LockRuns::Build(const std::vector<std::uint8_t>& region, const std::vector<std::uint8_t>* mask, int width,
                     int height) {
    Clear();
    const std::size_t bytes = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4;
    if (region.size() != bytes || bytes == 0) return;
    if (mask && mask->size() != bytes) mask = nullptr;
    rowStart_.reserve(static_cast<std::size_t>(height) + 1);

    // A pixel outside the region that touches it, with the mask's partial alpha.
    auto rimCoverage = [&](int x, int y) -> std::uint8_t {
        const std::uint8_t alpha = (*mask)[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
        if (alpha == 0 || alpha == 255) return 0;
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny)
            for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx)
                if (Inside(region, width, nx, ny)) return alpha;
        return 0;
    };

    for (int y = 0; y < height; ++y) {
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
    builtFrom_ = region.data();
    builtSize_ = region.size();
    width_ = width;
    height_ = height;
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
