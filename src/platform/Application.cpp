#include "platform/Application.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/DataFolderMove.h"
#include "platform/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct State {
    std::mutex mutex;
    std::string dataDirOverride;
    std::string assetRootOverride;
    std::string defaultAssetRoot;  // found once: it looks at the disk
    std::function<void(std::string)> openUrlHandler;
    bool keepScreenOn = false;
};

State& AppState() {
    static State s;
    return s;
}

std::atomic<bool> quitFlag{false};

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

std::string SdlPrefPath() {
    char* pref = SDL_GetPrefPath("Lacquerly", "Lacquerly");
    if (!pref) {
        Log::Warning(std::string("Application: no per-user folder from SDL (") + SDL_GetError() +
                     "); using the working folder");
        return ".";
    }
    std::string path = pref;
    SDL_free(pref);
    return path;
}

#if defined(__linux__) && !defined(__ANDROID__)
// Where a Linux user looks for an application's data: $XDG_DATA_HOME when it is an absolute
// path (the XDG rule for a relative one: ignore it), else ~/.local/share; "" without a home.
std::string XdgDataHome() {
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
        return WithoutTrailingSeparator(xdg);
    if (std::string home = Env("HOME"); !home.empty()) return WithoutTrailingSeparator(home) + "/.local/share";
    return "";
}
#endif

// The data folder when nothing names one. On the Linux desktop it is <XDG data home>/lacquerly;
// the folder earlier versions kept at SDL's place is moved there the first time it is asked
// for (once per data home in a run), and stays in use if it cannot be moved.
std::string DefaultDataFolder() {
#if defined(__linux__) && !defined(__ANDROID__)
    const std::string home = XdgDataHome();
    if (home.empty()) return SdlPrefPath();
    const std::string folder = home + "/lacquerly";
    static std::mutex mutex;
    static std::map<std::string, std::string> chosen;  // data home -> the folder in use
    std::lock_guard lock(mutex);
    if (auto it = chosen.find(home); it != chosen.end()) return it->second;
    const std::string old = home + "/Lacquerly/Lacquerly";
    const DataFolderMove::Result moved = DataFolderMove::Move(old, folder);
    return chosen[home] = moved.usable ? folder : old;
#else
    return SdlPrefPath();
#endif
}

// The game's read-only files lie in share/lacquerly/, found from the program's own folder B:
// B/../share/lacquerly for an installed game (bin/ beside share/, under any prefix), and
// B/share/lacquerly or B/../share/lacquerly in the build tree, which lays the same folder out
// beside the game (the game in B, the tests and tools one folder below). Nothing of where the
// sources were built is kept in the program.
std::string FindDefaultAssetRoot() {
    if constexpr (Application::isAndroid()) return "";
    if (char* base = SDL_GetBasePath()) {
        const fs::path folder = base;
        SDL_free(base);
        for (const char* share : {"share/lacquerly", "../share/lacquerly"}) {
            const fs::path assets = (folder / share / "assets").lexically_normal();
            std::error_code ec;
            if (fs::is_directory(assets, ec)) return assets.string();
        }
    }
    return "assets";
}

bool IsHeadlessVideo() {
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : Env("SDL_VIDEODRIVER");
    return name == "dummy" || name == "offscreen";
}

}  // namespace

std::string Application::persistentDataPath() {
    std::string dir;
    {
        std::lock_guard lock(AppState().mutex);
        dir = AppState().dataDirOverride;
    }
    if (dir.empty()) dir = Env("LACQUERLY_DATA_DIR");
    if (dir.empty()) dir = DefaultDataFolder();
    dir = WithoutTrailingSeparator(dir);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Warning("Application: cannot create the data folder " + dir + ": " + ec.message());
    return dir;
}

void Application::SetDataDirOverride(std::string dir) {
    std::lock_guard lock(AppState().mutex);
    AppState().dataDirOverride = std::move(dir);
}

std::string Application::assetRoot() {
    std::lock_guard lock(AppState().mutex);
    if (!AppState().assetRootOverride.empty()) return AppState().assetRootOverride;
    if (std::string env = Env("LACQUERLY_ASSETS"); !env.empty()) return WithoutTrailingSeparator(env);
    if (AppState().defaultAssetRoot.empty()) AppState().defaultAssetRoot = FindDefaultAssetRoot();
    return AppState().defaultAssetRoot;
}

void Application::SetAssetRoot(std::string path) {
    std::lock_guard lock(AppState().mutex);
    AppState().assetRootOverride = path.empty() ? path : WithoutTrailingSeparator(std::move(path));
}

void Application::Quit() { quitFlag = true; }
bool Application::quitRequested() { return quitFlag; }
void Application::ResetQuitRequest() { quitFlag = false; }

bool Application::OpenURL(const std::string& url) {
    Log::Info("OpenURL: " + url);
    std::function<void(std::string)> handler;
    {
        std::lock_guard lock(AppState().mutex);
        handler = AppState().openUrlHandler;
    }
    if (handler) {
        handler(url);
        return true;
    }
    if (IsHeadlessVideo()) return true;  // the log line stands in for the system
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Application: cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void Application::SetOpenUrlHandler(std::function<void(std::string)> handler) {
    std::lock_guard lock(AppState().mutex);
    AppState().openUrlHandler = std::move(handler);
}

void Application::SetKeepScreenOn(bool keepOn) {
    {
        std::lock_guard lock(AppState().mutex);
        AppState().keepScreenOn = keepOn;
    }
    if (keepOn) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

bool Application::keepScreenOn() {
    std::lock_guard lock(AppState().mutex);
    return AppState().keepScreenOn;
}

}  // namespace platform
