#include "platform/FileSystem.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <regex>

#include "platform/Application.h"
#include "platform/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string SystemError() { return std::strerror(errno); }

// Writes every byte; false (errno set) on the first failure.
bool WriteAll(int fd, const std::uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The same, and flushed to the disk.
bool WriteAndSync(int fd, const std::uint8_t* data, size_t size) {
    return WriteAll(fd, data, size) && ::fsync(fd) == 0;
}

constexpr const char* kTemporaryEnding = ".tmp";

// A temporary file of this write alone, next to `path` (a rename only replaces a file
// atomically within one file system): two writers of one file, a save and a store flush
// say, never write into each other's temp file. A private one is never readable by others,
// not even for a moment. -1 and errno set when none can be made.
int CreateUniqueTemp(const std::string& path, std::string& temp, FileAccess access) {
    static std::atomic<unsigned long> writes{0};
    const mode_t mode = access == FileAccess::Private ? 0600 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(++writes) + kTemporaryEnding;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;  // EEXIST: a stale file of an earlier run
    }
    return -1;
}

// After a rename the new directory entry is only durable once the folder is synced too.
void SyncFolderOf(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> FileSystem::ReadFile(const std::string& path, std::size_t mostBytes) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return std::nullopt;  // fopen would open it and read nothing
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0) bytes.reserve(std::min(static_cast<size_t>(size), mostBytes));
    // Read in chunks: some streams (an Android package entry) do not know their size.
    std::uint8_t chunk[16384];
    size_t got = 0;
    while (bytes.size() < mostBytes &&
           (got = SDL_RWread(rw, chunk, 1, std::min(sizeof chunk, mostBytes - bytes.size()))) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    SDL_RWclose(rw);
    return bytes;
}

std::string FileSystem::AssetPath(const std::string& relativePath) {
    const std::string root = Application::assetRoot();
    if (root.empty()) return relativePath;
    return root + "/" + relativePath;
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadAsset(const std::string& relativePath) {
    // A data file names pictures and files by their path below the asset folder: one that
    // leaves it (absolute, or through "..") is refused, whatever it points to.
    const fs::path path(relativePath);
    const bool leaves = path.is_absolute() || path.has_root_name() ||
                        std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
    if (leaves) {
        Log::Warning("FileSystem: asset path '" + relativePath + "' leaves the asset folder; refused");
        return std::nullopt;
    }
    return ReadFile(AssetPath(relativePath));
}

bool FileSystem::WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes, FileAccess access) {
    std::string temp;
    const int fd = CreateUniqueTemp(path, temp, access);
    if (fd < 0) {
        Log::Warning("FileSystem: cannot write " + path + ": " + SystemError());
        return false;
    }
    const bool written = WriteAndSync(fd, bytes.data(), bytes.size());
    const std::string writeError = written ? "" : SystemError();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Log::Warning("FileSystem: writing " + path + " failed: " + (written ? SystemError() : writeError));
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Warning("FileSystem: cannot replace " + path + ": " + SystemError());
        std::remove(temp.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool FileSystem::WriteFileAtomic(const std::string& path, const std::string& text, FileAccess access) {
    return WriteFileAtomic(path, std::vector<std::uint8_t>(text.begin(), text.end()), access);
}

bool FileSystem::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, FileAccess access) {
    // open() with the mode, not fopen(): a private file must never exist readable by others,
    // not even between its creation and a chmod.
    const bool isPrivate = access == FileAccess::Private;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, isPrivate ? 0600 : 0666);
    if (fd < 0) {
        Log::Warning("FileSystem: cannot write " + path + ": " + SystemError());
        return false;
    }
    // An older file of that name keeps its mode through O_CREAT: a private one is narrowed.
    const bool written = (!isPrivate || ::fchmod(fd, 0600) == 0) && WriteAll(fd, bytes.data(), bytes.size());
    const std::string writeError = written ? "" : SystemError();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Log::Warning("FileSystem: writing " + path + " failed: " + (written ? SystemError() : writeError));
        std::remove(path.c_str());
        return false;
    }
    return true;
}

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileSystem::CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) Log::Warning("FileSystem: cannot create " + path + ": " + ec.message());
    return fs::is_directory(path, ec);
}

bool FileSystem::CreatePrivateDirectories(const std::string& path) {
    std::error_code ec;
    // Made one level at a time, so that every folder this makes is private from its start.
    fs::path made;
    for (const fs::path& part : fs::path(path)) {
        made /= part;
        if (fs::exists(made, ec)) continue;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            Log::Warning("FileSystem: cannot create " + made.string() + ": " + SystemError());
            return false;
        }
    }
    if (!fs::is_directory(path, ec)) return false;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, ec);
    return true;
}

std::vector<std::string> FileSystem::ListFiles(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool FileSystem::DeleteFile(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        Log::Warning("FileSystem: " + path + " is a folder, not deleted");
        return false;
    }
    const bool removed = fs::remove(path, ec);
    if (ec) Log::Warning("FileSystem: cannot delete " + path + ": " + ec.message());
    return removed;
}

int FileSystem::EmptyDirectory(const std::string& dir) {
    // A folder that is a link empties nothing: its files are wherever it points (the
    // player's pictures, say), not ours.
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(dir, ec))) {
        Log::Warning("FileSystem: " + dir + " is a link, not a folder; nothing where it points is deleted");
        return 0;
    }
    int deleted = 0;
    for (const std::string& file : ListFiles(dir))
        if (DeleteFile(file)) ++deleted;
    return deleted;
}

bool FileSystem::IsLink(const std::string& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

bool FileSystem::DeleteLink(const std::string& path) {
    if (!IsLink(path)) return false;
    std::error_code ec;
    const bool removed = fs::remove(path, ec);  // a link is removed itself, not followed
    if (ec) Log::Warning("FileSystem: cannot remove the link " + path + ": " + ec.message());
    return removed;
}

// <target>.<pid>-<n>.tmp, as CreateUniqueTemp names them; the target's own name is not empty.
bool FileSystem::IsStaleTemporary(const std::string& fileName) {
    static const std::regex ours(R"(^.+\.([0-9]{1,10})-[0-9]{1,20}\.tmp$)");
    std::smatch match;
    if (!std::regex_match(fileName, match, ours)) return false;
    const unsigned long long pid = std::stoull(match[1].str());
    if (pid == 0 || pid > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max())) return false;
    // A process that still runs may be writing it this moment (a second copy of the game).
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

int FileSystem::RemoveStaleTemporaries(const std::string& dir, bool recursive) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(dir, ec))) return 0;
    int removed = 0;
    auto consider = [&](const fs::directory_entry& entry) {
        std::error_code e;
        if (!entry.is_regular_file(e) || entry.is_symlink(e)) return;
        if (!IsStaleTemporary(entry.path().filename().string())) return;
        if (fs::remove(entry.path(), e)) ++removed;
    };
    if (recursive) {
        // The iterator does not follow symbolic links to folders.
        for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) consider(*it);
    } else {
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) consider(*it);
    }
    if (removed > 0)
        Log::Info("FileSystem: removed " + std::to_string(removed) + " temporary file(s) of a write cut off in " + dir);
    return removed;
}

}  // namespace platform
