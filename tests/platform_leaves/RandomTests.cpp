/*
 * Draws from a seeded random generator and checks that its numbers repeat, stay within their
 * limits and spread over the range. The generator is one shared state behind static calls, so the
 * tests that rely on a sequence seed it first, and every later draw depends on the ones before it.
 */
#include <climits>
#include <set>
#include <vector>

#include "platform/Random.h"
#include "platform_leaves/LeafTestSupport.h"

namespace {

using platform::Random;

// A mixed sequence of every kind of draw.
std::vector<double> Draws(std::uint32_t seed) {
    Random::InitState(seed);
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(Random::Range(0, 1000));
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(Random::value());
    }
    return out;
}

TEST(RandomTest, TheSameSeedRepeatsEveryDraw) {
    EXPECT_EQ(Draws(1234), Draws(1234));
    EXPECT_NE(Draws(1234), Draws(1235));
}

// Pinned values: a change of mapping would change every seeded run (and recorded tests).
TEST(RandomTest, SeededDrawsAreStableAcrossBuilds) {
    Random::InitState(5489);  // mt19937's default seed: its first output is 3499211612
    // The generator's 32-bit output is scaled by multiplying and keeping the high half: 3499211612
    // * 1000 / 2^32 is about 814.7, so the draw is 814.
    EXPECT_EQ(Random::Range(0, 1000), static_cast<int>((3499211612ull * 1000) >> 32));
}

TEST(RandomTest, IntegerRangesExcludeTheirMaximum) {
    const struct { int min, max; } cases[] = {{0, 4}, {-3, 3}, {10, 11}, {INT_MIN, INT_MAX}, {-100, -90}};
    Random::InitState(7);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // Widened before subtracting, since INT_MAX - INT_MIN overflows an int. That span is far
        // beyond 4000 draws, so only the short ranges must show every value.
        const long long span = static_cast<long long>(c.max) - c.min;
        if (span <= 10) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span) << "every value must come up";
        }
    }
}

TEST(RandomTest, EmptyIntegerRangesGiveTheirMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(7, 2), 7);
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
    Random::InitState(99);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Range(-2.5f, 4.0f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 4.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    // The range is 6.5 wide, so about 300 of the 20000 draws should fall in its lowest 0.1.
    EXPECT_LT(lo, -2.4f) << "draws should spread over the whole range";
    EXPECT_GT(hi, 3.9f);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
