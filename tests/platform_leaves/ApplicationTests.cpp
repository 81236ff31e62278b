/*
 * Checks how Application picks the data and asset folders, passes on links, records a wish to quit
 * and controls the screen saver. These settings are static and outlive a case, so the fixture or
 * the case itself puts them back, while ScopedEnv keeps a changed environment variable to one
 * block. The folder cases set a source, ask for the path and compare its exact text, so a trailing
 * slash left on it fails them. AssetLoader is asked as well because its raster folder is derived
 * from the current asset root.
 */
#include <SDL.h>

#include <filesystem>
#include <optional>

#include "platform/AssetLoader.h"
#include "platform_leaves/LeafTestSupport.h"

namespace {

namespace fs = std::filesystem;
using leaves::ScopedEnv;
using leaves::TempFolder;
using platform::Application;

class ApplicationTest : public leaves::LeafTest {
protected:
    // The URL handler and the quit flag would otherwise carry over into the next case. A handler
    // may also hold references to locals of the test that set it, and those are gone by now.
    void TearDown() override {
        Application::SetOpenUrlHandler({});
        Application::ResetQuitRequest();
        LeafTest::TearDown();
    }
};

// Which folder wins: the --data-dir flag, then LACQUERLY_DATA_DIR, then <XDG data home>/
// lacquerly (pointed into a temp folder through XDG_DATA_HOME so no real data is touched).
TEST_F(ApplicationTest, DataFolderPrecedence) {
    TempFolder root;
    const std::string flag = root / "flag", env = root / "env", xdg = root / "xdg";
    // An empty optional means that source is absent: the environment variable is unset, and the
    // flag is passed on as an empty string, which has to count as no flag at all.
    const struct {
        const char* what;
        std::optional<std::string> override, env;
        std::string expected;
    } cases[] = {
        {"flag over environment", flag, env, flag},
        {"flag alone", flag, std::nullopt, flag},
        {"environment alone", std::nullopt, env, env},
        {"a trailing slash is dropped", std::nullopt, env + "//", env},
        {"flag with a trailing slash", flag + "/", env, flag},
        {"the XDG data home last", std::nullopt, std::nullopt, xdg + "/lacquerly"},
    };
    // Set outside the loop, so the XDG folder is on offer in every case and must lose to each
    // stronger source.
    ScopedEnv xdgHome("XDG_DATA_HOME", xdg);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases expect the same folder. Wiping the root first means that the directory
        // check below can only pass if this very call created it.
        fs::remove_all(root.path());
        ScopedEnv dataDir("LACQUERLY_DATA_DIR", c.env);
        Application::SetDataDirOverride(c.override.value_or(""));

        const std::string got = Application::persistentDataPath();
        EXPECT_EQ(got, c.expected);
        EXPECT_TRUE(fs::is_directory(got)) << "the data folder must be created when missing";
        EXPECT_NE(got.back(), '/') << "the game appends \"/TWK_cashe\" to it";
    }
}

TEST_F(ApplicationTest, AssetRootPrecedence) {
    Application::SetAssetRoot("");
    {
        ScopedEnv assets("LACQUERLY_ASSETS", std::nullopt);
        // This test program lies one folder below the game, whose share/lacquerly it finds.
        EXPECT_EQ(Application::assetRoot(), (fs::path(LACQUERLY_BUILD_SHARE) / "assets").lexically_normal().string());
        EXPECT_EQ(platform::AssetLoader::DefaultRasterRoot(),
                  (fs::path(LACQUERLY_BUILD_SHARE) / "raster").lexically_normal().string())
            << "the rasterised pictures beside the assets";
    }
    {
        // The variable ends in a slash and the answer does not. An explicit setting then beats the
        // variable, and setting an empty root uncovers the variable again.
        ScopedEnv assets("LACQUERLY_ASSETS", temp / "envAssets/");
        EXPECT_EQ(Application::assetRoot(), temp / "envAssets");
        Application::SetAssetRoot(temp / "setting");
        EXPECT_EQ(Application::assetRoot(), temp / "setting") << "the setting moves the root";
        Application::SetAssetRoot("");
        EXPECT_EQ(Application::assetRoot(), temp / "envAssets");
    }
}

// The rasterised pictures are found beside whatever asset folder is in use, as an install
// lays them out (share/lacquerly/{assets,raster}); an asset folder without them has none.
TEST_F(ApplicationTest, RasterFolderLiesBesideTheAssets) {
    TempFolder root;
    fs::create_directories(root / "with/assets");
    fs::create_directories(root / "with/raster");
    fs::create_directories(root / "without/assets");
    fs::create_directories(root / "without/assets/raster");
    const struct {
        const char* what;
        std::string assets, expected;
    } cases[] = {
        {"a sibling raster folder", root / "with/assets", root / "with/raster"},
        {"a trailing slash on the asset folder", root / "with/assets/", root / "with/raster"},
        {"a dot in the asset folder's path", root / "with/./assets", root / "with/raster"},
        {"no sibling: a raster folder inside the assets is not it", root / "without/assets", ""},
    };
    ScopedEnv assets("LACQUERLY_ASSETS", std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Application::SetAssetRoot(c.assets);
        EXPECT_EQ(platform::AssetLoader::DefaultRasterRoot(), c.expected);
    }
    // The root is static and still names a folder inside the temp folder that is about to go.
    Application::SetAssetRoot("");
}

TEST_F(ApplicationTest, OpenUrlGoesToTheHandlerAndTheLog) {
    std::vector<std::string> opened;
    Application::SetOpenUrlHandler([&](std::string url) { opened.push_back(std::move(url)); });
    Application::OpenURL("https://example.invalid/store");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.invalid/store"});
    EXPECT_TRUE(platform::Log::Contains("OpenURL: https://example.invalid/store"));

    // Without a handler, the dummy video driver of the tests must only log.
    Application::SetOpenUrlHandler({});
    Application::OpenURL("https://example.invalid/privacy");
    // The count stays at one, which shows that the removed handler was not called a second time.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(platform::Log::Contains("OpenURL: https://example.invalid/privacy"));
}

TEST_F(ApplicationTest, QuitIsARequestTheLoopReads) {
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    // Quit only raises a flag: control comes back here, and the flag stays up until it is reset.
    EXPECT_TRUE(Application::quitRequested());
    Application::ResetQuitRequest();
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(ApplicationTest, KeepScreenOnDisablesTheScreenSaver) {
    // SDL keeps the screen saver state in its video subsystem, so that has to be up before the
    // state can be switched and read. The matching quit at the end gives back the reference taken
    // here.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Application::SetKeepScreenOn(true);
    EXPECT_TRUE(Application::keepScreenOn());
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    Application::SetKeepScreenOn(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
