#pragma once
// The persistent key-value store: integers and texts by key, kept across runs in one file,
// "settings.json" in the persistent data folder. One store per process, all static.
//
// Rules:
// - The file is read on first use. A missing, unreadable or corrupt file gives an empty
//   store and a log line; an entry of another type than integer or text is dropped with a
//   log line. Nothing here crashes or throws.
// - Set/Delete change memory only (setting a key to the value it holds changes nothing).
//   Save() writes the file, and only then are the values safe: the engine calls it at the
//   end of every frame (it writes only when something changed), when the app goes to the
//   background, ends or runs short of memory (AppLifecycle), and when it shuts down.
// - Save() replaces the file atomically (temp file, flush, fsync, rename): a crash while
//   saving leaves the previous file intact.
// - A key holds one value: SetInt over a text replaces it, and GetInt of a text gives the
//   default, as does GetString of an integer.
// - A failed write (a read-only or full disk) is logged once until a write succeeds again,
//   and the failure listener hears of the first one of the run, so that the player is told
//   once; a run without a listener at that moment tells at the next failure it has one for.
#include <functional>
#include <string>

namespace platform {

class SettingsStore {
public:
    // --- Values
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);

    // --- Keys
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // --- Persistence
    // Writes the file if anything changed since the last write; false (and a log line) if
    // the write failed, in which case the changes stay pending for the next Save.
    static bool Save();
    // Where the store lives (or will live once loaded).
    static std::string FilePath();
    // Called (on the thread that saved, outside the store's lock) with the file's path at the
    // run's first failed write; an empty function removes it.
    static void SetSaveFailureListener(std::function<void(const std::string& path)> listener);
    // Forgets the in-memory state without saving (the failure listener too), so the next use
    // reads the file again: what a restart of the game looks like to the store.
    static void ResetForTests();
};

}  // namespace platform
