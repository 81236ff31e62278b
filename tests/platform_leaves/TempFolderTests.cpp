// The tests' own folders: each goes with its case, and those a killed test process left are
// removed by a later one, never a folder of a process that still runs or of another naming.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameProgram.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::EndedProcess;
using testsupport::MakerOfTempFolder;
using testsupport::RemoveFoldersOfEndedProcesses;

TEST(TempFolderTest, GoesWithItsCaseAndIsNamedAfterItsProcess) {
    fs::path made;
    {
        testsupport::TempFolder folder("kind-of-use");
        made = folder.path();
        std::ofstream(folder / "file.txt") << "written";
        fs::create_directories(folder / "inner/deeper");
        EXPECT_TRUE(fs::is_directory(made));
        EXPECT_EQ(MakerOfTempFolder(made.filename().string()), ::getpid()) << made;
    }
    EXPECT_FALSE(fs::exists(made));
}

TEST(TempFolderTest, TheNamesMakerIsTheFirstNumberBeforeTheCount) {
    const struct {
        const char* name;
        pid_t maker;
    } cases[] = {
        {"lq-data-4242-0-MakingOfRecord__AVisitLeftWithoutSavingAddsNothing", 4242},
        {"lq-timelapse-gallery-77-3-TimeLapseTest_Saves", 77},
        {"lq-data-5-12-Cases_Resize_3_4", 5},
        {"lq-install.a1B2c3", 0},         // the install check's own, which it removes itself
        {"lq-leaves-png-4242.png", 0},    // a file of one case
        {"lq-gallery-4242-Existing", 0},  // no count
        {"lacquerly-fuzz-4242", 0},
        {"other-data-4242-0-Case", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(MakerOfTempFolder(c.name), c.maker) << c.name;
}

TEST(TempFolderTest, OnlyFoldersOfEndedProcessesLeftAloneForAnHourAreRemoved) {
    testsupport::TempFolder where("sweep");
    const std::string ended = std::to_string(EndedProcess()), running = std::to_string(::getppid());
    const auto hoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
    const struct {
        std::string name;
        bool folder, old, removed;
    } cases[] = {
        {"lq-data-" + ended + "-0-Killed", true, true, true},
        {"lq-timelapse-gallery-" + ended + "-1-Killed", true, true, true},
        {"lq-data-" + ended + "-2-JustNow", true, false, false},   // may be another run's
        {"lq-data-" + running + "-0-Running", true, true, false},  // its process still runs
        {"lq-data-" + ended + "-3-AFile", false, true, false},
        {"lq-notes-" + ended, true, true, false},  // not a test's naming
        {"keep-" + ended + "-0-Mine", true, true, false},
    };
    for (const auto& c : cases) {
        const fs::path p = fs::path(where.path()) / c.name;
        if (c.folder) {
            fs::create_directories(p / "TWK_cashe");
            std::ofstream(p / "settings.json") << "{}";
        } else {
            std::ofstream(p) << "a file";
        }
        fs::last_write_time(p, hoursAgo);
        if (!c.old) fs::last_write_time(p, fs::file_time_type::clock::now());
    }
    RemoveFoldersOfEndedProcesses(where.path());
    for (const auto& c : cases) EXPECT_EQ(fs::exists(fs::path(where.path()) / c.name), !c.removed) << c.name;
}

}  // namespace
