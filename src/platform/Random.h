#pragma once
// The game's random numbers: one seedable generator (std::mt19937) for the whole process.
//
// Rules:
// - Unseeded, each run starts from a different state; InitState(seed) makes every later
//   draw repeat exactly, on every platform (the mapping from the generator's output to a
//   range is ours, not the standard library's, whose distributions differ between vendors).
// - Range(int, int) excludes its maximum; Range(float, float) and value() include both ends.
// - Main thread only.
#include <cstdint>

namespace platform {

class Random {
public:
    static void InitState(std::uint32_t seed);

    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A number in [min, max].
    static float Range(float min, float max);
    // A number in [0, 1].
    static float value();
};

}  // namespace platform
