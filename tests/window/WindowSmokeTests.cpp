// The game in a real X window (Xvfb, through xvfb-run), played with real mouse events
// (xdotool, in play_in_window.sh): the privacy notice accepted, Play, the middle hand
// chosen, nail 2 opened and painted by a drag. The game's own script photographs the hand
// choice and the painted nail from the window's frames; this test checks that they show
// those scenes. Once on a phone-shaped screen, once in a landscape window, where the game is
// letterboxed and every click has to find its way through the letterbox.
//
// Skipped, with a message, only when xvfb-run is not installed; scripts/install-deps
// installs it, with xdotool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "e2e/E2eSupport.h"

namespace window {
namespace {

using namespace e2e;

// A program on the PATH, or an empty path.
fs::path OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return fs::path(dir) / program;
    return {};
}

// The first brush's colour, cherry (220, 30, 62), as the window shows it.
bool Cherry(platform::Color32 c) { return Near(c, {220, 30, 62}, 20); }

// Under the address sanitizer, the X and D-Bus libraries that SDL loads for a window keep
// allocations at exit, some in libraries already unloaded, which no suppression can name.
// Leaks of the game's own are found by every headless test; here leak detection is off.
std::vector<std::string> WindowEnvironment() {
#if defined(__SANITIZE_ADDRESS__)
    return {"ASAN_OPTIONS=detect_leaks=0"};
#else
    return {};
#endif
}

class WindowSmokeTest : public GameProgramTest {
protected:
    void SetUp() override {
        xvfbRun = OnPath("xvfb-run");
        if (xvfbRun.empty())
            GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it): no X server for the window";
        ASSERT_FALSE(OnPath("xdotool").empty()) << "xdotool is missing: scripts/install-deps installs it with xvfb";
        GameProgramTest::SetUp();
    }

    // Plays the road under an X screen of `screen` (WxH), the window resized to `window` if given.
    void Play(const std::string& screen, const std::string& window = {}) {
        const fs::path here = fs::path(LACQUERLY_TEST_DIR);
        // Each run looks for a free display from a number of its own: two at once never race.
        const std::string display = std::to_string(100 + ::getpid() % 800);
        std::vector<std::string> args = {"-a",
                                         "-n",
                                         display,
                                         "-s",
                                         "-screen 0 " + screen + "x24",
                                         "sh",
                                         (here / "play_in_window.sh").string(),
                                         binary.string(),
                                         folder.path(),
                                         (here / "scripts" / "window_road.txt").string()};
        if (!window.empty()) args.push_back(window);
        const Exit run = RunProgram(xvfbRun, args, folder.path(), WindowEnvironment(), std::chrono::seconds(300));
        std::ifstream game(folder / "game.txt");
        std::stringstream log;
        log << game.rdbuf();
        ASSERT_EQ(run.code, 0) << run.output << "\n--- the game's log:\n" << log.str();
        ASSERT_NE(log.str().find("window_road.txt passed"), std::string::npos) << log.str();
        std::ifstream properties(folder / "window-properties.txt");
        std::stringstream read;
        read << properties.rdbuf();
        windowProperties = read.str();
        choose = ReadPicture(fs::path(folder.path()) / "choose.png");
        finger = ReadPicture(fs::path(folder.path()) / "finger.png");
        ASSERT_TRUE(choose && finger);
    }

    // The pixel at a point of the 1080 x 1920 view, in a picture of the view at any size.
    static platform::Color32 AtView(const platform::Texture2D& picture, int x, int y) {
        const float s = picture.width() / 1080.0f;
        return At(picture, static_cast<int>(x * s), static_cast<int>(y * s));
    }

    // The hand choice over the main menu, and nail 2 with a cherry stroke across its tip.
    void ExpectTheRoadsScenes() {
        EXPECT_TRUE(Near(AtView(*choose, 540, 380), {255, 178, 139}, 20))
            << "the hand choice's orange header " << Show(AtView(*choose, 540, 380));
        EXPECT_TRUE(Near(AtView(*choose, 540, 1300), {255, 246, 249}, 12))
            << "its white panel " << Show(AtView(*choose, 540, 1300));
        const float s = finger->width() / 1080.0f;
        const int red =
            CountIn(*finger, static_cast<int>(540 * s), static_cast<int>(750 * s), static_cast<int>(120 * s), Cherry);
        EXPECT_GT(red, 0.25 * (240 * s) * (240 * s)) << "the stroke the mouse painted across nail 2";
        EXPECT_TRUE(Near(AtView(*finger, 92, 1656), {220, 30, 62}, 20))
            << "the nail editor's first colour, cherry " << Show(AtView(*finger, 92, 1656));
    }

    fs::path xvfbRun;
    std::string windowProperties;  // xprop's _NET_WM_ICON and WM_CLASS of the game's window
    testsupport::TempFolder folder{"window"};
    platform::TexturePtr choose, finger;
};

TEST_F(WindowSmokeTest, APhoneShapedScreenPlaysTheRoadWithTheMouse) {
    Play("720x1280");
    if (HasFatalFailure()) return;
    // The window fits the screen in portrait; its frames fill it.
    EXPECT_LE(finger->width(), 720);
    EXPECT_NEAR(finger->height() * 1080.0 / finger->width(), 1920.0, 4.0) << "the view keeps its portrait shape";
    ExpectTheRoadsScenes();
    // The window shows the game's icon, and the desktop can pair it with the menu entry.
    EXPECT_NE(windowProperties.find("Icon (64 x 64)"), std::string::npos) << windowProperties;
    EXPECT_NE(windowProperties.find("\"com.lacquerly.game\""), std::string::npos) << windowProperties;
}

TEST_F(WindowSmokeTest, ALandscapeWindowLetterboxesTheGameAndStillTakesItsClicks) {
    Play("1280x720", "1200x675");
    if (HasFatalFailure()) return;
    // The view is the window's full height and a portrait strip of its width.
    EXPECT_EQ(finger->height(), 675);
    EXPECT_NEAR(finger->width(), 675 * 1080.0 / 1920.0, 1.0);
    ExpectTheRoadsScenes();
}

}  // namespace
}  // namespace window
