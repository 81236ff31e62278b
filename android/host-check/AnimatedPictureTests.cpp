// The animated pictures of the Android library (the host check's build of the Android source
// set): the time-lapse's WebP is made and read back through the libwebp the library is linked
// with, and no GIF is made or read, as the package has no giflib.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/AnimatedPicture.h"

namespace {

using platform::AnimatedPicture;

// Builds a one-colour, opaque picture as packed RGBA: four bytes a pixel, rows one after another
// with no padding. The tests know every pixel beforehand, so any pixel of a decoded frame can
// stand for the whole.
std::vector<std::uint8_t> Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // The cast comes first so that the product is worked out in size_t and not in int; 32 by 24
    // gives 3072 bytes.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = r, rgba[i + 1] = g, rgba[i + 2] = b, rgba[i + 3] = 255;
    return rgba;
}

TEST(AndroidAnimatedPicture, MakesWebPAndNoGif) {
    const struct {
        AnimatedPicture::Format format;
        bool made;
    } cases[] = {{AnimatedPicture::Format::WebP, true}, {AnimatedPicture::Format::Gif, false}};
    for (const auto& c : cases)
        EXPECT_EQ(AnimatedPicture::CanMake(c.format), c.made) << AnimatedPicture::Suffix(c.format);
}

TEST(AndroidAnimatedPicture, AWebPReadsBackWithItsFramesSizeAndLength) {
    constexpr int kWidth = 32, kHeight = 24, kFps = 10;
    AnimatedPicture picture(AnimatedPicture::Format::WebP, kWidth, kHeight, kFps, 90.0f);
    const auto red = Solid(kWidth, kHeight, 220, 30, 40), blue = Solid(kWidth, kHeight, 30, 40, 220);
    // At 10 frames a second a frame lasts 100 ms. The two equal reds become one stored frame of
    // 200 ms and the blue adds 100 ms, which is where the 2 frames and 300 ms below come from.
    ASSERT_TRUE(picture.Add(red, kWidth, kHeight));
    ASSERT_TRUE(picture.Add(red, kWidth, kHeight));
    ASSERT_TRUE(picture.Add(blue, kWidth, kHeight));
    // The refused frame must leave no trace: the counts and the length checked below are those of
    // the three accepted frames.
    EXPECT_FALSE(picture.Add(Solid(kWidth + 1, kHeight, 0, 0, 0), kWidth + 1, kHeight)) << "a frame of another size";
    const std::vector<std::uint8_t> file = picture.Finish();
    ASSERT_FALSE(file.empty());
    const auto info = AnimatedPicture::Inspect(file);
    ASSERT_TRUE(info.has_value()) << "libwebp's decoder cannot read it";
    EXPECT_EQ(info->format, AnimatedPicture::Format::WebP);
    EXPECT_EQ(info->width, kWidth);
    EXPECT_EQ(info->height, kHeight);
    EXPECT_EQ(info->frames, 2) << "the unchanged second frame only makes the first last longer";
    EXPECT_EQ(info->durationMs, 300);
    EXPECT_EQ(info->loops, 0) << "played for ever";
    const auto frames = AnimatedPicture::DecodeFrames(file);
    ASSERT_EQ(frames.size(), 2u);
    const struct {
        const std::vector<std::uint8_t>& decoded;
        const std::vector<std::uint8_t>& made;
    } shown[] = {{frames.front(), red}, {frames.back(), blue}};
    for (const auto& s : shown) {
        ASSERT_EQ(s.decoded.size(), s.made.size());
        // Byte offset of the centre pixel: (12 * 32 + 16) * 4 = 1600, the red byte, with green and
        // blue right after it.
        const std::size_t middle = (static_cast<std::size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4;
        // Colours may shift a little in encoding, so a channel may be off by up to 12; red and
        // blue differ by far more, so swapped frames would still fail. Alpha is not compared.
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(s.decoded[middle + c], s.made[middle + c], 12) << "channel " << c;
    }
}

TEST(AndroidAnimatedPicture, AGifTakesNoFrameAndGivesNoBytes) {
    AnimatedPicture picture(AnimatedPicture::Format::Gif, 8, 8, 10, 90.0f);
    EXPECT_FALSE(picture.Add(Solid(8, 8, 1, 2, 3), 8, 8));
    EXPECT_EQ(picture.frameCount(), 0);
    EXPECT_TRUE(picture.Finish().empty());
    // A whole GIF of one white pixel, which giflib would read.
    const std::vector<std::uint8_t> gif{'G',  'I', 'F', '8', '9',  'a',  1, 0, 1, 0,    0x80, 0, 0,    0xff, 0xff,
                                        0xff, 0,   0,   0,   0x21, 0xf9, 4, 0, 0, 0,    0,    0, 0x2c, 0,    0,
                                        0,    0,   1,   0,   1,    0,    0, 2, 2, 0x44, 1,    0, 0x3b};
    // The bytes are a complete picture, so a refusal here comes from the format and not from
    // damaged data.
    EXPECT_FALSE(AnimatedPicture::Inspect(gif).has_value());
    EXPECT_TRUE(AnimatedPicture::DecodeFrames(gif).empty());
}

}  // namespace
