// reliability: plays the road through the real game, headless, and kills it with SIGKILL at a
// random moment while it writes designs, the design in progress, settings and pictures; then
// checks every file it left and starts it again, over and over:
//
//   reliability [--kills N] [--seed N] [--game PATH] [--data-dir DIR] [--keep]
//
// --kills N     how many kills (default 1000)
// --seed N      the random kill moments (default: a fresh one, printed)
// --game PATH   the game (default: build/release/lacquerly, from the repository's root)
// --data-dir D  the game's data folder, its gallery in D/gallery (default: a temporary folder,
//               removed at the end unless --keep)
//
// Each launch starts the game from its first scene and waits until it reaches the main menu
// (its music starts there); a launch that does not within 20 s is a failure. The road then
// answers what the last kill left (the privacy notice, the offer to continue: yes and no in
// turn, a full album: yes), puts a ring on, paints a nail, saves a picture in the showcase
// (which keeps the design), goes back to the hand and paints again. The kill comes at a
// moment drawn evenly over the road's length (measured by one whole run first); a road that
// ended before its kill counts no kill.
//
// After each kill, every file must read whole (a file already found whole is read again only
// once its size or time has changed): settings.json parses; every kept design
// (a folder with an index) reads back, records, canvases and thumbnail; the design in
// progress too, when it has an index; every PNG in the picture folders (private, gallery,
// share) decodes. A folder without an index (a write cut off before its commit) is no design
// and is counted, not a fault; so are temporary files of writes cut off.
//
// Prints the figures at the end; exit status 0 when no file was damaged and every launch
// reached the main menu.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "design/DesignFiles.h"
#include "design/DesignStore.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/OptionParser.h"
#include "platform/Texture2D.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using lacquerly::DesignFiles;
using lacquerly::DesignStore;

constexpr const char* kMainMenuLine = "MenuMusic Played";
constexpr auto kMainMenuTimeout = std::chrono::seconds(20);

struct Options {
    int kills = 1000;
    unsigned seed = 0;
    bool seeded = false;
    std::string game = "build/release/lacquerly";
    std::string dataDir;
    bool keep = false;
};

struct Figures {
    int launches = 0;
    int kills = 0;
    int endedBeforeTheKill = 0;  // the road ran out first
    int roadStoppedEarly = 0;    // a script check failed (the state was not what the road expected)
    int noMainMenu = 0;          // failures
    int damagedSettings = 0;     // failures
    int damagedDesigns = 0;      // failures
    int damagedInProgress = 0;   // failures
    int damagedPictures = 0;     // failures
    int designsRead = 0, inProgressRead = 0, picturesRead = 0, settingsRead = 0;
    int foldersWithoutIndex = 0;  // in the last check: writes cut off before their commit, no design
    int temporaryFiles = 0;       // in the last check: writes cut off before their rename
    int mostFoldersWithoutIndex = 0, mostTemporaryFiles = 0;
    int offersSeen = 0;
    int maxAlbum = 0;
};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the last run left, as the next launch will meet it.
struct State {
    bool privacyAnswered = false;
    bool offered = false;     // "Continue your design?"
    std::string offeredFrom;  // the album design the offered one belongs to
    int album = 0;
};

bool IsTemporary(const fs::path& file) { return file.extension() == ".tmp"; }

// Files found whole, by what they were then: a file is read again only once it has changed
// (pictures are written once; a design changes only with its index).
struct Seen {
    std::uintmax_t size = 0;
    fs::file_time_type time;
    bool operator==(const Seen&) const = default;
};
std::map<std::string, Seen>& Whole() {
    static std::map<std::string, Seen> whole;
    return whole;
}
Seen Stamp(const fs::path& file) {
    std::error_code ec;
    return {fs::file_size(file, ec), fs::last_write_time(file, ec)};
}
bool Unchanged(const fs::path& file) {
    auto it = Whole().find(file.string());
    return it != Whole().end() && it->second == Stamp(file);
}
void RememberWhole(const fs::path& file) { Whole()[file.string()] = Stamp(file); }

// --- Checks ------------------------------------------------------------------------------------

bool CheckSettings(const std::string& data, Figures& f, State& state) {
    const fs::path file = fs::path(data) / "settings.json";
    if (!fs::exists(file)) return true;  // nothing written yet
    const nlohmann::json settings = nlohmann::json::parse(ReadText(file), nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        std::printf("  damaged settings: %s\n", file.c_str());
        ++f.damagedSettings;
        return false;
    }
    ++f.settingsRead;
    const nlohmann::json* ints = settings.contains("ints") ? &settings["ints"] : &settings;
    state.privacyAnswered = ints->is_object() && ints->contains("privacy") && (*ints)["privacy"].is_number_integer() &&
                            (*ints)["privacy"].get<int>() == 1;
    return true;
}

bool CheckPictures(const fs::path& folder, Figures& f) {
    bool whole = true;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        if (IsTemporary(it->path())) {
            ++f.temporaryFiles;
            continue;
        }
        if (it->path().extension() != ".png") continue;
        if (Unchanged(it->path())) {
            ++f.picturesRead;
            continue;
        }
        const auto bytes = platform::FileSystem::ReadFile(it->path().string());
        if (!bytes || !platform::Texture2D::DecodePNG(*bytes)) {
            std::printf("  damaged picture: %s\n", it->path().c_str());
            ++f.damagedPictures;
            whole = false;
            continue;
        }
        RememberWhole(it->path());
        ++f.picturesRead;
    }
    return whole;
}

void CountTemporary(const fs::path& folder, Figures& f) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && IsTemporary(it->path())) ++f.temporaryFiles;
}

bool CheckDesigns(Figures& f, State& state) {
    bool whole = true;
    state.album = 0;
    std::error_code ec;
    for (fs::directory_iterator it(DesignStore::AlbumPath(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory()) continue;
        const std::string folder = it->path().string();
        CountTemporary(folder, f);
        if (!DesignFiles::HasIndex(folder)) {
            ++f.foldersWithoutIndex;
            continue;
        }
        const fs::path index = it->path() / DesignFiles::kIndexFile;
        if (Unchanged(index)) {
            ++f.designsRead;
            ++state.album;
            continue;
        }
        if (!DesignFiles::ReadIndex(folder, /*withThumbnail=*/true) || !DesignFiles::ReadDesign(folder)) {
            std::printf("  damaged design: %s\n", folder.c_str());
            ++f.damagedDesigns;
            whole = false;
            continue;
        }
        RememberWhole(index);
        ++f.designsRead;
        ++state.album;
    }
    f.maxAlbum = std::max(f.maxAlbum, state.album);

    state.offered = false;
    state.offeredFrom.clear();
    const std::string inProgress = DesignStore::InProgressPath();
    if (fs::exists(inProgress, ec)) {
        CountTemporary(inProgress, f);
        if (!DesignFiles::HasIndex(inProgress)) {
            ++f.foldersWithoutIndex;
        } else {
            const auto index = DesignFiles::ReadIndex(inProgress, false);
            const auto design = index ? DesignFiles::ReadDesign(inProgress) : std::nullopt;
            if (!design) {
                std::printf("  damaged design in progress: %s\n", inProgress.c_str());
                ++f.damagedInProgress;
                whole = false;
            } else {
                ++f.inProgressRead;
                state.offered = !index->kept && design->HasAnything();
                state.offeredFrom = index->openedFrom;
            }
        }
    }
    return whole;
}

// --- The road ----------------------------------------------------------------------------------

constexpr const char* kDialog = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/";

std::string Road(const State& state, int launch) {
    std::string s = std::string("wait-log \"") + kMainMenuLine + "\" 20\nscene MainScene\n";
    if (!state.privacyAnswered) s += "click Canvas/PopUps/PanelPrivacy/AnimationHolder/Body/ButtonAccept\nframes 2\n";
    const bool continuing = state.offered && launch % 2 == 1;
    if (continuing) {
        s += std::string("click ") + kDialog + "ButtonYes\nwait 1.1\nscene GameplayHand\n";
    } else {
        if (state.offered) s += std::string("click ") + kDialog + "ButtonNo\nframes 2\n";
        s += "click Canvas/ButtonPlay\nwait 0.5\n"
             "click Canvas/PopUps/PopUpHandSelection/AnimationHolder/Body/ButtonChoose\nwait 1.1\nscene GameplayHand\n";
    }
    // A ring (the first row of the rings), on the index finger.
    s += "tap 140 1790\nwait 0.4\ntap " + std::to_string(240 + 300 * (launch % 3)) +
         " 560\nwait 1.3\n"
         "tap 694 868\ntap 990 270\nframes 2\n";
    // Nail 2: a colour and a stroke; back to the hand, which saves it (the nail scene ends).
    s += "tap 572 454\nwait 1\nscene GameplayFinger\nwait 0.2\ntap 860 1656\n"
         "drag 360 700 540 690 720 700 over 0.3\nback\nwait 1.1\nscene GameplayHand\n";
    // The showcase: a picture saved, which keeps the design.
    s += "tap 970 130\nwait 1.1\nscene FinalScene\ntap 740 1790\n"
         "wait-log ShowPopUpMenu::PopUpDialogSavePicture 2\nwait 0.4\ntap 400 1600\n"
         "wait-log \"NAIL picture saved\" 3\nframes 2\n";
    const bool updatesItsEntry = continuing && !state.offeredFrom.empty() &&
                                 fs::exists(DesignStore::AlbumPath() + "/" + state.offeredFrom + "/index.json");
    if (state.album >= DesignStore::kMostDesigns && !updatesItsEntry)
        s += std::string("click ") + kDialog + "ButtonYes\nframes 2\n";  // the oldest makes room
    // Back to the hand, nail 2 painted over, and the game left without its own buttons.
    s += "click Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonEdit\nwait 1.1\nscene GameplayHand\n"
         "tap 572 454\nwait 1\nscene GameplayFinger\nwait 0.2\ndrag 360 960 720 960 over 0.3\n"
         "back\nwait 1.1\nscene GameplayHand\nquit\n";
    return s;
}

struct Launch {
    pid_t pid = 0;
    fs::path output;
};

Launch Start(const Options& o, const std::string& data, const std::string& script, int n) {
    Launch launch;
    launch.output = fs::path(data).parent_path() / ("launch-output.txt");
    std::vector<std::string> args = {
        o.game,   "--headless",      "--data-dir", data,  "--gallery-dir", data + "/gallery",
        "--seed", std::to_string(n), "--script",   script};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, launch.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&launch.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) launch.pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return launch;
}

bool Exited(pid_t pid, int* status) { return ::waitpid(pid, status, WNOHANG) == pid; }

// The tool's options; nothing (go on) or the exit code to end with.
std::optional<int> Parse(int argc, char** argv, Options& o) {
    platform::OptionParser parser(
        "reliability", "Kills the headless game at random moments while it writes, then reads what it left.");
    CLI::App& app = parser.app();
    std::string seed;
    app.add_option("--kills", o.kills, "kills to make, up to 1000000")
        ->type_name("N")
        ->capture_default_str()
        ->check(CLI::Range(0, 1000000));
    app.add_option("--seed", seed, "the seed of the kill moments")
        ->type_name("N")
        ->default_str("a new seed")
        ->check(platform::OptionParser::Count(0xFFFFFFFFULL, "a number"));
    app.add_option("--game", o.game, "the game program to kill")->type_name("PATH")->capture_default_str();
    app.add_option("--data-dir", o.dataDir, "the folder for the game's data (emptied first)")
        ->type_name("DIR")
        ->default_str("a temporary folder");
    app.add_flag("--keep", o.keep, "keep the data folder at the end");
    if (std::optional<int> code = parser.ParseOrExit(argc, argv)) return code;
    if (!seed.empty()) {
        o.seed = static_cast<unsigned>(platform::OptionParser::ReadCount(seed));
        o.seeded = true;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (std::optional<int> code = Parse(argc, argv, o)) return *code;
    if (!o.seeded) o.seed = std::random_device{}();
    const bool temporary = o.dataDir.empty();
    const fs::path root = temporary ? fs::temp_directory_path() / ("lq-reliability-" + std::to_string(::getpid()))
                                    : fs::path(o.dataDir);
    fs::remove_all(root);
    const std::string data = (root / "data").string();
    fs::create_directories(data);
    platform::Application::SetDataDirOverride(data);
    platform::Log::SetEcho(false);
    std::printf("reliability: %d kills, seed %u, data %s\n", o.kills, o.seed, data.c_str());
    std::mt19937 random(o.seed);
    Figures f;
    State state;

    // One whole road first: its length spreads the kills.
    double roadSeconds = 0;
    bool failed = false;
    for (int n = 0; f.kills < o.kills && !failed; ++n) {
        const fs::path script = root / "road.txt";
        {
            std::ofstream out(script);
            out << Road(state, n);
        }
        const Launch launch = Start(o, data, script.string(), n);
        ++f.launches;
        if (!launch.pid) {
            std::printf("cannot start %s\n", o.game.c_str());
            return 1;
        }
        const auto started = Clock::now();
        int status = 0;
        bool exited = false, menu = false;
        // The main menu first.
        while (!(exited = Exited(launch.pid, &status))) {
            if (ReadText(launch.output).find(kMainMenuLine) != std::string::npos) {
                menu = true;
                break;
            }
            if (Clock::now() - started > kMainMenuTimeout) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!menu && !exited) {
            ::kill(launch.pid, SIGKILL);
            ::waitpid(launch.pid, &status, 0);
        }
        if (!menu && ReadText(launch.output).find(kMainMenuLine) == std::string::npos) {
            std::printf("launch %d did not reach the main menu:\n%s\n", n, ReadText(launch.output).c_str());
            ++f.noMainMenu;
            failed = true;
            break;
        }
        const auto atMenu = Clock::now();
        if (n == 0) {
            // The measuring run goes to its end.
            if (!exited) ::waitpid(launch.pid, &status, 0);
            roadSeconds = std::chrono::duration<double>(Clock::now() - atMenu).count();
            std::printf("the road takes %.2f s after the main menu\n", roadSeconds);
            if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
                std::printf("the measuring road failed:\n%s\n", ReadText(launch.output).c_str());
                return 1;
            }
        } else if (!exited) {
            const double at = std::uniform_real_distribution<double>(0.0, roadSeconds)(random);
            const auto killAt = atMenu + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(at));
            while (!(exited = Exited(launch.pid, &status)) && Clock::now() < killAt)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (!exited) {
                ::kill(launch.pid, SIGKILL);
                ::waitpid(launch.pid, &status, 0);
                ++f.kills;
            }
        }
        if (exited && n > 0) {
            ++f.endedBeforeTheKill;
            if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) ++f.roadStoppedEarly;
        }
        if (state.offered) ++f.offersSeen;

        // Every file the run left.
        f.foldersWithoutIndex = f.temporaryFiles = 0;
        const bool whole =
            CheckSettings(data, f, state) & CheckDesigns(f, state) & CheckPictures(fs::path(data) / "LacquerlyArt", f) &
            CheckPictures(fs::path(data) / "TempImages", f) & CheckPictures(fs::path(data) / "gallery", f);
        CountTemporary(data, f);
        f.mostFoldersWithoutIndex = std::max(f.mostFoldersWithoutIndex, f.foldersWithoutIndex);
        f.mostTemporaryFiles = std::max(f.mostTemporaryFiles, f.temporaryFiles);
        if (!whole) {
            std::printf("after launch %d (kill %d), see above\n", n, f.kills);
            failed = true;
        }
        if (f.kills > 0 && f.kills % 100 == 0 && exited == false)
            std::printf("%d kills, album %d, offers %d\n", f.kills, state.album, f.offersSeen);
        std::fflush(stdout);
    }

    std::printf("\nlaunches %d, kills %d, roads that ended before their kill %d (of which stopped early %d)\n",
                f.launches, f.kills, f.endedBeforeTheKill, f.roadStoppedEarly);
    std::printf("launches that reached the main menu: %d of %d\n", f.launches - f.noMainMenu, f.launches);
    std::printf("read whole after the kills: settings %d, kept designs %d, designs in progress %d, pictures %d\n",
                f.settingsRead, f.designsRead, f.inProgressRead, f.picturesRead);
    std::printf("damaged: settings %d, kept designs %d, designs in progress %d, pictures %d\n", f.damagedSettings,
                f.damagedDesigns, f.damagedInProgress, f.damagedPictures);
    std::printf(
        "writes cut off before their commit (no design, as meant), at the end / at most after a kill: "
        "folders without index %d / %d, temporary files %d / %d\n",
        f.foldersWithoutIndex, f.mostFoldersWithoutIndex, f.temporaryFiles, f.mostTemporaryFiles);
    std::printf("offers to continue met: %d; largest album: %d\n", f.offersSeen, f.maxAlbum);
    if (temporary && !o.keep) fs::remove_all(root);
    return failed ? 1 : 0;
}
