// The undo snapshots of the nail scene never outlive a run: a process killed in the nail
// scene leaves its snapshots behind, and the next launch removes them before anything else.
#include <fstream>
#include <string>

#include "e2e/E2eSupport.h"

namespace e2e {
namespace {

class UndoCacheTest : public GameProgramTest {};

TEST_F(UndoCacheTest, ALaunchEmptiesTheSnapshotsAKilledRunLeftBehind) {
    testsupport::TempFolder folder{"e2e-undo-cache"};
    const fs::path cache = fs::path(folder / "data") / "TWK_cashe";
    fs::create_directories(cache);
    for (const char* name : {"1.bytes", "2.bytes"}) std::ofstream(cache / name) << "a canvas of the last run";

    // The main menu holds no undo history: only the launch itself can empty the folder.
    const Exit run = RunProgram(
        binary,
        {"--headless", "--scene", "MainScene", "--frames", "3", "--data-dir", folder / "data", "--gallery-dir", ""},
        folder.path());
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_FALSE(fs::exists(cache / "1.bytes"));
    EXPECT_FALSE(fs::exists(cache / "2.bytes"));
}

}  // namespace
}  // namespace e2e
