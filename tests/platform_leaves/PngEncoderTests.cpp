// The PNG encoder writes files any reader takes, with every pixel as given, whatever the
// picture's size cuts it into: one strip, several strips compressed side by side, strips of
// unequal length, one pixel wide, rows stored bottom-up or top-down. libpng's own reader,
// which checks every chunk's CRC and the zlib checksum, is the judge.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/PngEncoder.h"

namespace {

// Pixels that neither compress to nothing nor stay raw: noise on the left, flat panels and a
// vertical gradient on the right, as a capture of the game has.
std::vector<std::uint8_t> Picture(int width, int height, int bpp) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * bpp);
    std::uint32_t seed = 7;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < bpp; ++c) {
                seed = seed * 1664525u + 1013904223u;
                const std::uint8_t noise = static_cast<std::uint8_t>(seed >> 24);
                const std::uint8_t smooth =
                    static_cast<std::uint8_t>(c == 3 ? 200 + x % 50 : (y * 255 / height + c * 60));
                pixels[(static_cast<std::size_t>(y) * width + x) * bpp + c] = x < width / 3 ? noise : smooth;
            }
    return pixels;
}

// What libpng reads from `file`, top row first in the picture's own format; empty when it
// refuses the file (`why` says why).
std::vector<std::uint8_t> ReadBack(const std::vector<std::uint8_t>& file, int bpp, int& width, int& height,
                                   std::string& why) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        why = image.message;
        return {};
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    image.format = bpp == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        why = image.message;
        png_image_free(&image);
        return {};
    }
    return pixels;
}

TEST(PngEncoder, EveryPixelReadsBackWhateverTheStripsAndTheRowOrder) {
    const struct {
        const char* what;
        int width, height, bpp;
    } cases[] = {
        {"a small picture, one strip", 7, 5, 3},
        {"a capture's size, four strips", 1080, 1920, 3},
        {"a capture's size with alpha", 1080, 1920, 4},
        {"strips of unequal length", 33, 515, 4},
        {"just too short for two strips", 40, 511, 3},
        {"one pixel wide", 1, 1200, 3},
        {"one row", 300, 1, 4},
    };
    for (const auto& c : cases) {
        for (const bool bottomUp : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (bottomUp ? ", rows stored bottom-up" : ", rows stored top-down"));
            const std::vector<std::uint8_t> topDown = Picture(c.width, c.height, c.bpp);
            const auto rowBytes = static_cast<std::ptrdiff_t>(c.width) * c.bpp;
            std::vector<std::uint8_t> stored = topDown;
            if (bottomUp)
                for (int y = 0; y < c.height; ++y)
                    std::copy_n(topDown.begin() + rowBytes * y, rowBytes, stored.begin() + rowBytes * (c.height - 1 - y));
            const std::uint8_t* top = bottomUp ? stored.data() + rowBytes * (c.height - 1) : stored.data();
            const std::vector<std::uint8_t> file =
                platform::EncodePng(top, bottomUp ? -rowBytes : rowBytes, c.width, c.height, c.bpp);
            ASSERT_FALSE(file.empty());
            int width = 0, height = 0;
            std::string why;
            const std::vector<std::uint8_t> back = ReadBack(file, c.bpp, width, height, why);
            ASSERT_FALSE(back.empty()) << "libpng refused the file: " << why;
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
            ASSERT_EQ(back.size(), topDown.size());
            std::size_t firstWrong = 0;
            while (firstWrong < back.size() && back[firstWrong] == topDown[firstWrong]) ++firstWrong;
            EXPECT_EQ(firstWrong, back.size()) << "the first wrong byte is in row " << firstWrong / rowBytes;
        }
    }
}

TEST(PngEncoder, NoFileForNoPictureOrAnUnknownPixelSize) {
    const std::uint8_t pixels[12] = {};
    EXPECT_TRUE(platform::EncodePng(pixels, 6, 0, 2, 3).empty());
    EXPECT_TRUE(platform::EncodePng(pixels, 6, 2, 0, 3).empty());
    EXPECT_TRUE(platform::EncodePng(pixels, 4, 2, 2, 2).empty());
    EXPECT_TRUE(platform::EncodePng(nullptr, 6, 2, 2, 3).empty());
    EXPECT_FALSE(platform::EncodePng(pixels, 6, 2, 2, 3).empty());
}

}  // namespace
