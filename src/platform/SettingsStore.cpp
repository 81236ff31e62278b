/*
 * Holds one process-wide map of integers and texts, filled from a JSON file at the first get, set
 * or delete and written back whole. Those operations take the store's mutex and then go through
 * Loaded(), so the map is in place before it is touched. Changes raise `dirty`, and Save does
 * nothing until that flag is up. Save lowers it only after a successful write, so a failed one is
 * tried again at the next call.
 */
#include "platform/SettingsStore.h"

#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/JsonData.h"
#include "platform/Log.h"

namespace platform {
namespace {

using Value = std::variant<int, std::string>;
using Entries = std::map<std::string, Value>;
using nlohmann::json;

// `mutex` guards every other field. It is not recursive, so a function holding it must not call a
// public SettingsStore method.
struct Store {
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    std::string path;  // fixed at load, so a later change of data folder cannot split the store
    Entries entries;
    bool failing = false;     // the last write failed (logged once until one succeeds)
    bool playerTold = false;  // the failure listener has heard of a failure this run
    std::function<void(const std::string&)> onSaveFailure;
};

Store& StoredSettings() {
    // Built on the first call, so the store is ready even for code that runs during static
    // initialisation.
    static Store s;
    return s;
}

// Gives nullopt for whatever the store cannot hold: fractions, booleans, null, arrays, objects and
// integers outside the int range. 2147483647 is kept, 2147483648 is dropped rather than wrapped.
std::optional<Value> ValueFromJson(const json& v) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (v.is_string()) return Value(v.get<std::string>());
    // The parser keeps non-negative numbers unsigned; both must fit the store's 32-bit ints.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() <= std::uint64_t(hi))
        return Value(static_cast<int>(v.get<std::uint64_t>()));
    // is_number_integer() is true for unsigned numbers too, so they are excluded here:
    // 18446744073709551615 read as a signed 64-bit value would become -1 and pass the range test.
    if (v.is_number_integer() && !v.is_number_unsigned() && v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi)
        return Value(static_cast<int>(v.get<std::int64_t>()));
    return std::nullopt;
}

Entries EntriesFromFile(const std::string& path) {
    Entries entries;
    if (!FileSystem::Exists(path)) {
        Log::Info("Settings: no " + path + " yet, starting with an empty store");
        return entries;
    }
    auto bytes = FileSystem::ReadFile(path);
    if (!bytes) {
        Log::Warning("Settings: cannot read " + path + ", starting with an empty store");
        return entries;
    }
    // A NUL byte and whatever follows the document count as damage, not as the end of it.
    std::string why;
    const std::optional<json> parsed =
        JsonData::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &why);
    if (!parsed || !parsed->is_object()) {
        Log::Warning("Settings: " + path + " is not a settings object" + (why.empty() ? "" : " (" + why + ")") +
                     ", starting with an empty store");
        return entries;
    }
    const json& doc = *parsed;
    for (const auto& [key, value] : doc.items()) {
        if (auto v = ValueFromJson(value)) entries.emplace(key, std::move(*v));
        else Log::Warning("Settings: " + path + ": entry '" + key + "' is neither an integer nor a text; dropped");
    }
    return entries;
}

std::string SettingsPath() { return Application::persistentDataPath() + "/settings.json"; }

// Loads the file on first use; every public operation holds the lock and calls this first.
Store& Loaded() {
    // The caller must already hold the mutex, since `loaded` is tested and set without further
    // protection. An empty result counts as loaded too, so a missing file is looked for once and
    // not at every call.
    Store& s = StoredSettings();
    if (!s.loaded) {
        s.path = SettingsPath();
        s.entries = EntriesFromFile(s.path);
        s.loaded = true;
        s.dirty = false;
    }
    return s;
}

// Each value is written as its own JSON type, so the number 5 and the text "5" come back as
// different kinds. Keys are sorted in the map, so equal entries give equal text.
std::string Serialize(const Entries& entries) {
    json doc = json::object();
    for (const auto& [key, value] : entries) std::visit([&](const auto& v) { doc[key] = v; }, value);
    return doc.dump(2) + "\n";
}

// A value written again unchanged leaves the store clean: nothing new for the disk.
void Put(Store& s, const std::string& key, Value value) {
    // Variants compare their type before their value: the text "5" over the integer 5 is a change
    // and marks the store dirty.
    auto it = s.entries.find(key);
    if (it != s.entries.end() && it->second == value) return;
    s.entries[key] = std::move(value);
    s.dirty = true;
}

}  // namespace

int SettingsStore::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(StoredSettings().mutex);
    const Entries& e = Loaded().entries;
    auto it = e.find(key);
    // The type is tested first because std::get throws when the variant holds the other type.
    if (it == e.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
    return std::get<int>(it->second);
}

void SettingsStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(StoredSettings().mutex);
    Put(Loaded(), key, value);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(StoredSettings().mutex);
    const Entries& e = Loaded().entries;
    auto it = e.find(key);
    if (it == e.end() || !std::holds_alternative<std::string>(it->second)) return defaultValue;
    return std::get<std::string>(it->second);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(StoredSettings().mutex);
    Put(Loaded(), key, value);
}

bool SettingsStore::HasKey(const std::string& key) {
    std::lock_guard lock(StoredSettings().mutex);
    return Loaded().entries.count(key) > 0;
}

void SettingsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(StoredSettings().mutex);
    Store& s = Loaded();
    // Erasing an absent key returns 0 and causes no write.
    if (s.entries.erase(key) > 0) s.dirty = true;
}

void SettingsStore::DeleteAll() {
    std::lock_guard lock(StoredSettings().mutex);
    Store& s = Loaded();
    s.entries.clear();
    // Raised even when the map was already empty, so the next Save writes the file in any case.
    s.dirty = true;
}

bool SettingsStore::Save() {
    // Copies taken under the lock and used after it is released, so another thread may replace the
    // listener meanwhile.
    std::function<void(const std::string&)> tell;
    std::string path;
    {
        std::lock_guard lock(StoredSettings().mutex);
        Store& s = StoredSettings();
        // Looks at the store without Loaded(): before its first use nothing can have changed, and
        // a Save then should not read the file.
        if (!s.loaded || !s.dirty) return true;
        if (FileSystem::WriteFileAtomic(s.path, Serialize(s.entries), FileAccess::Private)) {
            s.dirty = false;
            s.failing = false;
            return true;
        }
        // Saved again each frame while it fails: one line for the whole spell, not sixty a second.
        if (!s.failing) Log::Warning("Settings: could not save " + s.path + "; the changes stay pending");
        s.failing = true;
        // `playerTold` is set only when there is a listener to call, and a later success does not
        // clear it, unlike `failing`.
        if (!s.playerTold && s.onSaveFailure) {
            s.playerTold = true;
            tell = s.onSaveFailure;
            path = s.path;
        }
    }
    // Called with the mutex free, so the listener may itself read settings or save.
    if (tell) tell(path);
    return false;
}

void SettingsStore::SetSaveFailureListener(std::function<void(const std::string& path)> listener) {
    std::lock_guard lock(StoredSettings().mutex);
    StoredSettings().onSaveFailure = std::move(listener);
}

std::string SettingsStore::FilePath() {
    std::lock_guard lock(StoredSettings().mutex);
    // Asking for the path does not load the store. Until it is loaded the answer follows the
    // current data folder; afterwards it is the path fixed at load.
    return StoredSettings().loaded ? StoredSettings().path : SettingsPath();
}

void SettingsStore::ResetForTests() {
    std::lock_guard lock(StoredSettings().mutex);
    Store& s = StoredSettings();
    // Makes the next use work out the path again as well as read the file.
    s.loaded = false;
    s.dirty = false;
    s.path.clear();
    s.entries.clear();
    s.failing = false;
    s.playerTold = false;
    s.onSaveFailure = nullptr;
}

}  // namespace platform
