#pragma once
// What the end-to-end tests share: the real `lacquerly` program started in a folder of its
// own, and its screenshots read back as a player sees them.
//
// Finding the game: the build puts it at <build>/lacquerly and this test program at
// <build>/tests/<group>_tests, so it is two levels up from /proc/self/exe (independent of
// the working directory ctest uses). LACQUERLY_EXE names another binary when set.
//
// Points are pixels of a screenshot counted from its top-left corner, as scripts write them.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/Texture2D.h"
#include "support/TempFolder.h"

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

inline fs::path GameBinary() {
    if (const char* exe = std::getenv("LACQUERLY_EXE")) return exe;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self.parent_path().parent_path() / "lacquerly";
}

// A script kept beside these tests.
inline fs::path Script(const std::string& name) { return fs::path(LACQUERLY_TEST_DIR) / "scripts" / name; }

struct Exit {
    int code = -1;       // the exit code, or -1 when it did not exit by itself
    std::string output;  // stdout and stderr together
};

// Starts `program` with `args` in `folder` (its screenshots land there) with the environment
// of this process plus `extraEnv` ("NAME=value"), and waits at most `timeout`.
inline Exit RunProgram(const fs::path& program, std::vector<std::string> args, const fs::path& folder,
                       const std::vector<std::string>& extraEnv = {},
                       std::chrono::seconds timeout = std::chrono::seconds(240)) {
    args.insert(args.begin(), program.string());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e) env.emplace_back(*e);  // the first of a name wins
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string outputFile = (folder / "output.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Exit run;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << program << " did not stop within " << timeout.count() << " s";
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.code = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outputFile);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

// --- Screenshots ---------------------------------------------------------------------------

inline platform::TexturePtr ReadPicture(const fs::path& file) {
    const auto bytes = platform::FileSystem::ReadFile(file.string());
    if (!bytes) {
        ADD_FAILURE() << "no picture " << file;
        return nullptr;
    }
    platform::TexturePtr picture = platform::Texture2D::DecodePNG(*bytes);
    if (!picture) ADD_FAILURE() << file << " is not a PNG";
    return picture;
}

// The pixel at a point counted from the top-left (textures count rows from the bottom).
inline platform::Color32 At(const platform::Texture2D& picture, int x, int yFromTop) {
    return picture.GetPixel(x, picture.height() - 1 - yFromTop);
}

struct Rgb {
    int r, g, b;
};

inline bool Near(platform::Color32 c, Rgb want, int tolerance = 12) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

inline bool SameColour(platform::Color32 a, platform::Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

inline std::string Show(platform::Color32 c) {
    return std::string("(") + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Pixels of the box centred on (x, y), `half` pixels each way, that satisfy `test`.
template <typename Test>
int CountIn(const platform::Texture2D& picture, int x, int y, int half, Test test) {
    int count = 0;
    for (int py = y - half; py <= y + half; ++py)
        for (int px = x - half; px <= x + half; ++px)
            if (px >= 0 && py >= 0 && px < picture.width() && py < picture.height() && test(At(picture, px, py)))
                ++count;
    return count;
}

// Pixels of that box where two pictures of the same size differ.
inline int DifferencesIn(const platform::Texture2D& a, const platform::Texture2D& b, int x, int y, int half) {
    int count = 0;
    for (int py = y - half; py <= y + half; ++py)
        for (int px = x - half; px <= x + half; ++px)
            if (!SameColour(At(a, px, py), At(b, px, py))) ++count;
    return count;
}

}  // namespace e2e
