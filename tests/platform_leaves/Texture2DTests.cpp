/*
 * These tests pin down how a texture stores its pixels, tells the renderer what to upload, and
 * moves to and from PNG files and SDL surfaces. Textures keep row 0 at the bottom while files and
 * surfaces start at the top, so most cases paint rows in different colours and check where each
 * one lands. PNG input is built by libpng helpers, and SDL_image serves as the independent judge
 * of what a file holds, both for files the texture wrote and for files it decoded. Failed loads
 * are checked by their empty result and by the logged warning.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/Texture2D.h"
#include "platform_leaves/LeafTestSupport.h"

namespace {

using leaves::PngWithRowsTopFirst;
using leaves::Rgb;
using leaves::WarnedAbout;
using platform::Color32;
using platform::PixelRect;
using platform::Texture2D;
using platform::TextureFormat;

// All three are opaque, so they compare equal after a trip through RGB24, which reads back with
// alpha 255.
const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

class Texture2DTest : public leaves::LeafTest {};

// A decoded surface, for checking what a PNG we wrote really holds (top row first).
struct Decoded {
    // Stays null when the decoding or the conversion fails; check it before calling At, which
    // reads through it.
    SDL_Surface* surface = nullptr;
    explicit Decoded(const std::vector<std::uint8_t>& png) {
        // SDL reads the vector's bytes in place, so they must stay alive until the load below
        // ends; the 1 passed there makes IMG_Load_RW close the stream, even on failure.
        SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
        SDL_Surface* raw = IMG_Load_RW(rw, 1);
        // RGBA32 means R, G, B, A in memory order on any byte order, which is what lets At read
        // the bytes by position. The conversion makes a second surface, so the raw one is freed as
        // well.
        if (raw) surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    ~Decoded() { SDL_FreeSurface(surface); }
    Color32 At(int x, int rowFromTop) const {
        // Rows are stepped by the pitch, not by width * 4, because SDL may pad the end of a row.
        auto* p = static_cast<const std::uint8_t*>(surface->pixels) + rowFromTop * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

// The PNG colour type byte of the header: 2 = RGB, 6 = RGB with alpha.
int PngColorType(const std::vector<std::uint8_t>& png) { return png.size() > 25 ? png[25] : -1; }

TEST_F(Texture2DTest, PixelsByFormat) {
    const struct {
        TextureFormat format;
        int bytesPerPixel;
        Color32 written, read;
    } cases[] = {
        {TextureFormat::RGBA32, 4, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {TextureFormat::RGB24, 3, {10, 20, 30, 40}, {10, 20, 30, 255}},  // no alpha: opaque
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytesPerPixel);
        Texture2D t(5, 3, c.format);
        EXPECT_EQ(t.BytesPerPixel(), c.bytesPerPixel);
        // Rows are packed without padding: 60 bytes for RGBA32 and 45 for RGB24. Pixel (4, 2) is
        // the last one, so its bytes start at 56 and 42.
        ASSERT_EQ(t.RawData().size(), size_t(5 * 3 * c.bytesPerPixel));
        t.SetPixel(4, 2, c.written);
        EXPECT_EQ(t.GetPixel(4, 2), c.read);
        // The paint engine indexes the bytes itself: pixel (x, y) starts at (y * width + x) * bpp.
        const size_t index = (2 * 5 + 4) * c.bytesPerPixel;
        EXPECT_EQ(t.RawData()[index], 10);
        EXPECT_EQ(t.RawData()[index + 2], 30);
        EXPECT_EQ(t.GetPixelFloat(4, 2).g, 20 / 255.0f);
    }
}

TEST_F(Texture2DTest, OutOfRangeReadsAreTransparentAndWritesIgnored) {
    Texture2D t(4, 4);
    // A copy, not a reference, so the comparison at the end sees any byte the writes below
    // changed.
    const auto before = t.RawData();
    // Each edge is passed by one step. Without a check on x, (4, 0) would give index 0 * 4 + 4,
    // which is pixel (0, 1): a valid byte but the wrong pixel, which only comparing the whole
    // buffer would reveal.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {100, 100}}) {
        t.SetPixel(x, y, kRed);
        EXPECT_EQ(t.GetPixel(x, y), Color32{}) << x << "," << y;
    }
    EXPECT_EQ(t.RawData(), before);
}

TEST_F(Texture2DTest, ApplyMarksWhatTheRendererMustUpload) {
    Texture2D t(10, 8);
    const auto v0 = t.version();
    // The two rectangles cover x 2..4 and 5..6, y 3..5 and 1..2, so their bounding box is {2, 1,
    // 4, 4}. This also needs a new texture to have nothing pending, or the union would be larger.
    t.ApplyRect({2, 3, 2, 2});
    t.ApplyRect({5, 1, 1, 1});
    EXPECT_EQ(t.PendingUpload().x, 2);
    EXPECT_EQ(t.PendingUpload().y, 1);
    EXPECT_EQ(t.PendingUpload().width, 4);
    EXPECT_EQ(t.PendingUpload().height, 4);
    EXPECT_GT(t.version(), v0);

    // Stands in for the renderer having uploaded; otherwise the next rectangle would be joined to
    // the old one.
    t.ClearPendingUpload();
    t.ApplyRect({8, 6, 10, 10});  // runs past the corner: clipped
    EXPECT_EQ(t.PendingUpload().x, 8);
    EXPECT_EQ(t.PendingUpload().width, 2);
    EXPECT_EQ(t.PendingUpload().height, 2);

    t.ClearPendingUpload();
    // Taken before both calls below, so the last check shows that the version rose by the end, not
    // which of the two calls raised it.
    const auto v1 = t.version();
    t.ApplyRect({20, 20, 3, 3});  // wholly outside
    EXPECT_TRUE(t.PendingUpload().Empty());
    t.Apply();
    EXPECT_EQ(t.PendingUpload().width, 10);
    EXPECT_EQ(t.PendingUpload().height, 8);
    EXPECT_GT(t.version(), v1);
}

// An empty rectangle adds nothing to a union, whichever side it is on: counting its corner at the
// origin would turn {1, 2, 3, 4} into {0, 0, 4, 6}. Otherwise the result is the bounding box, so
// {0, 0, 2, 2} with {5, 5, 1, 1} reaches to 6 both ways.
TEST_F(Texture2DTest, RectUnion) {
    const struct {
        PixelRect a, b;
        PixelRect expected;
    } cases[] = {
        {{0, 0, 0, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {{1, 2, 3, 4}, {0, 0, 0, 0}, {1, 2, 3, 4}},
        {{0, 0, 2, 2}, {5, 5, 1, 1}, {0, 0, 6, 6}},
        {{3, 3, 4, 4}, {4, 4, 1, 1}, {3, 3, 4, 4}},
    };
    for (const auto& c : cases) {
        const PixelRect u = c.a.Union(c.b);
        EXPECT_EQ(std::tie(u.x, u.y, u.width, u.height),
                  std::tie(c.expected.x, c.expected.y, c.expected.width, c.expected.height));
    }
}

// Rows of two bytes in buffers whose rows are longer (padding marked 0xEE on the source and
// 0xDD on the destination): the rows land in the other order, and only the row bytes move.
TEST_F(Texture2DTest, RowsAreCopiedInTheOtherOrderLeavingThePaddingAlone) {
    const struct { std::size_t srcPitch, dstPitch; } pitches[] = {{2, 2}, {3, 2}, {2, 4}, {4, 3}};
    for (const auto& p : pitches) {
        SCOPED_TRACE(::testing::Message() << "pitches " << p.srcPitch << " -> " << p.dstPitch);
        const int height = 3;
        std::vector<std::uint8_t> src(p.srcPitch * height, 0xEE), dst(p.dstPitch * height, 0xDD);
        // Source row y holds 10 * y and 10 * y + 1, so every byte tells which row and column it
        // came from.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 2; ++x)
                src[static_cast<std::size_t>(y) * p.srcPitch + x] = static_cast<std::uint8_t>(10 * y + x);
        platform::CopyRowsFlipped(src.data(), p.srcPitch, dst.data(), p.dstPitch, 2, height);
        for (int y = 0; y < height; ++y) {
            // With a destination pitch of 4, source row 0 lands in row 2, at byte 8.
            const std::size_t row = static_cast<std::size_t>(height - 1 - y) * p.dstPitch;
            EXPECT_EQ(dst[row], 10 * y) << "source row " << y;
            EXPECT_EQ(dst[row + 1], 10 * y + 1) << "source row " << y;
            // Copying a whole source pitch instead of the two row bytes would put 0xEE here.
            for (std::size_t x = 2; x < p.dstPitch; ++x) EXPECT_EQ(dst[row + x], 0xDD) << "padding of row " << y;
        }
    }
}

TEST_F(Texture2DTest, LoadRawTextureDataOfTheWrongSizeIsIgnored) {
    Texture2D t(2, 2);
    t.name = "nail";
    // A 2 x 2 texture needs 16 bytes; one byte short must leave the zeroed pixels alone and log a
    // warning that carries the texture's name.
    t.LoadRawTextureData(std::vector<std::uint8_t>(15, 9));
    EXPECT_EQ(t.RawData(), std::vector<std::uint8_t>(16, 0));
    EXPECT_TRUE(WarnedAbout("nail"));
    t.LoadRawTextureData(std::vector<std::uint8_t>(16, 9));
    EXPECT_EQ(t.GetPixel(1, 1), (Color32{9, 9, 9, 9}));
}

TEST_F(Texture2DTest, CloneIsADeepCopy) {
    Texture2D t(3, 3);
    t.name = "original";
    t.SetPixel(1, 1, kRed);
    auto copy = t.Clone();
    copy->SetPixel(1, 1, kBlue);
    EXPECT_EQ(t.GetPixel(1, 1), kRed);
    EXPECT_EQ(copy->name, "original");
}

// Image files store the top row first; our row 0 is the bottom. A PNG whose top row is red
// must decode with red at y = height - 1, for RGBA and RGB files alike.
TEST_F(Texture2DTest, DecodePutsTheTopRowOfTheFileAtTheTop) {
    for (bool alpha : {true, false}) {
        SCOPED_TRACE(alpha ? "RGBA file" : "RGB file");
        auto png = PngWithRowsTopFirst(5, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, alpha);
        auto t = Texture2D::DecodePNG(png);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), 5);
        EXPECT_EQ(t->height(), 3);
        EXPECT_EQ(t->format(), TextureFormat::RGBA32);
        EXPECT_EQ(t->GetPixel(4, 2), kRed) << "the file's top row must be our last row";
        EXPECT_EQ(t->GetPixel(0, 1), kGreen);
        EXPECT_EQ(t->GetPixel(2, 0), kBlue) << "the file's bottom row must be our row 0";
    }
}

TEST_F(Texture2DTest, EncodeWritesOurTopRowFirstInEitherFormat) {
    const struct {
        TextureFormat format;
        int pngColorType;
    } cases[] = {{TextureFormat::RGBA32, 6}, {TextureFormat::RGB24, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pngColorType);
        Texture2D t(4, 3, c.format);
        for (int x = 0; x < 4; ++x) {
            t.SetPixel(x, 0, kBlue);
            t.SetPixel(x, 1, kGreen);
            t.SetPixel(x, 2, kRed);
        }
        auto png = t.EncodeToPNG();
        ASSERT_FALSE(png.empty());
        EXPECT_EQ(PngColorType(png), c.pngColorType) << "RGB24 must be saved without alpha";
        // Read back with SDL_image rather than DecodePNG: if our encoder and decoder both forgot
        // the flip, the two mistakes would cancel out and go unseen.
        Decoded d(png);
        ASSERT_TRUE(d.surface);
        EXPECT_EQ(d.surface->w, 4);
        EXPECT_EQ(d.surface->h, 3);
        EXPECT_EQ(d.At(0, 0), kRed) << "our top row (y = 2) must be the file's first";
        EXPECT_EQ(d.At(3, 2), kBlue);
    }
}

TEST_F(Texture2DTest, PngRoundTripKeepsEveryPixel) {
    for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
        Texture2D t(7, 5, format);
        // The factors keep every channel within a byte (at most 222, 204, 168 and 220), and alpha
        // runs from 40 to 220, so a format that keeps alpha must carry partly clear pixels
        // exactly.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                t.SetPixel(
                    x, y,
                    {std::uint8_t(x * 37), std::uint8_t(y * 51), std::uint8_t(x * y * 7), std::uint8_t(40 + x * 30)});
        auto back = Texture2D::DecodePNG(t.EncodeToPNG());
        ASSERT_TRUE(back);
        ASSERT_EQ(back->width(), 7);
        ASSERT_EQ(back->height(), 5);
        // Compared with what the source texture reads, not with what was written, since RGB24
        // drops the alpha.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) ASSERT_EQ(back->GetPixel(x, y), t.GetPixel(x, y)) << x << "," << y;
    }
}

// A PNG of every kind a file may be, written by libpng: the pixels vary in every channel,
// with clear pixels of every colour.
std::vector<std::uint8_t> PngOfKind(png_uint_32 format, int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // For a palette format this counts the channels of a map entry, so the buffer is larger than
    // needed: the writer then reads one index byte per pixel from its start.
    const int channels = static_cast<int>(PNG_IMAGE_SAMPLE_CHANNELS(format));
    const bool wide = (format & PNG_FORMAT_FLAG_LINEAR) != 0;
    std::vector<png_uint_16> wideSamples(static_cast<std::size_t>(width) * height * channels);
    std::vector<png_byte> samples(wideSamples.size());
    // An index may be any byte value, so the map has all 256 entries, with room for four bytes
    // each; a map without alpha uses the first 768 bytes.
    std::vector<png_byte> colourMap(256 * 4);
    for (std::size_t i = 0; i < colourMap.size(); ++i)
        colourMap[i] = static_cast<png_byte>((i * 53 + i / 4 * 7) & 0xFF);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                const std::size_t at = (static_cast<std::size_t>(y) * width + x) * channels + c;
                // Pixel (0, 0) gets 0, 71 and 142 in its first three channels. The transparent
                // colour case below relies on these numbers, so change them together.
                const unsigned value = (x * 37u + y * 11u + c * 71u + (x * y) % 29u) & 0xFF;
                samples[at] = static_cast<png_byte>(value);
                // Multiplying by 257 repeats the byte in both halves (71 gives 0x4747), and the
                // small addend makes the halves differ, as in 0x4748, so the 16-bit files hold
                // more than widened 8-bit values.
                wideSamples[at] = static_cast<png_uint_16>(value * 257u + (x + c) % 7u);
            }
    if (format & PNG_FORMAT_FLAG_COLORMAP) image.colormap_entries = 256;
    png_alloc_size_t size = 0;
    const void* buffer = wide ? static_cast<const void*>(wideSamples.data()) : samples.data();
    const void* map = (format & PNG_FORMAT_FLAG_COLORMAP) ? colourMap.data() : nullptr;
    // The first call only measures and the second writes. In both, the first 0 keeps 16-bit
    // samples from being reduced to 8 bits, and the second says the rows are packed. A failure
    // gives an empty vector, which the test rejects.
    if (!png_image_write_get_memory_size(image, size, 0, buffer, 0, map)) return {};
    std::vector<std::uint8_t> png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, buffer, 0, map)) return {};
    png.resize(size);
    return png;
}

// The PNG with a chunk of `type` holding `data` put right after its header, and without the
// colour-space chunks libpng's writer adds (an sRGB chunk would override a gamma).
std::vector<std::uint8_t> WithChunk(std::vector<std::uint8_t> png, const char* type, std::vector<std::uint8_t> data) {
    // Starts after the 8-byte signature. A chunk takes 12 bytes (length, type, CRC) plus its data,
    // so the closing IEND, which has no data, still fits the condition. After an erase the next
    // chunk slides to the same offset, so `at` moves only past chunks that are kept.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = static_cast<std::size_t>(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 |
                                   png[at + 3];
        const std::string name(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        if (name == "sRGB" || name == "gAMA" || name == "cHRM")
            png.erase(png.begin() + static_cast<std::ptrdiff_t>(at),
                      png.begin() + static_cast<std::ptrdiff_t>(at + 12 + length));
        else at += 12 + length;
    }
    std::vector<std::uint8_t> chunk;
    const auto size = static_cast<std::uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<std::uint8_t>(size >> shift));
    // Exactly four characters are taken, without the string's terminator.
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length, hence the 4 bytes skipped. With a
    // wrong CRC libpng would discard such an optional chunk, and the case would no longer test it.
    const auto crc = static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4)));
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<std::uint8_t>(crc >> shift));
    // The signature, then the IHDR chunk: 12 bytes around 13 of data. Both gAMA and tRNS must come
    // before the image data, which this place ensures.
    const std::size_t afterHeader = 8 + 25;
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(afterHeader), chunk.begin(), chunk.end());
    return png;
}

// What SDL_image's PNG decoder alone makes of the file, as a texture.
std::shared_ptr<Texture2D> DecodedBySdlImage(const std::vector<std::uint8_t>& png) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* surface = IMG_LoadPNG_RW(rw);
    // IMG_LoadPNG_RW leaves the stream open, unlike IMG_Load_RW when told to free it.
    SDL_RWclose(rw);
    if (!surface) return nullptr;
    auto texture = Texture2D::FromSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

// Whatever decodes a file (libpng straight into the texture for the game's own kinds, SDL_image
// for the others), its pixels are the ones SDL_image alone gives: every kind of file, and files
// whose extra chunks (a gamma, a colour space, a transparent colour) would make a decoder that
// honours them give other pixels.
TEST_F(Texture2DTest, EveryKindOfPngDecodesToThePixelsSdlImageGives) {
    const std::vector<std::uint8_t> gammaOne{0, 1, 0x86, 0xA0};           // 100000: linear
    // Two bytes per channel, high byte first: 0, 71, 142, as PngOfKind gives pixel (0, 0).
    const std::vector<std::uint8_t> transparentRgb{0, 0, 0, 71, 0, 142};  // the colour of the corner pixel
    const struct {
        const char* what;
        std::vector<std::uint8_t> png;
    } cases[] = {
        {"RGBA, 8 bits", PngOfKind(PNG_FORMAT_RGBA, 61, 47)},
        {"RGB, 8 bits", PngOfKind(PNG_FORMAT_RGB, 61, 47)},
        {"grey", PngOfKind(PNG_FORMAT_GRAY, 33, 20)},
        {"grey and alpha", PngOfKind(PNG_FORMAT_GA, 33, 20)},
        {"a palette with alpha", PngOfKind(PNG_FORMAT_RGBA_COLORMAP, 40, 30)},
        {"a palette", PngOfKind(PNG_FORMAT_RGB_COLORMAP, 40, 30)},
        {"RGBA, 16 bits", PngOfKind(PNG_FORMAT_LINEAR_RGB_ALPHA, 25, 18)},
        {"RGB, 16 bits", PngOfKind(PNG_FORMAT_LINEAR_RGB, 25, 18)},
        {"RGBA with a gamma of 1", WithChunk(PngOfKind(PNG_FORMAT_RGBA, 30, 20), "gAMA", gammaOne)},
        {"RGB with a gamma of 1", WithChunk(PngOfKind(PNG_FORMAT_RGB, 30, 20), "gAMA", gammaOne)},
        {"RGB with a transparent colour", WithChunk(PngOfKind(PNG_FORMAT_RGB, 30, 20), "tRNS", transparentRgb)},
        {"one pixel", PngOfKind(PNG_FORMAT_RGBA, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.png.empty());
        const auto expected = DecodedBySdlImage(c.png);
        ASSERT_TRUE(expected);
        const auto decoded = Texture2D::DecodePNG(c.png);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->format(), TextureFormat::RGBA32);
        ASSERT_EQ(decoded->width(), expected->width());
        ASSERT_EQ(decoded->height(), expected->height());
        const auto& got = decoded->RawData();
        const auto& want = expected->RawData();
        // Finding the first difference gives one message instead of thousands. For the 61 x 47
        // file a row is 244 bytes, so a difference at byte 500 is reported in row 2.
        std::size_t firstWrong = 0;
        while (firstWrong < want.size() && got[firstWrong] == want[firstWrong]) ++firstWrong;
        EXPECT_EQ(firstWrong, want.size()) << "the first wrong byte is in row "
                                           << firstWrong / (want.size() / decoded->height()) << " from the bottom";
    }
}

TEST_F(Texture2DTest, BadImagesAreLoggedNotThrown) {
    EXPECT_EQ(Texture2D::DecodePNG({'n', 'o', 't', ' ', 'p', 'n', 'g'}), nullptr);
    EXPECT_TRUE(WarnedAbout("cannot decode"));
    EXPECT_EQ(Texture2D::DecodePNG({}), nullptr);

    Texture2D t(2, 2);
    t.SetPixel(0, 0, kRed);
    EXPECT_FALSE(t.LoadImage({1, 2, 3}));
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.GetPixel(0, 0), kRed) << "a failed load must leave the texture alone";
    // A texture without pixels encodes to an empty vector.
    EXPECT_TRUE(Texture2D(0, 0).EncodeToPNG().empty());
}

TEST_F(Texture2DTest, LoadImageReplacesSizeAndPixelsAndAsksForUpload) {
    // The size and the format both differ from the file's, so each check below can pass only if
    // the load replaced them.
    Texture2D t(2, 2, TextureFormat::RGB24);
    t.ClearPendingUpload();
    const auto v = t.version();
    ASSERT_TRUE(t.LoadImage(PngWithRowsTopFirst(6, {{255, 0, 0}, {0, 0, 255}}, true)));
    EXPECT_EQ(t.width(), 6);
    EXPECT_EQ(t.height(), 2);
    EXPECT_EQ(t.format(), TextureFormat::RGBA32);
    EXPECT_EQ(t.GetPixel(5, 1), kRed);
    EXPECT_EQ(t.GetPixel(0, 0), kBlue);
    EXPECT_GT(t.version(), v);
    EXPECT_EQ(t.PendingUpload().width, 6);
}

// Screen capture reads a top-down surface into an RGB texture.
TEST_F(Texture2DTest, FromSurfaceFlipsAndConverts) {
    // The channel order differs from the texture's, so copying the bytes unconverted would not
    // give the expected red and blue.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 255));
    SDL_Rect top{0, 0, 2, 1};
    SDL_FillRect(s, &top, SDL_MapRGB(s->format, 255, 0, 0));
    auto t = Texture2D::FromSurface(s, TextureFormat::RGB24);
    // FromSurface does not take over the surface; the caller still frees it, and the texture is
    // read only afterwards.
    SDL_FreeSurface(s);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->format(), TextureFormat::RGB24);
    EXPECT_EQ(t->GetPixel(1, 1), kRed);
    EXPECT_EQ(t->GetPixel(0, 0), kBlue);
    EXPECT_EQ(Texture2D::FromSurface(nullptr), nullptr);
}

TEST_F(Texture2DTest, SpriteCoversTheWholeTexture) {
    auto texture = std::make_shared<Texture2D>(30, 20);
    auto sprite = platform::Sprite::Create(texture, "ring3");
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_EQ(sprite->name, "ring3");
    EXPECT_EQ(std::tie(sprite->rect.x, sprite->rect.y, sprite->rect.width, sprite->rect.height),
              std::make_tuple(0, 0, 30, 20));

    // A missing texture still gives a sprite, with an empty rectangle and a warning naming it, so
    // the result can be used without a null check.
    auto none = platform::Sprite::Create(nullptr, "ghost");
    EXPECT_TRUE(none->rect.Empty());
    EXPECT_TRUE(WarnedAbout("ghost"));
}

}  // namespace
