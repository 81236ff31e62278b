#pragma once
// File access for the game: reading through SDL (which also reads from an Android
// package), writing that is never half done, and the few folder operations the game needs.
//
// Rules:
// - Nothing here throws. Reads give std::nullopt, other operations false, and the caller
//   decides whether that deserves a warning (a missing optional file is not an error).
// - WriteFileAtomic writes a temporary file of its own in the same folder, flushes it to the
//   disk and renames it over <path>: a crash or a failed write leaves the old file as it
//   was, and two writes of one file at the same time each replace it whole (the last rename
//   wins). Failures are logged with <path>.
// - WriteFile writes <path> in place and does not wait for the disk: only for disposable
//   files (caches) whose reader checks what it reads, since a crash may leave them torn.
// - Asset paths are relative to Application::assetRoot() and use '/'.
// - Private files (settings, the player's designs, undo snapshots, the private copies of
//   pictures) are readable by the game alone: files 0600,
//   folders 0700, from the moment they exist.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class FileAccess { Shared, Private };

class FileSystem {
public:
    // --- Reading
    // At most `mostBytes` of it (the first ones): a reader with a size limit asks for one byte
    // more than its limit and so learns that a file is too large without reading it whole.
    static std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path, std::size_t mostBytes = SIZE_MAX);
    // Below the asset root only: an absolute path or one through ".." reads nothing (warned).
    static std::optional<std::vector<std::uint8_t>> ReadAsset(const std::string& relativePath);
    // The full path of an asset under the asset root.
    static std::string AssetPath(const std::string& relativePath);

    // --- Writing
    static bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                FileAccess access = FileAccess::Shared);
    static bool WriteFileAtomic(const std::string& path, const std::string& text, FileAccess access = FileAccess::Shared);
    // A private file is 0600 from its creation, and made so when it already existed.
    static bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                          FileAccess access = FileAccess::Shared);

    // --- Files and folders (desktop file system; the Android package is read-only)
    static bool Exists(const std::string& path);
    static bool CreateDirectories(const std::string& path);  // true if it exists afterwards
    // The same, each folder it makes 0700, and `path` itself made 0700 when it already exists.
    static bool CreatePrivateDirectories(const std::string& path);
    // Full paths of the regular files directly in dir, sorted; empty if dir is missing.
    static std::vector<std::string> ListFiles(const std::string& dir);
    static bool DeleteFile(const std::string& path);  // false if there was nothing to delete
    // Deletes the regular files directly in dir (sub-folders stay); returns how many. A dir
    // that is a symbolic link is never followed: nothing is deleted, with a warning.
    static int EmptyDirectory(const std::string& dir);
    // True when `path` itself is a symbolic link (whatever it points to, if anything).
    static bool IsLink(const std::string& path);
    // Removes the link at `path`, never what it points to; false when `path` is no link.
    static bool DeleteLink(const std::string& path);

    // --- Temporary files of atomic writes: <target>.<pid>-<n>.tmp beside the target
    // True for a name of that form whose process no longer runs: a write cut off by a kill.
    static bool IsStaleTemporary(const std::string& fileName);
    // Deletes the stale temporaries in `dir` (and its sub-folders when `recursive`, never
    // through a symbolic link); every other file stays. Returns how many, logging them once.
    static int RemoveStaleTemporaries(const std::string& dir, bool recursive);
};

}  // namespace platform
