// The additive blend four pixels at a time gives BlendChannel's byte for every channel value,
// target and factor a dab uses: the fill's factor for each paint alpha, and the rim's share
// of it for each coverage.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "nail_editor/paint/PixelOps.h"

namespace lacquerly {
namespace {

using namespace pixel_ops;

// The target of test number t: each channel runs through all 256 values as t does.
void TargetOf(int t, std::uint8_t target[4]) {
    target[0] = static_cast<std::uint8_t>(t);
    target[1] = static_cast<std::uint8_t>(255 - t);
    target[2] = static_cast<std::uint8_t>(t * 7 + 3);
    target[3] = static_cast<std::uint8_t>(t * 29 + 11);
}

// 259 pixels: the first 256 hold every value in every channel (pixel i has i + 64c in channel
// c), the last three are a tail that goes one pixel at a time.
std::vector<std::uint8_t> EveryValueRow() {
    std::vector<std::uint8_t> row(259 * 4);
    for (int i = 0; i < 259; ++i)
        for (int c = 0; c < 4; ++c)
            row[static_cast<std::size_t>(i * 4 + c)] = static_cast<std::uint8_t>(i * 5 + 64 * c + i / 256);
    return row;
}

TEST(BlendRowToward, GivesBlendChannelsByteForEveryValueTargetAndFillFactor) {
    std::vector<float> factors = {0.0f, 1.0f, 0.5f, 1.0f / 3.0f, 0.1f, 0.9999f};
    // The fill's factor of every paint alpha at the default strength, at full strength and
    // at an odd one.
    for (float strength : {0.5f, 1.0f, 0.37f})
        for (int a = 0; a < 256; ++a) factors.push_back(ClampFactor(strength * static_cast<float>(a) / 255.0f));
    const std::vector<std::uint8_t> before = EveryValueRow();
    std::vector<std::uint8_t> row;
    for (float f : factors)
        for (int t = 0; t < 256; ++t) {
            std::uint8_t target[4];
            TargetOf(t, target);
            // The way the processor picks, and each width on its own.
            for (int way = 0; way < 3; ++way) {
                row = before;
                if (way == 0) BlendRowToward(row.data(), 259, target, f);
                if (way == 1) BlendRowTowardBy<4>(row.data(), 259, target, f);
                if (way == 2) BlendRowTowardBy<8>(row.data(), 259, target, f);
                for (std::size_t i = 0; i < row.size(); ++i)
                    ASSERT_EQ(row[i], BlendChannel(before[i], target[i % 4], f))
                        << "way " << way << ", factor " << f << ", target " << int(target[i % 4]) << ", value "
                        << int(before[i]) << ", pixel " << i / 4;
            }
        }
}

TEST(BlendRowToward, BlendsEveryPixelOnceForEveryRowLength) {
    // Rows shorter than a step and rows ending part way into one: each pixel blended once.
    const std::vector<std::uint8_t> before = EveryValueRow();
    const std::uint8_t target[4] = {250, 3, 128, 77};
    for (float f : {0.5f, 0.2f, 1.0f})
        for (int n = 1; n <= 40; ++n)
            for (int way = 0; way < 3; ++way) {
                std::vector<std::uint8_t> row = before;
                if (way == 0) BlendRowToward(row.data(), n, target, f);
                if (way == 1) BlendRowTowardBy<4>(row.data(), n, target, f);
                if (way == 2) BlendRowTowardBy<8>(row.data(), n, target, f);
                for (std::size_t i = 0; i < row.size(); ++i) {
                    const std::uint8_t want =
                        i < static_cast<std::size_t>(n) * 4 ? BlendChannel(before[i], target[i % 4], f) : before[i];
                    ASSERT_EQ(row[i], want) << "way " << way << ", length " << n << ", factor " << f << ", byte " << i;
                }
            }
}

TEST(ReplaceOpaque, TakesThePatternPixelsAboveTheAlphaThresholdForEveryRowLength) {
    // Pattern pixel i has alpha i * 7 (every value around the threshold and beyond comes up).
    std::vector<std::uint8_t> canvas(64 * 4), pattern(64 * 4);
    for (int i = 0; i < 64; ++i)
        for (int c = 0; c < 4; ++c) {
            canvas[static_cast<std::size_t>(i * 4 + c)] = static_cast<std::uint8_t>(i * 3 + c);
            pattern[static_cast<std::size_t>(i * 4 + c)] =
                static_cast<std::uint8_t>(c == 3 ? (i * 7 + 60) % 256 : 200 - i - c);
        }
    for (int n = 1; n <= 64; ++n)
        for (int way = 0; way < 3; ++way) {
            std::vector<std::uint8_t> row = canvas;
            if (way == 0) ReplaceOpaque(row.data(), pattern.data(), n);
            if (way == 1) ReplaceOpaqueBy<4>(row.data(), pattern.data(), n);
            if (way == 2) ReplaceOpaqueBy<8>(row.data(), pattern.data(), n);
            for (std::size_t i = 0; i < row.size(); ++i) {
                const std::size_t pixel = i / 4;
                const bool paints = pixel < static_cast<std::size_t>(n) && pattern[pixel * 4 + 3] > 100;
                ASSERT_EQ(row[i], paints ? pattern[i] : canvas[i]) << "way " << way << ", length " << n << ", byte " << i;
            }
        }
}

TEST(BlendFour, GivesBlendChannelsByteForEveryValueAndRimCoverage) {
    const std::vector<std::uint8_t> before = EveryValueRow();
    for (float f : {1.0f, 0.5f, 0.37f * 200.0f / 255.0f, 0.0039215f})
        for (int t = 0; t < 256; t += 15) {
            std::uint8_t target[4];
            TargetOf(t, target);
            const BlendTarget4 t4(target);
            // Every rim factor 0..256, a different one on each of the four pixels.
            for (unsigned a = 0; a <= 256; ++a) {
                const unsigned lane[4] = {a, 256 - a, (a * 3) % 257, (a + 128) % 257};
                float laneFactor[4];
                for (int k = 0; k < 4; ++k) laneFactor[k] = f * static_cast<float>(lane[k]) / 256.0f;
                const F32x4 fv =
                    F32x4{f, f, f, f} * F32x4{float(lane[0]), float(lane[1]), float(lane[2]), float(lane[3])} / 256.0f;
                for (std::size_t at = 0; at + 16 <= 256 * 4; at += 16) {
                    U32x4 w;
                    std::memcpy(&w, before.data() + at, sizeof w);
                    const U32x4 out = BlendFour(w, t4, fv);
                    std::uint8_t got[16];
                    std::memcpy(got, &out, sizeof got);
                    for (std::size_t i = 0; i < 16; ++i)
                        ASSERT_EQ(got[i], BlendChannel(before[at + i], target[i % 4], laneFactor[i / 4]))
                            << "factor " << f << " x " << lane[i / 4] << "/256, target " << int(target[i % 4])
                            << ", value " << int(before[at + i]);
                }
            }
        }
}

}  // namespace
}  // namespace lacquerly
