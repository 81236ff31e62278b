#pragma once
// The real `lacquerly` program, started from a test as CI and a player start it: found beside
// the test programs, run with its output kept in a file, waited for with a time limit; and a
// process that has ended, for the cases about what a killed run leaves.
//
// Finding the game: the build puts it at <build>/lacquerly and each test program at
// <build>/tests/<group>_tests, so it is two levels up from /proc/self/exe (independent of
// the working directory ctest uses). LACQUERLY_EXE names another binary when set.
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

extern char** environ;

namespace testsupport {

inline std::filesystem::path GameBinary() {
    if (const char* exe = std::getenv("LACQUERLY_EXE")) return exe;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self.parent_path().parent_path() / "lacquerly";
}

struct Exit {
    int code = -1;       // the exit code, or -1 when it did not exit by itself
    std::string output;  // stdout and stderr together
};

// Starts `program` with `args`, its stdout and stderr into `outputFile`, in `folder` (empty:
// this process's working directory), with the environment of this process plus `extraEnv`
// ("NAME=value", which wins over this process's). Returns at once: the process, or 0 (and a
// failure) when it cannot be started.
inline pid_t StartProgram(const std::filesystem::path& program, std::vector<std::string> args,
                          const std::filesystem::path& folder, const std::filesystem::path& outputFile,
                          const std::vector<std::string>& extraEnv = {}) {
    args.insert(args.begin(), program.string());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e) env.emplace_back(*e);  // the first of a name wins
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return 0;
    }
    return pid;
}

// The exit code of `pid` when it ended by itself within `timeout`; else -1, with a failure
// that names it `what`, and the process killed.
inline int WaitForProgram(pid_t pid, std::chrono::seconds timeout, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << what << " did not stop within " << timeout.count() << " s";
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A text file's contents ("" when there is none).
inline std::string ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `program` with `args` in `folder` (its screenshots land there, its output in
// folder/output.txt) with the environment of this process plus `extraEnv`, and waits at most
// `timeout`.
inline Exit RunProgram(const std::filesystem::path& program, std::vector<std::string> args,
                       const std::filesystem::path& folder, const std::vector<std::string>& extraEnv = {},
                       std::chrono::seconds timeout = std::chrono::seconds(240)) {
    const std::filesystem::path outputFile = folder / "output.txt";
    Exit run;
    const pid_t pid = StartProgram(program, std::move(args), folder, outputFile, extraEnv);
    if (pid <= 0) return run;
    run.code = WaitForProgram(pid, timeout, program.string());
    run.output = ReadTextFile(outputFile);
    return run;
}

// The number of a process that has ended: a child that exits at once, waited for.
inline pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A case that runs the game program: it fails at once when there is none to run.
class GameProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        binary = GameBinary();
        ASSERT_TRUE(std::filesystem::exists(binary))
            << "no game program at " << binary << ": build the lacquerly target, or set LACQUERLY_EXE";
    }

    std::filesystem::path binary;
};

}  // namespace testsupport
