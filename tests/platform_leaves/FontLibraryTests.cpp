/*
 * Checks which font file the font library settles on and how it hands out opened fonts. The
 * fixture clears the set path, records the font that is then found in systemFont, and skips the
 * test if there is none; the tests use that file as the expected fallback or copy it to stand for
 * another font. The library is reached through static calls, so its state outlives a test:
 * teardown clears the path and closes the fonts, and a test that changes the environment calls
 * CloseAll before it searches again.
 */
#include <SDL_ttf.h>

#include <filesystem>

#include "platform/FontLibrary.h"
#include "platform_leaves/LeafTestSupport.h"

namespace {

namespace fs = std::filesystem;
using leaves::ScopedEnv;
using leaves::WarnedAbout;
using platform::FontLibrary;

class FontLibraryTest : public leaves::LeafTest {
protected:
    void SetUp() override {
        LeafTest::SetUp();
        FontLibrary::SetFontPath("");
        systemFont = FontLibrary::FontPath();
        if (systemFont.empty()) GTEST_SKIP() << "this machine has no font for fontconfig to find";
    }
    void TearDown() override {
        FontLibrary::SetFontPath("");
        FontLibrary::CloseAll();
        LeafTest::TearDown();
    }
    std::string systemFont;
};

TEST_F(FontLibraryTest, FontsAreCachedPerSize) {
    TTF_Font* small = FontLibrary::OpenFont(12);
    TTF_Font* large = FontLibrary::OpenFont(48);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    // Asking again for size 12 must give the same pointer, so callers share one font for each
    // size.
    EXPECT_EQ(FontLibrary::OpenFont(12), small);
    EXPECT_NE(small, large);
    EXPECT_GT(TTF_FontHeight(large), TTF_FontHeight(small));
}

TEST_F(FontLibraryTest, TheEnvironmentVariableComesFirst) {
    const std::string copy = temp / "MyFont.ttf";
    fs::copy_file(systemFont, copy);
    ScopedEnv font("LACQUERLY_FONT", copy);
    // SetUp has already searched for a font, so that result is dropped before the variable is
    // expected to count.
    FontLibrary::CloseAll();
    EXPECT_EQ(FontLibrary::FontPath(), copy);
    EXPECT_NE(FontLibrary::OpenFont(20), nullptr);
}

TEST_F(FontLibraryTest, AFontThatDoesNotOpenFallsBackWithAWarning) {
    leaves::WriteText(temp / "fake.ttf", "not a font");
    // Two ways to fail: a path with no file, and a file that exists but holds no font.
    for (std::string bad : {temp / "none.ttf", temp / "fake.ttf"}) {
        SCOPED_TRACE(bad);
        platform::Log::ClearCapture();
        FontLibrary::SetFontPath(bad);
        EXPECT_EQ(FontLibrary::FontPath(), systemFont);
        EXPECT_TRUE(WarnedAbout(bad));
        EXPECT_NE(FontLibrary::OpenFont(16), nullptr);
    }
}

// A machine whose fontconfig knows no fonts (a packaged build on a bare system).
class NoSystemFontsTest : public FontLibraryTest {
protected:
    void SetUp() override {
        FontLibraryTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // rest would run with an empty systemFont.
        if (IsSkipped()) return;
        leaves::WriteText(temp / "empty.conf", "<?xml version=\"1.0\"?><fontconfig></fontconfig>");
        emptyConfig.emplace("FONTCONFIG_FILE", temp / "empty.conf");
        FontLibrary::CloseAll();  // the next search reads this configuration
    }
    void TearDown() override {
        // The variable is put back first, so that the CloseAll in the base teardown leaves later
        // searches to the machine's own configuration.
        emptyConfig.reset();
        FontLibraryTest::TearDown();
    }
    std::optional<ScopedEnv> emptyConfig;
};

TEST_F(NoSystemFontsTest, TheBundledFontIsUsed) {
    fs::create_directories(AssetFile("fonts"));
    // systemFont was recorded before the configuration was emptied, so it still names a real file
    // to copy.
    fs::copy_file(systemFont, AssetFile("fonts/Bundled.ttf"));
    EXPECT_EQ(FontLibrary::FontPath(), AssetFile("fonts/Bundled.ttf"));
    EXPECT_NE(FontLibrary::OpenFont(30), nullptr);
}

TEST_F(NoSystemFontsTest, NoFontAtAllGivesNullAndOneWarning) {
    EXPECT_EQ(FontLibrary::OpenFont(30), nullptr);
    EXPECT_TRUE(WarnedAbout("no font found"));
    // Counted after the first failure: two more failed opens, one at a new size, must add no line.
    const auto lines = platform::Log::LineCount();
    EXPECT_EQ(FontLibrary::OpenFont(30), nullptr);
    EXPECT_EQ(FontLibrary::OpenFont(31), nullptr);
    EXPECT_EQ(platform::Log::LineCount(), lines) << "the missing font is reported once";
}

}  // namespace
