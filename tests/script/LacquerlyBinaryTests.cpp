// The real `lacquerly` program, run headless as CI and end-to-end tests run it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Eventually.h"
#include "support/GameProgram.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using testsupport::Exit;

class LacquerlyBinaryTest : public testsupport::GameProgramTest {
protected:
    void SetUp() override {
        GameProgramTest::SetUp();
        fs::create_directories(folder / "data");
    }
    // A game that a failed check left running would go on writing into the folder as it goes.
    void TearDown() override {
        for (const pid_t pid : running) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    fs::path WriteScript(const std::string& name, const std::string& text) {
        fs::path p = folder / name;
        std::ofstream(p) << text;
        return p;
    }

    // Runs the game with `args` (plus its own data folder), waiting at most `timeout`.
    Exit Start(std::vector<std::string> args, std::chrono::seconds timeout = std::chrono::seconds(120)) {
        const pid_t pid = Spawn(std::move(args));
        Exit run;
        if (pid <= 0) return run;
        run.code = WaitFor(pid, timeout);
        run.output = Output();
        return run;
    }

    // Starts the game with `args` (plus its own data folder) and returns at once; 0 when it
    // cannot be started.
    pid_t Spawn(std::vector<std::string> args) {
        args.push_back("--data-dir");
        args.push_back((folder / "data").string());
        const pid_t pid = testsupport::StartProgram(binary, std::move(args), {}, folder / "output.txt");
        if (pid > 0) running.push_back(pid);
        return pid;
    }

    std::string Output() const { return testsupport::ReadTextFile(folder / "output.txt"); }

    // Waits until `path` exists, at most `timeout`.
    static bool AppearsWithin(const fs::path& path, std::chrono::seconds timeout) {
        return testsupport::Eventually([&] { return fs::exists(path); }, timeout);
    }

    // The exit code when the game ended by itself within `timeout`; else -1 (killed).
    int WaitFor(pid_t pid, std::chrono::seconds timeout) {
        std::erase(running, pid);
        return testsupport::WaitForProgram(pid, timeout, "the game");
    }

    testsupport::TempFolder scratch{"binary"};
    const fs::path folder{scratch.path()};
    std::vector<pid_t> running;  // started and not yet waited for
};

TEST_F(LacquerlyBinaryTest, HeadlessWithAFrameLimitExitsCleanly) {
    Exit run = Start({"--headless", "--frames", "60"});
    EXPECT_EQ(run.code, 0) << run.output;
}

TEST_F(LacquerlyBinaryTest, AScriptThatPassesExitsZero) {
    fs::path script = WriteScript("ok.txt", "frames 5\nwait 0.25\n");
    Exit run = Start({"--headless", "--script", script.string()});
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("Script " + script.string() + " passed"), std::string::npos) << run.output;
}

TEST_F(LacquerlyBinaryTest, AFailingCheckExitsNonZeroAndNamesTheLine) {
    fs::path script = WriteScript("fails.txt", "frames 2\n\nexpect-log This line is never written\n");
    Exit run = Start({"--headless", "--script", script.string()});
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find(script.string() + ":3: 'expect-log This line is never written' failed"), std::string::npos)
        << run.output;
}

TEST_F(LacquerlyBinaryTest, ASyntaxErrorExitsNonZeroBeforeTheGameStarts) {
    fs::path script = WriteScript("bad.txt", "wait 1\ntap here\n");
    Exit run = Start({"--headless", "--script", script.string()});
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_NE(run.output.find(script.string() + ":2: expected 'tap X Y', got 'tap here'"), std::string::npos)
        << run.output;
}

TEST_F(LacquerlyBinaryTest, AFrameLimitBeforeTheScriptEndsIsAFailure) {
    fs::path script = WriteScript("long.txt", "wait 5\n");
    Exit run = Start({"--headless", "--frames", "10", "--script", script.string()});
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("before the script did"), std::string::npos) << run.output;
}

// The headless game ends cleanly on SIGTERM or SIGINT, as a window does when it is closed:
// its scene ends, so the nail scene's undo snapshots (one after ten strokes) are removed, which
// a kill leaves for the next launch to find.
TEST_F(LacquerlyBinaryTest, TermAndIntEndTheHeadlessGameCleanlyAsAQuitDoes) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        fs::remove_all(folder / "data");
        fs::create_directories(folder / "data");
        const fs::path ready = folder / "ready.png";
        fs::remove(ready);
        std::string text = "wait-scene GameplayFinger\n";
        for (int stroke = 0; stroke < 10; ++stroke)
            text += "drag 380 " + std::to_string(700 + 40 * stroke) + " 700 " + std::to_string(700 + 40 * stroke) +
                    " over 0.1\n";
        text += "wait 0.2\nscreenshot " + ready.string() + "\nwait 600\n";
        const fs::path script = WriteScript("paint.txt", text);
        const pid_t pid = Spawn({"--headless", "--scene", "GameplayFinger", "--script", script.string()});
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(AppearsWithin(ready, std::chrono::seconds(60))) << Output();
        const fs::path cache = folder / "data" / "TWK_cashe";
        ASSERT_TRUE(fs::exists(cache) && !fs::is_empty(cache)) << "ten strokes leave a snapshot\n" << Output();
        ASSERT_EQ(::kill(pid, signal), 0);
        const int code = WaitFor(pid, std::chrono::seconds(20));
        EXPECT_NE(code, -1) << "the game must end by itself on the signal\n" << Output();
        EXPECT_TRUE(fs::is_empty(cache)) << "the scene ended as on a quit: its snapshots are gone";
        EXPECT_NE(Output().find("before the script did"), std::string::npos) << "the script was cut off, and says so";
    }
}

TEST_F(LacquerlyBinaryTest, TermEndsAHeadlessRunWithoutAScriptWithExitCodeZero) {
    const pid_t pid = Spawn({"--headless"});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(AppearsWithin(folder / "data" / "settings.json", std::chrono::seconds(60)))
        << "the splash counts the start\n"
        << Output();
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    EXPECT_EQ(WaitFor(pid, std::chrono::seconds(20)), 0) << Output();
}

// Options the game cannot use end it at once with exit code 2 and a line that says why.
TEST_F(LacquerlyBinaryTest, AnUnusableOptionExitsTwoBeforeTheGameStarts) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--headless", "--scene", "NoSuchScene", "--frames", "5"}, "--scene: there is no scene 'NoSuchScene'"},
        {{"--headless", "--size", "4000000000x200", "--frames", "5"}, "--size: needs WxH"},
        {{"--headless", "--frames", "-3"}, "--frames: needs a frame count"},
        {{"--headless", "--version=now"}, "--version"},
        {{"--headless", "--frames", "5", "extra"}, "extra"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        Exit run = Start(c.args, std::chrono::seconds(60));
        EXPECT_EQ(run.code, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

// --help and --version answer on stdout and end the program at once, without a window.
TEST_F(LacquerlyBinaryTest, HelpAndVersionAnswerAndExitZero) {
    const struct {
        const char* flag;
        const char* says;
    } cases[] = {
        {"--help", "--frames N"},
        {"--help", "  --size WxH "},
        {"--help", "1080x1920)"},
        {"--version", "lacquerly " LACQUERLY_EXPECTED_VERSION " (commit "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        Exit run = Start({c.flag}, std::chrono::seconds(30));
        EXPECT_EQ(run.code, 0) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(folder / "data" / "settings.json")) << "the game did not start";
    }
}

// A kill in the middle of a write leaves its temporary file; the next launch removes those of
// the game's own naming, in the data folder and the game's gallery folder, and nothing else.
TEST_F(LacquerlyBinaryTest, ALaunchRemovesTheTemporariesOfWritesAKillCutOff) {
    const std::string dead = std::to_string(testsupport::EndedProcess());
    const fs::path data = folder / "data", gallery = folder / "gallery";
    fs::create_directories(data / "LacquerlyArt");
    fs::create_directories(gallery / "LacquerlyArt");
    const std::vector<fs::path> stale = {data / ("settings.json." + dead + "-4.tmp"),
                                         data / "LacquerlyArt" / ("Nails_20230407_090503.png." + dead + "-9.tmp"),
                                         gallery / "LacquerlyArt" / ("Nails_20230407_090503.png." + dead + "-10.tmp")};
    const std::vector<fs::path> kept = {
        data / "notes.tmp", gallery / "LacquerlyArt" / "Holiday.png", gallery / "LacquerlyArt" / "draft.tmp",
        gallery / ("Beach.jpg." + dead + "-1.tmp")};  // the player's, not the game's folder
    for (const fs::path& p : stale) std::ofstream(p) << "cut off";
    for (const fs::path& p : kept) std::ofstream(p) << "keep";
    Exit run = Start({"--headless", "--frames", "3", "--gallery-dir", gallery.string()});
    EXPECT_EQ(run.code, 0) << run.output;
    for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
}

TEST_F(LacquerlyBinaryTest, AMissingScriptFileIsAnError) {
    Exit run = Start({"--headless", "--script", (folder / "absent.txt").string()});
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_NE(run.output.find("cannot read the script"), std::string::npos) << run.output;
}

}  // namespace
