// The typical road through the whole game, played by the real program as a player plays
// it (scripts/typical_road.txt: taps, drags and the back key only), then judged by what the
// player saw: the script checks the objects shown and the quoted log lines as it goes, this
// test reads its screenshots and the picture it saved to the gallery.
#include <cmath>
#include <string>
#include <vector>

#include "e2e/E2eSupport.h"

namespace e2e {
namespace {

// Polish colours of colors/colors.json, exactly as painted.
constexpr Rgb kSky{96, 178, 240};          // colour 6
constexpr Rgb kTangerine{255, 146, 48};    // colour 2
constexpr Rgb kMint{160, 228, 206};        // the polka-dot pattern's ground
constexpr Rgb kHandleBlue{103, 183, 247};  // the resize-and-turn handle

bool StrawberryRed(platform::Color32 c) { return c.r > 200 && c.g < 110 && c.b < 130; }

// Points of the design as the hand scene and the showcase show it (hand picture point
// (x, y) is screen point (x + 90, y + 335)).
struct DesignPoint {
    const char* what;
    int x, y;
};
constexpr DesignPoint kNail2Sky{"nail 2's sky stroke", 572, 425};
constexpr DesignPoint kNail2Sticker{"nail 2's strawberry", 572, 470};
constexpr DesignPoint kNail2Tangerine{"nail 2's tangerine stroke", 572, 510};
constexpr DesignPoint kNail4Sky{"nail 4's copied sky stroke", 241, 644};
constexpr DesignPoint kNail4Tangerine{"nail 4's copied tangerine stroke", 257, 713};
constexpr DesignPoint kRing1{"the ring on the index finger", 694, 868};
constexpr DesignPoint kRing3{"the ring on the ring finger", 429, 853};
constexpr DesignPoint kBracelet{"the bracelet", 560, 1535};
constexpr DesignPoint kTattoo{"the tattoo's line", 560, 1240};
constexpr DesignPoint kDressed[] = {kNail2Sky, kNail2Sticker, kNail2Tangerine, kNail4Sky, kNail4Tangerine,
                                    kRing1,    kRing3,        kBracelet,       kTattoo};
// Bare nails and skin that the dressing leaves alone.
constexpr DesignPoint kUntouched[] = {
    {"nail 0", 905, 1100}, {"nail 1", 743, 535}, {"nail 3", 399, 511}, {"the palm", 480, 1100}};
// The showcase's buttons: home, background, sparkles, camera (their white icons).
constexpr DesignPoint kShowcaseButtons[] = {{"the home button", 110, 140},
                                            {"the background button", 340, 1790},
                                            {"the sparkles button", 540, 1790},
                                            {"the camera button", 740, 1790}};

// The showcase puts the hand its own way (smaller, lower, over a sleeve): a point of the
// hand scene's screen at the same point of the hand picture there. The hand scene shows
// the picture 1:1 centred 25 units below the screen's centre; the showcase at 0.86, centred
// 174 units below.
DesignPoint InShowcase(const DesignPoint& p) {
    constexpr float kScale = 0.86f;
    return {p.what, static_cast<int>(std::lround(540 + (p.x - 540) * kScale)),
            static_cast<int>(std::lround(960 + 174 + (p.y - 960 - 25) * kScale))};
}

// Somewhere within two pixels of (x, y) the picture shows `colour`, give or take `tolerance`
// per channel: the same design drawn at another scale.
bool ShowsNear(const platform::Texture2D& picture, int x, int y, platform::Color32 colour, int tolerance = 24) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (Near(At(picture, x + dx, y + dy), Rgb{colour.r, colour.g, colour.b}, tolerance)) return true;
    return false;
}

class TypicalRoadTest : public GameProgramTest {
protected:
    void SetUp() override {
        GameProgramTest::SetUp();
        fs::create_directories(folder / "data");
        fs::create_directories(folder / "gallery");
    }
    platform::TexturePtr Shot(const std::string& name) { return ReadPicture(fs::path(folder.path()) / name); }

    testsupport::TempFolder folder{"e2e-road"};
};

TEST_F(TypicalRoadTest, FromTheFirstFrameToASavedPictureAndBackToABareHand) {
    const Exit run = RunProgram(binary,
                                {"--headless", "--seed", "11", "--data-dir", folder / "data", "--gallery-dir",
                                 folder / "gallery", "--script", Script("typical_road.txt").string()},
                                folder.path());
    ASSERT_EQ(run.code, 0) << run.output;
    ASSERT_NE(run.output.find("typical_road.txt passed"), std::string::npos) << run.output;

    // --- The nail editor
    const auto painted = Shot("nail_painted.png");
    ASSERT_TRUE(painted);
    EXPECT_TRUE(Near(At(*painted, 540, 705), kSky, 0))
        << "the sky stroke across the tip " << Show(At(*painted, 540, 705));
    EXPECT_GT(CountIn(*painted, 420, 960, 12, [](auto c) { return Near(c, kMint, 25); }), 200)
        << "the polka-dot pattern across the middle";
    EXPECT_GT(CountIn(*painted, 420, 960, 12, [](auto c) { return c.r > 245 && c.g > 245 && c.b > 245; }), 20)
        << "with its white dots";
    EXPECT_GT(CountIn(*painted, 540, 890, 30, StrawberryRed), 800) << "sticker 5, the strawberry, at the draw point";

    const auto placed = Shot("decal_placed.png"), dragged = Shot("decal_dragged.png"), turned = Shot("decal_turned.png");
    ASSERT_TRUE(placed && dragged && turned);
    EXPECT_GT(DifferencesIn(*painted, *placed, 540, 830, 50), 1500) << "the decal appears at the nail's centre";
    EXPECT_EQ(DifferencesIn(*painted, *dragged, 540, 860, 20), 0) << "and leaves it when dragged";
    EXPECT_GT(DifferencesIn(*painted, *dragged, 600, 700, 40), 1000) << "for (600, 700)";
    EXPECT_TRUE(Near(At(*dragged, 693, 793), kHandleBlue, 20))
        << "its handle at its bottom-right corner " << Show(At(*dragged, 693, 793));
    EXPECT_TRUE(Near(At(*turned, 571, 850), kHandleBlue, 20))
        << "turned and grown, the handle follows the finger down and to the left " << Show(At(*turned, 571, 850));
    EXPECT_FALSE(Near(At(*turned, 693, 793), kHandleBlue, 40)) << "and is gone from the old corner";

    const auto stroked = Shot("stroked.png"), undone = Shot("undone.png"), redone = Shot("redone.png");
    ASSERT_TRUE(stroked && undone && redone);
    for (const int x : {450, 540, 630}) {
        EXPECT_TRUE(Near(At(*stroked, x, 1100), kTangerine, 0)) << "the tangerine stroke at x " << x;
        EXPECT_TRUE(SameColour(At(*undone, x, 1100), At(*painted, x, 1100))) << "undone: the nail as before, x " << x;
        EXPECT_TRUE(Near(At(*redone, x, 1100), kTangerine, 0)) << "redone: painted again, x " << x;
    }
    EXPECT_TRUE(Near(At(*undone, 540, 705), kSky, 0)) << "the undo takes only the last stroke";

    // --- The hand: nail 2 as painted, then dressed
    const auto first = Shot("hand_first.png"), nail2 = Shot("hand_nail2.png"), dressed = Shot("hand_dressed.png");
    ASSERT_TRUE(first && nail2 && dressed);
    EXPECT_TRUE(Near(At(*nail2, kNail2Sky.x, kNail2Sky.y), kSky, 0)) << "nail 2 shows the texture painted";
    EXPECT_TRUE(Near(At(*nail2, kNail2Tangerine.x, kNail2Tangerine.y), kTangerine, 0));
    EXPECT_TRUE(StrawberryRed(At(*nail2, kNail2Sticker.x, kNail2Sticker.y)));
    EXPECT_TRUE(SameColour(At(*nail2, kNail4Sky.x, kNail4Sky.y), At(*first, kNail4Sky.x, kNail4Sky.y)))
        << "nail 4 is bare until the copy";
    for (const DesignPoint& p : kDressed)
        EXPECT_FALSE(SameColour(At(*dressed, p.x, p.y), At(*first, p.x, p.y))) << p.what << " is shown on the hand";
    EXPECT_TRUE(Near(At(*dressed, kNail4Sky.x, kNail4Sky.y), kSky, 0)) << "nail 2 copied onto nail 4";
    EXPECT_TRUE(Near(At(*dressed, kNail4Tangerine.x, kNail4Tangerine.y), kTangerine, 0));
    for (const DesignPoint& p : kUntouched)
        EXPECT_TRUE(SameColour(At(*dressed, p.x, p.y), At(*first, p.x, p.y))) << p.what << " stays bare";

    // --- The showcase: the same design where the hand scene showed it, on another background
    const auto showcase = Shot("final.png"), background = Shot("final_background.png");
    ASSERT_TRUE(showcase && background);
    for (const DesignPoint& p : kDressed) {
        const DesignPoint there = InShowcase(p);
        EXPECT_TRUE(ShowsNear(*showcase, there.x, there.y, At(*dressed, p.x, p.y))) << p.what << " in the showcase";
    }
    int backgroundChanges = 0;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{60, 1000}, {1020, 1000}, {540, 250}, {1000, 1500}})
        backgroundChanges += !SameColour(At(*showcase, x, y), At(*background, x, y));
    EXPECT_GE(backgroundChanges, 3) << "the background button shows the next background";

    // --- The picture in the gallery
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::recursive_directory_iterator(folder / "gallery"))
        if (entry.is_regular_file()) pictures.push_back(entry.path());
    ASSERT_EQ(pictures.size(), 1u) << "one picture saved";
    EXPECT_EQ(pictures[0].parent_path().filename(), "LacquerlyArt");
    EXPECT_TRUE(pictures[0].filename().string().starts_with("Nails_")) << pictures[0];
    const auto saved = ReadPicture(pictures[0]);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width(), 1080);
    ASSERT_EQ(saved->height(), 1920);
    for (const DesignPoint& p : kDressed) {
        const DesignPoint there = InShowcase(p);
        EXPECT_TRUE(SameColour(At(*saved, there.x, there.y), At(*background, there.x, there.y)))
            << p.what << " in the saved picture " << Show(At(*saved, there.x, there.y)) << " shown "
            << Show(At(*background, there.x, there.y));
    }
    for (const DesignPoint& p : kShowcaseButtons) {
        const platform::Color32 c = At(*saved, p.x, p.y);
        EXPECT_FALSE(c.r > 245 && c.g > 245 && c.b > 245) << "no " << p.what << " in the picture " << Show(c);
    }

    // --- No screen shows a missing picture's placeholder (a magenta and black checker)
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().extension() != ".png") continue;
        const auto shot = ReadPicture(entry.path());
        ASSERT_TRUE(shot);
        EXPECT_EQ(CountIn(*shot, 540, 960, 960, [](auto c) { return c.r == 255 && c.g == 0 && c.b == 255; }), 0)
            << entry.path().filename() << " shows a placeholder";
    }

    // --- Home: the next hand is bare again, exactly as the first one was
    const auto again = Shot("hand_again.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(DifferencesIn(*first, *again, 540, 960, 539), 0) << "the main menu reset the design";
}

}  // namespace
}  // namespace e2e
