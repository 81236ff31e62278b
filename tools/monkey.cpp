// monkey: the long run of the monkey (tests/monkey/Monkey.h) over the real game, headless.
//
//   monkey [--seed N] [--steps N] [--runs N] [--scene NAME] [--size WxH]
//          [--render-every N] [--verbose] [--log] [--data-dir DIR]
//
// --seed N          the first seed (default: a fresh one, printed); run k uses N + k
// --steps N         gestures per run (default 20000)
// --runs N          runs one after the other, each with its own seed (default 1)
// --scene NAME      every run starts in this scene (default: the first of the scene list)
// --size WxH        the headless view (default 540x960; input is scaled to it)
// --render-every N  draw every n-th frame as well (default 0: only the frames that are read,
//                   as the showcase's picture reads its own; 1 draws them all). Nothing the
//                   game decides depends on drawing, so a long run leaves it out: it cost
//                   nine frames in ten of a run's time at 4
// --verbose         one line per gesture, as a script would write it
// --log             echo the game's log to stderr
// --data-dir DIR    each run keeps its settings and pictures in DIR/seed-N (emptied first;
//                   the gallery is DIR/seed-N/gallery); default: a temporary folder,
//                   removed at the end
//
// Exit status 0 when every run ended without an "ERROR:" line; 1 at the first failing run,
// with its seed, the step and the last gestures; a crash or a sanitizer report ends the
// process and prints the seed and the step it died at.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <tuple>

#include "../tests/monkey/Monkey.h"
#include "platform/Application.h"
#include "platform/CommandLine.h"
#include "platform/Gallery.h"
#include "platform/Log.h"
#include "platform/OptionParser.h"
#include "platform/SettingsStore.h"

// Present when the program is built with a sanitizer: called before it ends the process.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

namespace fs = std::filesystem;

// What a dying process says; rewritten after every gesture (a crash cannot format text).
char g_lastWords[512] = "monkey: died before the first gesture\n";

void SayLastWords() {
    ssize_t ignored = ::write(STDERR_FILENO, g_lastWords, std::strlen(g_lastWords));
    (void)ignored;
}

void OnFatalSignal(int signal) {
    SayLastWords();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void ListenForDeath() {
    if (__sanitizer_set_death_callback) {
        __sanitizer_set_death_callback(SayLastWords);
        return;
    }
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) std::signal(s, OnFatalSignal);
}

struct Arguments {
    std::uint32_t seed = 0;
    bool seedGiven = false;
    long steps = 20000;
    int runs = 1;
    std::string scene;
    int width = 540, height = 960;
    int renderEvery = 0;
    bool verbose = false;
    bool log = false;
    std::string dataDir;
};

// The monkey's options; nothing (go on) or the exit code to end with.
std::optional<int> Parse(int argc, char** argv, Arguments& a) {
    platform::OptionParser parser("monkey", "Random taps, drags and back keys over the headless game, for crashes.");
    CLI::App& app = parser.app();
    std::string seed, size = std::to_string(a.width) + "x" + std::to_string(a.height);
    app.add_option("--seed", seed, "the random seed of the first run (each run after takes the next)")
        ->type_name("N")
        ->default_str("a new seed")
        ->check(platform::OptionParser::Count(0xFFFFFFFFULL, "a number"));
    app.add_option("--steps", a.steps, "input steps per run, up to 1000000000")
        ->type_name("N")
        ->capture_default_str()
        ->check(CLI::Range(0L, 1000000000L));
    app.add_option("--runs", a.runs, "runs, each from a fresh start, up to 1000000")
        ->type_name("N")
        ->capture_default_str()
        ->check(CLI::Range(0, 1000000));
    app.add_option("--scene", a.scene, "the scene to start in")->type_name("NAME")->default_str("Splash");
    app.add_option("--size", size, "the headless screen's size")
        ->type_name("WxH")
        ->capture_default_str()
        ->check(platform::OptionParser::Size(platform::CommandLine::kLargestSide));
    app.add_option("--render-every", a.renderEvery, "draw every Nth frame (0: never), up to 1000000")
        ->type_name("N")
        ->capture_default_str()
        ->check(CLI::Range(0, 1000000));
    app.add_flag("--verbose", a.verbose, "print every step");
    app.add_flag("--log", a.log, "echo the game's log");
    app.add_option("--data-dir", a.dataDir, "the game's data folder")
        ->type_name("DIR")
        ->default_str("a temporary folder, removed at the end");
    if (std::optional<int> code = parser.ParseOrExit(argc, argv)) return code;
    if (!seed.empty()) {
        a.seed = static_cast<std::uint32_t>(platform::OptionParser::ReadCount(seed));
        a.seedGiven = true;
    }
    std::tie(a.width, a.height) = platform::OptionParser::ReadSize(size);
    return std::nullopt;
}

std::string Replay(const Arguments& a, std::uint32_t seed, long steps) {
    std::string line = "monkey --seed " + std::to_string(seed) + " --steps " + std::to_string(steps);
    if (!a.scene.empty()) line += " --scene " + a.scene;
    if (a.width != 540 || a.height != 960)
        line += " --size " + std::to_string(a.width) + "x" + std::to_string(a.height);
    if (a.renderEvery != 0) line += " --render-every " + std::to_string(a.renderEvery);
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (std::optional<int> code = Parse(argc, argv, args)) return *code;
    if (!args.seedGiven) args.seed = std::random_device{}();

    bool removeData = false;
    if (args.dataDir.empty()) {
        args.dataDir = (fs::temp_directory_path() / ("lacquerly-monkey-" + std::to_string(::getpid()))).string();
        removeData = true;
    }
    fs::create_directories(args.dataDir);
    // Headless: no window and no sound card, as `lacquerly --headless`.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Log::SetEcho(args.log);
    ListenForDeath();

    int status = 0;
    for (int run = 0; run < args.runs && status == 0; ++run) {
        const std::uint32_t seed = args.seed + static_cast<std::uint32_t>(run);
        // Each run from a data folder of its own, so that a seed replays alone what it did here.
        const std::string runData = args.dataDir + "/seed-" + std::to_string(seed);
        fs::remove_all(runData);
        fs::create_directories(runData + "/gallery");
        platform::Application::SetDataDirOverride(runData);
        platform::Gallery::SetFolderOverride(runData + "/gallery");
        platform::SettingsStore::ResetForTests();
        monkey::Options options;
        options.seed = seed;
        options.steps = args.steps;
        options.firstScene = args.scene;
        options.width = args.width;
        options.height = args.height;
        options.renderEvery = args.renderEvery;
        options.onStep = [&](long step, const std::string& line) {
            std::snprintf(g_lastWords, sizeof g_lastWords,
                          "monkey: died in step %ld of seed %u, after: %s\nmonkey: replay with: %s\n", step + 1, seed,
                          line.c_str(), Replay(args, seed, step + 2).c_str());
            if (args.verbose) std::fprintf(stderr, "%s\n", line.c_str());
        };
        const auto began = std::chrono::steady_clock::now();
        monkey::Report report = monkey::Play(options);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

        std::string gestures;
        for (const auto& [name, count] : report.gestures) gestures += " " + name + " " + std::to_string(count);
        std::string scenes;
        for (const std::string& s : report.scenesVisited) scenes += " " + s;
        std::fprintf(stderr,
                     "monkey: seed %u: %ld steps, %ld frames, %d lives in %.1f s (%.0f gestures/s);%s; scenes:%s; "
                     "%ld warnings\n",
                     seed, report.steps, report.frames, report.lives, seconds,
                     seconds > 0 ? static_cast<double>(report.steps) / seconds : 0.0, gestures.c_str(), scenes.c_str(),
                     report.warnings);
        if (!report.ok()) {
            std::fprintf(stderr, "monkey: FAILED, seed %u, step %ld: %s\nmonkey: the last gestures:\n", seed,
                         report.failureStep + 1, report.failure.c_str());
            for (const std::string& line : report.trace) std::fprintf(stderr, "  %s\n", line.c_str());
            std::fprintf(stderr, "monkey: replay with: %s\n", Replay(args, seed, report.failureStep + 1).c_str());
            status = 1;
        }
    }
    if (removeData) {
        std::error_code ec;
        fs::remove_all(args.dataDir, ec);
    }
    return status;
}
