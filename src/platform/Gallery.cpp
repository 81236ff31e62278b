/*
 * Finds the folder for the player's pictures by trying one source after another and stopping at
 * the first that is set. An override, a flag or an environment variable is taken without a look at
 * the disk; the last source reads a configuration file, parses it line by line and accepts the
 * folder only if it exists. An empty string means "no gallery" at every stage, and any other
 * result ends with a separator. The override lives for the whole process behind a mutex.
 */
#include "platform/Gallery.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/CommandLine.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct GalleryFolderChoice {
    std::mutex mutex;
    std::optional<std::string> folderOverride;
};

GalleryFolderChoice& GalleryState() {
    static GalleryFolderChoice s;
    return s;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// '\r' counts as blank too, so a file with CRLF line ends parses the same. The result points into
// the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The size check keeps the root folder "/" from being stripped to nothing.
std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The value of one `KEY="value"` line, $HOME replaced; nullopt for other lines.
std::optional<std::string> PicturesEntry(std::string_view line, const std::string& home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    line = Trim(line);
    if (!line.starts_with(kKey)) return std::nullopt;
    std::string_view value = Trim(line.substr(kKey.size()));
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    std::string path(value);
    // 5 is the length of "$HOME": with home "/home/u", "$HOME/Pictures" becomes "/home/u" +
    // "/Pictures".
    if (path.starts_with("$HOME")) path = home + path.substr(5);
    return path;
}

}  // namespace

// Empty stays empty: adding '/' would turn "no gallery" into the root folder.
std::string Gallery::WithTrailingSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string Gallery::ParseUserDirs(std::string_view text, const std::string& home) {
    std::string found;
    // Later lines win, as when the file is sourced by a shell.
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (std::optional<std::string> entry = PicturesEntry(line, home)) found = *entry;
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    // Only the last entry is judged, so a relative or empty one is not replaced by a valid entry
    // before it.
    if (found.empty() || found.front() != '/') return "";
    // A folder set to the home folder itself is how XDG switches it off.
    if (!home.empty() && WithoutTrailingSeparators(found) == WithoutTrailingSeparators(home)) return "";
    return WithTrailingSeparator(found);
}

std::string Gallery::XdgPicturesFolder(const std::string& home, const std::string& configHome) {
    const std::string config = configHome.empty() ? home + "/.config" : configHome;
    std::error_code ec;
    const fs::path file = fs::path(config) / "user-dirs.dirs";
    if (!fs::is_regular_file(file, ec)) return "";
    std::string text;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        char chunk[4096];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, got);
        std::fclose(f);
    }
    // If the file could not be opened the text is still empty, which parses to "".
    const std::string folder = ParseUserDirs(text, home);
    if (folder.empty() || !fs::is_directory(folder, ec)) return "";
    return folder;
}

std::string Gallery::PicturesFolder() {
    {
        std::lock_guard<std::mutex> lock(GalleryState().mutex);
        // The override is copied while the lock is held, so another thread may replace it right
        // afterwards.
        if (GalleryState().folderOverride) return WithTrailingSeparator(*GalleryState().folderOverride);
    }
    if (const std::optional<std::string>& flag = CommandLine::current().galleryDir) return WithTrailingSeparator(*flag);
    if (std::string fromEnvironment = Env(kEnvironmentVariable); !fromEnvironment.empty())
        return WithTrailingSeparator(fromEnvironment);
    // XDG asks for an absolute configuration folder; a relative one is ignored.
    std::string configHome = Env("XDG_CONFIG_HOME");
    if (!configHome.empty() && configHome.front() != '/') configHome.clear();
    const std::string home = Env("HOME");
    // With both empty, the configuration path would become "/.config" at the root of the disk.
    if (home.empty() && configHome.empty()) return "";
    return XdgPicturesFolder(home, configHome);
}

void Gallery::SetFolderOverride(std::optional<std::string> folder) {
    std::lock_guard<std::mutex> lock(GalleryState().mutex);
    GalleryState().folderOverride = std::move(folder);
}

}  // namespace platform
