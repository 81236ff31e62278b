#pragma once
// The lock region as dabs read it: per canvas row, runs of pixels inside the region and the
// nail's soft rim around it, so that a dab fills whole spans instead of testing each pixel.
//
// Rules:
// - Built from the region's bytes (byte 0 of each pixel's four is 1 inside) and, when the
//   region was grown on the paint mask, from the mask's alpha: a pixel outside the region,
//   touching it (8 neighbours) and partly transparent in the mask (alpha 1..254) is rim,
//   painted with that alpha as coverage. What is inside stays the region's decision; the
//   rim only softens its edge, and a mask pixel of alpha 0 is never painted.
// - Runs of a row are in order of x and never overlap: runs inside the region have
//   coverage 255; a rim pixel is a run of its own.
// - The runs remember which bytes they were built from (their address and size) so that a
//   replaced region is noticed; a region edited in place must be rebuilt by its writer.
#include <cstdint>
#include <span>
#include <vector>

namespace lacquerly {

class LockRuns {
public:
    struct Run {
        std::int32_t x0 = 0, x1 = 0;  // inclusive
        std::uint8_t coverage = 255;
    };

    // `region` and `mask` are canvas-sized byte arrays (4 bytes a pixel); `mask` may be null.
    void Build(const std::vector<std::uint8_t>& region, const std::vector<std::uint8_t>* mask, int width, int height);
    void Clear();
    bool BuiltFrom(const std::vector<std::uint8_t>& region, int width, int height) const {
        return builtFrom_ == region.data() && builtSize_ == region.size() && width_ == width && height_ == height &&
               !region.empty();
    }
    std::span<const Run> Row(int y) const {
        return {runs_.data() + rowStart_[static_cast<std::size_t>(y)],
                runs_.data() + rowStart_[static_cast<std::size_t>(y) + 1]};
    }
    // The row's widest run painted whole (x0 > x1: none): a dab whose row lies within it
    // needs no look at the row's other runs.
    const Run& WidestWhole(int y) const { return widest_[static_cast<std::size_t>(y)]; }
    // Whether the widest whole runs of rows y0..y1 all hold x0..x1 (rows within the canvas,
    // y0 <= y1): a few look-ups, however many rows.
    bool WidestHold(int x0, int x1, int y0, int y1) const;
    // Pixels painted wholly and in part (for tests and the benchmark).
    std::size_t InsideCount() const;
    std::size_t RimCount() const;

private:
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowStart_;  // height + 1 entries
    std::vector<Run> widest_;              // height entries
    // Level k, row y: the largest x0 and the smallest x1 of the widest runs of rows
    // y..y+2^k-1, so that any band of rows is two overlapping power-of-two bands.
    std::vector<std::vector<std::int32_t>> bandLeft_, bandRight_;
    const std::uint8_t* builtFrom_ = nullptr;
    std::size_t builtSize_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace lacquerly
