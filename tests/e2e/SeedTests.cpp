// --seed: a headless run that starts from a seed repeats exactly, random choices included
// (the showcase's background and sparkles), which is what lets the end-to-end tests compare
// pixels.
#include <string>

#include "e2e/E2eSupport.h"

namespace e2e {
namespace {

constexpr const char* kShowcase =
    "wait 0.6\n"
    "click Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonSparkles\n"
    "wait 0.3\n"
    "screenshot showcase.png\n";

class SeedTest : public GameProgramTest {
protected:
    void SetUp() override {
        GameProgramTest::SetUp();
        std::ofstream(folder / "showcase.txt") << kShowcase;
    }
    // The showcase after a sparkle, as a run with `seed` shows it.
    platform::TexturePtr Showcase(const std::string& seed, const std::string& run) {
        fs::create_directories(folder / run);
        const Exit exit = RunProgram(binary,
                                     {"--headless", "--seed", seed, "--scene", "FinalScene", "--data-dir", folder / run,
                                      "--gallery-dir", "", "--script", folder / "showcase.txt"},
                                     folder / run);
        EXPECT_EQ(exit.code, 0) << exit.output;
        return exit.code == 0 ? ReadPicture(fs::path(folder / run) / "showcase.png") : nullptr;
    }

    testsupport::TempFolder folder{"e2e-seed"};
};

TEST_F(SeedTest, TwoRunsFromOneSeedShowTheSamePixels) {
    const auto first = Showcase("42", "first"), second = Showcase("42", "second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(DifferencesIn(*first, *second, 540, 960, 539), 0);
    // Seed 2 draws another background (or other sparkles) than seed 42.
    const auto other = Showcase("2", "other");
    ASSERT_TRUE(other);
    EXPECT_GT(DifferencesIn(*first, *other, 540, 960, 539), 0) << "the seed decides the random choices";
}

TEST_F(SeedTest, ASeedThatIsNoNumberIsRefused) {
    for (const char* seed : {"x", "-1", "4294967296"}) {
        const Exit exit = RunProgram(binary, {"--headless", "--seed", seed, "--frames", "1"}, folder.path());
        EXPECT_EQ(exit.code, 2) << seed << ": " << exit.output;
        EXPECT_NE(exit.output.find("--seed: needs a number"), std::string::npos) << exit.output;
    }
}

}  // namespace
}  // namespace e2e
