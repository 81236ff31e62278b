#include "platform/Random.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace platform {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ std::random_device{}()));
    return generator;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scaling a 32-bit draw by the span keeps every value reachable and the result in range.
    const std::uint64_t offset = (static_cast<std::uint64_t>(Generator()()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(offset));
}

float Random::Range(float min, float max) {
    // min + (max - min) can round past max; the ends are promised, so clamp to them.
    const float lo = std::min(min, max), hi = std::max(min, max);
    return std::clamp(min + (max - min) * value(), lo, hi);
}

float Random::value() {
    // Dividing by the largest draw, not one more, makes 1 reachable.
    return static_cast<float>(static_cast<double>(Generator()()) / static_cast<double>(std::mt19937::max()));
}

}  // namespace platform
