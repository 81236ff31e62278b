// The layout holds on a tall phone: the game fits its 1080 x 1920 view into the screen
// (bars above and below on a 1080 x 2400 phone), so a player's taps land on the same
// controls and every scene looks exactly as on a 1080 x 1920 one. On a smaller screen the
// same road plays and shows the same scenes, scaled.
#include <string>

#include "e2e/E2eSupport.h"

namespace e2e {
namespace {

class ScreenSizeTest : public GameProgramTest {
protected:
    // The short road played on a screen of `size`; its screenshots land in folder/<size>.
    void Play(const std::string& size) {
        const fs::path here = fs::path(folder.path()) / size;
        fs::create_directories(here / "data");
        const Exit run = RunProgram(binary,
                                    {"--headless", "--size", size, "--seed", "4", "--data-dir", (here / "data").string(),
                                     "--gallery-dir", "", "--script", Script("short_road.txt").string()},
                                    here);
        ASSERT_EQ(run.code, 0) << size << ": " << run.output;
    }
    platform::TexturePtr Shot(const std::string& size, const std::string& name) {
        return ReadPicture(fs::path(folder.path()) / size / name);
    }

    testsupport::TempFolder folder{"e2e-sizes"};
};

TEST_F(ScreenSizeTest, ATallPhoneShowsEveryScreenAsTheReferenceScreenDoes) {
    Play("1080x1920");
    Play("1080x2400");
    if (HasFatalFailure()) return;
    for (const char* name : {"choose.png", "hand.png", "nail.png"}) {
        const auto reference = Shot("1080x1920", name), tall = Shot("1080x2400", name);
        ASSERT_TRUE(reference && tall);
        ASSERT_EQ(tall->width(), 1080) << name;
        ASSERT_EQ(tall->height(), 1920) << name << ": the view, between the bars";
        EXPECT_EQ(DifferencesIn(*reference, *tall, 540, 960, 539), 0) << name;
    }
}

TEST_F(ScreenSizeTest, AHalfSizeScreenPlaysTheSameRoadScaled) {
    Play("540x960");
    if (HasFatalFailure()) return;
    const auto nail = Shot("540x960", "nail.png");
    ASSERT_TRUE(nail);
    ASSERT_EQ(nail->width(), 540);
    // The taps reached the nail editor; the sky stroke lies across nail 2, at half the size.
    EXPECT_TRUE(Near(At(*nail, 270, 375), {96, 178, 240}, 8)) << Show(At(*nail, 270, 375));
}

}  // namespace
}  // namespace e2e
