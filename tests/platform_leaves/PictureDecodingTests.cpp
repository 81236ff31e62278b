// Pictures from files the game did not write: only PNG and SVG are decoded, each only by its
// own decoder, no picture larger than PictureHeader::kMaxSide a side is allocated, and a
// decoder's half-made result never reaches the texture code. The files in pictures/ are
// damaged files that once made the game allocate gigabytes, copy from a null pointer or
// crash in the SVG rasteriser.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AssetLoader.h"
#include "platform/FileSystem.h"
#include "platform/PictureHeader.h"
#include "platform/Texture2D.h"
#include "platform_leaves/LeafTestSupport.h"

namespace {

using leaves::PngWithRowsTopFirst;
using leaves::WarnedAbout;
using leaves::WriteBytes;
using leaves::WriteText;
using platform::AssetLoader;
using platform::PictureHeader;
using platform::Texture2D;

// A missing file is reported but does not stop the test, as a fatal assertion cannot be used in a
// function that returns a value. The report matters: the empty bytes returned instead would be
// refused as well, and a test that expects a refusal would pass without its fixture.
std::vector<std::uint8_t> Fixture(const std::string& name) {
    auto bytes = platform::FileSystem::ReadFile(std::string(LACQUERLY_TEST_DIR) + "/pictures/" + name);
    EXPECT_TRUE(bytes) << "the fixture " << name << " is missing";
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A PNG signature and IHDR chunk declaring width x height, and nothing after it.
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
    // The eight signature bytes, then the length of the IHDR data as four bytes with the highest
    // first (13), then the chunk's name. Width starts at byte 16 and height at byte 20.
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
    // The CRC is left as four zero bytes, not computed, so a row that accepts such a header also
    // shows that the size is read without checking it. The whole comes to 33 bytes.
    for (std::uint8_t rest : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(rest);  // depth, colour type, ..., CRC
    return b;
}

class PictureDecodingTest : public leaves::LeafTest {};

TEST_F(PictureDecodingTest, APngHeaderGivesItsSizeWithinTheBound) {
    // The bound is tested on both sides: 8192 is accepted, and 8193 is refused in either
    // direction. A width of 0x80000000 would turn negative in a signed 32-bit int and slip under a
    // plain upper bound. Cutting to 20 bytes leaves the width whole and the height missing, and
    // changing byte 12 turns the name IHDR into XHDR.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int width, height;  // 0: refused
    } cases[] = {
        {"a real file", PngWithRowsTopFirst(7, {{1, 2, 3}, {4, 5, 6}}, true), 7, 2},
        {"the largest allowed", PngHeader(8192, 8192), 8192, 8192},
        {"one too wide", PngHeader(8193, 1), 0, 0},
        {"one too tall", PngHeader(1, 8193), 0, 0},
        {"a width past 2^31", PngHeader(0x80000000u, 1), 0, 0},
        {"no width", PngHeader(0, 4), 0, 0},
        {"cut inside the header",
         [] {
             auto b = PngHeader(4, 4);
             b.resize(20);
             return b;
         }(),
         0, 0},
        {"a first chunk that is not IHDR",
         [] {
             auto b = PngHeader(4, 4);
             b[12] = 'X';
             return b;
         }(),
         0, 0},
        {"a BMP", Fixture("huge-header.bmp"), 0, 0},
        {"an XCF", Fixture("short.xcf"), 0, 0},
        {"nothing", {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        const auto size = PictureHeader::ReadPng(c.bytes, why);
        if (c.width == 0) {
            EXPECT_FALSE(size) << "a file that is no PNG of an allowed size must be refused";
            EXPECT_FALSE(why.empty()) << "a refusal says why";
            // A refused row has no size to look at, so the checks below must not be reached.
            continue;
        }
        ASSERT_TRUE(size) << why;
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
    }
}

TEST_F(PictureDecodingTest, AnSvgRootElementGivesItsSizeWithinTheBound) {
    // Sizes are rounded up to whole pixels, so 10.2 gives 11 and 0.5 gives 1. Plain numbers and px
    // are read, in either kind of quotes; a percentage, cm, a word or an unquoted value is
    // refused, as is a root with only a viewBox. A byte order mark, XML declaration, comment and
    // doctype may come before the root, and the > inside the comment must not end it early. The
    // root's name must match whole: svgx is not svg.
    const struct {
        const char* text;
        int width, height;  // 0: refused
    } cases[] = {
        {R"(<svg width="20" height="10"/>)", 20, 10},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" height='10px' width = "20px"><rect/></svg>)", 20, 10},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- art > words -->\n<!DOCTYPE svg>\n<svg width=\"3\" height=\"4\">", 3,
         4},
        {R"(<svg width="10.2" height="0.5">)", 11, 1},
        {R"(<svg width="8192" height="8192">)", 8192, 8192},
        {R"(<svg width="8193" height="1">)", 0, 0},
        {R"(<svg width="1" height="1e9">)", 0, 0},
        {R"(<svg width="1" height="1e400">)", 0, 0},
        {R"(<svg width="0" height="5">)", 0, 0},
        {R"(<svg width="-5" height="5">)", 0, 0},
        {R"(<svg width="100%" height="5">)", 0, 0},
        {R"(<svg width="2cm" height="5">)", 0, 0},
        {R"(<svg width="five" height="5">)", 0, 0},
        {R"(<svg height="5">)", 0, 0},
        {R"(<svg viewBox="0 0 4 4">)", 0, 0},
        {R"(<svg width="4" height="4)", 0, 0},
        {R"(<svg width=4 height=4>)", 0, 0},
        {R"(<svgx width="4" height="4">)", 0, 0},
        {R"(<rect width="4" height="4"/>)", 0, 0},
        {R"(<!-- never closed <svg width="4" height="4">)", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Declared anew for each row, so a reason left by an earlier refusal cannot pass for this
        // one.
        std::string why;
        const auto size = PictureHeader::ReadSvg(Bytes(c.text), why);
        if (c.width == 0) {
            EXPECT_FALSE(size) << "an SVG without a readable size of at most 8192 a side must be refused";
            EXPECT_FALSE(why.empty()) << "a refusal says why";
            continue;
        }
        ASSERT_TRUE(size) << why;
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
    }
    std::string why;
    // The size in this damaged file is readable but far too large, and the reason must quote it,
    // not just say that the file is bad.
    EXPECT_FALSE(PictureHeader::ReadSvg(Fixture("malformed.svg"), why));
    EXPECT_NE(why.find("222222222"), std::string::npos) << "the refusal names the size: " << why;
}

// Real PNGs, so that the decoder itself would take them: the bound is the only thing that
// stops the wider one.
TEST_F(PictureDecodingTest, ThePngDecoderTakesNothingPastTheBound) {
    // One row is enough to reach the bound in width and keeps the picture small.
    const auto atTheBound = Texture2D::DecodePNG(PngWithRowsTopFirst(PictureHeader::kMaxSide, {{9, 9, 9}}, false));
    ASSERT_TRUE(atTheBound);
    EXPECT_EQ(atTheBound->width(), PictureHeader::kMaxSide);
    platform::Log::ClearCapture();
    // This form of DecodePNG takes no string for the reason and logs it as a warning, which the
    // next line looks for.
    EXPECT_EQ(Texture2D::DecodePNG(PngWithRowsTopFirst(PictureHeader::kMaxSide + 1, {{9, 9, 9}}, false)), nullptr);
    EXPECT_TRUE(WarnedAbout("more than 8192 a side"));
}

// A cut file made SDL_image's reader read its last chunk again and again, never returning: a
// file whose chunks do not lie whole within it, up to the end chunk, reaches no decoder.
TEST_F(PictureDecodingTest, ACutPngIsRefusedAndNeverHangsTheDecoder) {
    const std::vector<std::uint8_t> whole = PngWithRowsTopFirst(4, {{9, 9, 9}, {200, 10, 10}}, false);
    // Shows that the refusals below come from the cuts and not from the picture they are made
    // from.
    ASSERT_TRUE(Texture2D::DecodePNG(whole)) << "the uncut file decodes";
    // The fuzzer's find: a 4 x 4 picture's header, then a colour-space chunk longer than the rest.
    const std::vector<std::uint8_t> found = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                             0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04,
                                             0x08, 0x06, 0x00, 0x00, 0x00, 0xa9, 0xf1, 0x9e, 0x7e, 0x00, 0x00, 0x00,
                                             0x2b, 0x63, 0x48, 0x52, 0x4d, 0x49, 0x44, 0x41, 0x54, 0x78};
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {{"the fuzzer's find", found}};
    // The signature and IHDR chunk take 33 bytes, so 34 leaves one byte of the next chunk. The end
    // chunk is 12 bytes long: a cut of 13 removes it and the last byte of the chunk before it, and
    // a cut of 1 spoils only the end chunk itself.
    for (std::size_t cut : {std::size_t{34}, whole.size() / 2, whole.size() - 13, whole.size() - 1})
        cases.push_back({"cut to " + std::to_string(cut) + " of " + std::to_string(whole.size()) + " bytes",
                         {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)}});
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        std::string why;
        EXPECT_EQ(Texture2D::DecodePNG(bytes, why), nullptr);
        // The reason must be the cut itself; a refusal on other grounds would not show that the
        // chunks were walked to the end.
        EXPECT_NE(why.find("cut short"), std::string::npos) << why;
    }
}

TEST_F(PictureDecodingTest, OnlyPngsReachThePngDecoder) {
    // The last row has a header that is acceptable by itself, so it gets past the size check and
    // must be refused for having nothing after it.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"a BMP header declaring 50000 x 50000", Fixture("huge-header.bmp")},
        {"an XCF cut after its width", Fixture("short.xcf")},
        {"an SVG", Bytes(R"(<svg width="4" height="4"><rect width="4" height="4"/></svg>)")},
        {"a PNG header and no pixels", PngHeader(4, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_EQ(Texture2D::DecodePNG(c.bytes, why), nullptr);
        EXPECT_FALSE(why.empty());
    }
}

// The path names the format: a file is never decoded as whatever its bytes look like.
TEST_F(PictureDecodingTest, AssetsDecodeOnlyAsTheFormatTheirPathNames) {
    // Both real pictures are red and 4 wide, so one set of checks at the end of the loop serves
    // the PNG and the SVG.
    const auto png = PngWithRowsTopFirst(4, {{255, 0, 0}, {255, 0, 0}}, true);
    const std::string svg = R"(<svg width="4" height="2"><rect width="4" height="2" fill="#ff0000"/></svg>)";
    WriteBytes(AssetFile("art/real.png"), png);
    WriteText(AssetFile("art/real.svg"), svg);
    // These two are good pictures under the wrong extension: a loader that went by the bytes would
    // show them, so they must be refused for the name alone.
    WriteBytes(AssetFile("art/png-named.svg"), png);
    WriteText(AssetFile("art/svg-named.png"), svg);
    WriteBytes(AssetFile("art/bmp-named.png"), Fixture("huge-header.bmp"));
    WriteBytes(AssetFile("art/xcf-named.png"), Fixture("short.xcf"));
    WriteBytes(AssetFile("art/malformed.svg"), Fixture("malformed.svg"));
    AssetLoader::SetRasterRoot("");
    const struct {
        const char* path;
        bool loads;
    } cases[] = {
        {"art/real.png", true},       {"art/real.svg", true},       {"art/png-named.svg", false},
        {"art/svg-named.png", false}, {"art/bmp-named.png", false}, {"art/xcf-named.png", false},
        {"art/malformed.svg", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        platform::Log::ClearCapture();
        const platform::TexturePtr t = AssetLoader::LoadTexture(c.path);
        ASSERT_TRUE(t) << "an asset never loads as nullptr";
        // The warning has to name the path for a refused file, and a good file must load without
        // one. The capture is cleared for each row so that only this load counts.
        EXPECT_EQ(WarnedAbout(c.path), !c.loads);
        if (!c.loads) {
            EXPECT_EQ(t->width(), AssetLoader::kPlaceholderSize) << "a refused picture shows the placeholder";
            continue;
        }
        EXPECT_EQ(t->width(), 4);
        // Every pixel is the same red, so the check does not depend on which row the texture
        // stores first.
        EXPECT_EQ(t->GetPixel(0, 0), (platform::Color32{255, 0, 0, 255}));
    }
    // The shared teardown does not touch the raster root, so the test sets it back itself.
    AssetLoader::SetRasterRoot(std::nullopt);
}

// The rasteriser is given the size the root element declares (or the size asked for), so a
// nested element that declares a larger one cannot make it allocate more.
TEST_F(PictureDecodingTest, AnSvgRasterisesAtMostAtTheSizeItWasGiven) {
    // The inner element asks for 3000 x 3000 inside a root of 20 x 10; the plain file is the same
    // picture without it, for comparison.
    WriteText(
        AssetFile("art/nested.svg"),
        R"(<svg width="20" height="10"><svg width="3000" height="3000"><rect width="20" height="10"/></svg></svg>)");
    WriteText(AssetFile("art/plain.svg"), R"(<svg width="20" height="10"><rect width="20" height="10"/></svg>)");
    AssetLoader::SetRasterRoot("");
    for (const char* path : {"art/nested.svg", "art/plain.svg"}) {
        SCOPED_TRACE(path);
        const platform::TexturePtr own = AssetLoader::LoadTexture(path);
        EXPECT_LE(own->width(), 20);
        EXPECT_LE(own->height(), 10);
        // Twice the declared size is asked for, and then the request is the limit instead of the
        // root's 20 x 10.
        const platform::TexturePtr asked = AssetLoader::LoadTexture(path, 40, 20);
        EXPECT_LE(asked->width(), 40);
        EXPECT_LE(asked->height(), 20);
    }
    platform::Log::ClearCapture();
    // Only the width is past the bound, by one pixel, though the file itself declares a small
    // size. The caller still gets a texture, the placeholder.
    const platform::TexturePtr tooLarge = AssetLoader::LoadTexture("art/plain.svg", PictureHeader::kMaxSide + 1, 10);
    EXPECT_TRUE(WarnedAbout("art/plain.svg")) << "a size past the bound asked for by code is refused too";
    EXPECT_EQ(tooLarge->width(), AssetLoader::kPlaceholderSize);
    AssetLoader::SetRasterRoot(std::nullopt);
}

// A decoder that half understood a file can hand back a surface without pixels.
TEST_F(PictureDecodingTest, ASurfaceWithoutPixelsMakesNoTexture) {
    // A height of 0 gives a valid surface object with no pixel memory behind it.
    SDL_Surface* empty = SDL_CreateRGBSurfaceWithFormat(0, 64, 0, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(empty) << SDL_GetError();
    EXPECT_EQ(Texture2D::FromSurface(empty), nullptr);
    // FromSurface does not take the surface over when it refuses it, so the test frees it.
    SDL_FreeSurface(empty);
    // This one claims 4 x 4 pixels, with a pitch of 16 for four pixels of four bytes, but its
    // pixel pointer is null. Looking at the dimensions alone would let it through and copy from
    // null.
    SDL_Surface* borrowed = SDL_CreateRGBSurfaceWithFormatFrom(nullptr, 4, 4, 32, 16, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(borrowed) << SDL_GetError();
    EXPECT_EQ(Texture2D::FromSurface(borrowed), nullptr);
    SDL_FreeSurface(borrowed);
    // A decoder that fails outright returns no surface at all, and that must give no texture
    // either.
    EXPECT_EQ(Texture2D::FromSurface(nullptr), nullptr);
}

}  // namespace
