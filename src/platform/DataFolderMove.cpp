/*
 * Moves a data folder from an old place to a new one without overwriting what the new one holds.
 * If the new path is free, the whole folder is renamed; if it is a folder, Merge moves entries one
 * by one and lists those that stay. Failures are logged and reported in the Result instead of
 * thrown.
 */
#include "platform/DataFolderMove.h"

#include <filesystem>
#include <system_error>

#include "platform/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Looks at the link itself, so a symlink to a folder does not count and Merge never descends
// through one.
bool IsRealFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(path, ec));
}

// A dangling symlink counts as existing, so its name is treated as taken.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Moves each entry of `from` that `to` lacks into `to`, merges folders that both have, and
// notes (relative to `root`) what had to stay. `from` is removed when it ends up empty.
void Merge(const fs::path& from, const fs::path& to, const fs::path& root, std::vector<std::string>& kept) {
    // The entries are listed before any is moved, since changing a folder during iteration may or
    // may not show up in the iterator.
    std::error_code ec;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    if (ec) {
        kept.push_back(fs::relative(from, root, ec).generic_string() + "/");
        return;
    }
    for (const fs::path& entry : entries) {
        const fs::path target = to / entry.filename();
        if (!Exists(target)) {
            fs::rename(entry, target, ec);
            if (!ec) continue;
            Log::Warning("Data folder: cannot move " + entry.string() + " to " + target.string() + ": " + ec.message());
        } else if (IsRealFolder(entry) && IsRealFolder(target)) {
            // With sub/a and sub/b in the old folder and sub/b in the new, sub/a moves, "sub/b" is
            // kept, and the old sub stays because it is not empty.
            Merge(entry, target, root, kept);
            continue;
        }
        kept.push_back(fs::relative(entry, root, ec).generic_string());
    }
    fs::remove(from, ec);  // only removes an empty folder
}

}  // namespace

DataFolderMove::Result DataFolderMove::Move(const std::string& oldFolder, const std::string& newFolder) {
    Result result;
    const fs::path from = oldFolder, to = newFolder;
    if (!IsRealFolder(from)) return result;
    result.hadOldFolder = true;
    std::error_code ec;
    if (!Exists(to)) {
        // A rename does not create missing parents. An error here is overwritten by the rename's
        // own result, which decides the outcome.
        fs::create_directories(to.parent_path(), ec);
        fs::rename(from, to, ec);
        if (ec) {
            Log::Warning("Data folder: cannot move " + oldFolder + " to " + newFolder + " (" + ec.message() +
                         "); the game keeps its data in " + oldFolder);
            result.usable = false;
            return result;
        }
        Log::Info("Data folder: moved " + oldFolder + " to " + newFolder);
    } else if (!IsRealFolder(to)) {
        Log::Warning("Data folder: " + newFolder + " is not a folder; the game keeps its data in " + oldFolder);
        result.usable = false;
        return result;
    } else {
        Merge(from, to, from, result.kept);
        if (result.kept.empty()) {
            Log::Info("Data folder: moved the contents of " + oldFolder + " into " + newFolder);
        } else {
            std::string names;
            for (const std::string& name : result.kept) names += (names.empty() ? "" : ", ") + name;
            Log::Warning("Data folder: " + newFolder + " has its own copy of " + names + "; the old ones stay in " +
                         oldFolder);
        }
    }
    fs::remove(from.parent_path(), ec);  // SDL's folder for the maker's name, if now empty
    return result;
}

}  // namespace platform
