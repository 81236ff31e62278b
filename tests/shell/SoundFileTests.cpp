// The shipped sound effects as a player hears them, measured from their samples: the
// feedback effects are short and soft (quieter than the click they play beside), start and
// end at silence so that none clicks when it starts or is cut off, and the brush loop joins
// its end to its start without a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace {

struct Wave {
    int rate = 0;
    std::vector<float> samples;  // mono, -1..1
    float seconds() const { return rate ? static_cast<float>(samples.size()) / static_cast<float>(rate) : 0.0f; }
};

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// A 16-bit mono PCM WAV file; an empty wave when the file is anything else.
Wave Read(const std::string& asset) {
    Wave wave;
    const auto bytes = platform::FileSystem::ReadFile(platform::FileSystem::AssetPath(asset));
    if (!bytes || bytes->size() < 12 || std::memcmp(bytes->data(), "RIFF", 4) != 0) return wave;
    const std::vector<std::uint8_t>& b = *bytes;
    int channels = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && body + 16 <= b.size()) {
            channels = U16(b, body + 2);
            wave.rate = static_cast<int>(U32(b, body + 4));
            bits = U16(b, body + 14);
        } else if (std::memcmp(&b[at], "data", 4) == 0 && channels == 1 && bits == 16) {
            for (std::size_t i = body; i + 1 < std::min<std::size_t>(b.size(), body + size); i += 2)
                wave.samples.push_back(static_cast<float>(static_cast<std::int16_t>(U16(b, i))) / 32768.0f);
        }
        at = body + size + (size & 1);
    }
    return wave;
}

float Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

TEST(SoundFiles, EachFeedbackEffectIsShortSoftAndStartsAndEndsAtSilence) {
    struct Case {
        const char* file;
        float longestSeconds;
    } cases[] = {{"sounds/stamp.wav", 0.3f}, {"sounds/pop.wav", 0.3f},     {"sounds/swish.wav", 0.5f},
                 {"sounds/chime.wav", 1.0f}, {"sounds/sparkle.wav", 1.0f}, {"sounds/brush.wav", 1.0f}};
    const Wave click = Read("sounds/click.wav");
    ASSERT_FALSE(click.samples.empty()) << "the click is the level the effects stay under";
    const float clickPeak = Peak(click.samples, 0, click.samples.size());
    for (const Case& c : cases) {
        const Wave wave = Read(c.file);
        ASSERT_FALSE(wave.samples.empty()) << c.file << " is no 16-bit mono WAV";
        EXPECT_EQ(wave.rate, 44100) << c.file;
        EXPECT_GT(wave.seconds(), 0.08f) << c.file << ": too short to be heard";
        EXPECT_LE(wave.seconds(), c.longestSeconds) << c.file;
        const float peak = Peak(wave.samples, 0, wave.samples.size());
        EXPECT_GT(peak, 0.1f) << c.file << ": too quiet to be heard";
        EXPECT_LT(peak, 0.75f * clickPeak) << c.file << ": louder than a soft effect beside the click";
        // Each starts at silence; each but the loop (whose end flows into its start, below)
        // ends in a silent millisecond.
        EXPECT_LT(std::abs(wave.samples.front()), 0.01f) << c.file << " starts with a step";
        if (std::string(c.file) != "sounds/brush.wav") {
            EXPECT_LT(Peak(wave.samples, wave.samples.size() - 44, wave.samples.size()), 0.01f)
                << c.file << ": its last millisecond is not silent, so it ends with a click";
        }
    }
}

TEST(SoundFiles, TheBrushLoopJoinsItsEndToItsStartLikeAnyTwoOfItsSamples) {
    const Wave brush = Read("sounds/brush.wav");
    ASSERT_GT(brush.samples.size(), 1000u);
    // The steps between neighbouring samples inside the loop: the seam may be no larger
    // than the loop's own ordinary steps.
    std::vector<float> steps;
    for (std::size_t i = 1; i < brush.samples.size(); ++i)
        steps.push_back(std::abs(brush.samples[i] - brush.samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    const float typical = steps[steps.size() * 9 / 10];
    EXPECT_LE(std::abs(brush.samples.front() - brush.samples.back()), typical) << "the loop clicks at its seam";
}

}  // namespace
