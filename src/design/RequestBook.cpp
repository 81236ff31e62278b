/*
 * Keeps the finished requests as a list in memory, backed by a JSON file. Access goes through
 * Loaded, which reads the file on first use and again when the data path changes. Record changes
 * the list first and then rewrites the whole file, so a failed write loses nothing while the game
 * runs. Stars and unlocks are worked out from the list at each call, so they cannot drift from it.
 */
#include "design/RequestBook.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/JsonData.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

using json = nlohmann::json;

struct Book {
    // Tells a book not yet read from one that was read and is empty.
    bool read = false;
    std::string path;  // the file it was read from: another data folder is another book
    std::vector<RequestBookEntry> entries;
};

Book& TheBook() {
    static Book book;
    return book;
}

std::optional<RequestBookEntry> EntryFrom(const json& item) {
    if (!item.is_object()) return std::nullopt;
    const auto text = [&](const char* key) -> std::optional<std::string> {
        const auto it = item.find(key);
        if (it == item.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    const auto whole = [&](const char* key, int lo, int hi) -> std::optional<int> {
        const auto it = item.find(key);
        return it == item.end() ? std::nullopt : platform::JsonData::InRange<int>(*it, lo, hi);
    };
    // The upper limit is the last template's index: with 12 templates, 0 to 11 pass.
    const auto request = whole("request", 0, static_cast<int>(RequestCard::Templates().size()) - 1);
    const auto stars = whole("stars", 1, 3);
    const auto day = text("day");
    const auto design = text("design");
    // One missing or bad field rejects the whole entry. Of the day only the length is checked, the
    // ten characters that DayText produces.
    if (!request || !stars || !day || day->size() != 10 || !design) return std::nullopt;
    return RequestBookEntry{*request, *stars, *day, *design};
}

std::vector<RequestBookEntry> ReadBook() {
    const auto bytes = platform::FileSystem::ReadFile(RequestBook::Path());
    // No bytes give an empty book without a warning, as is normal before the first request is
    // recorded.
    if (!bytes) return {};
    std::string why;
    const auto document =
        platform::JsonData::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &why);
    const auto warn = [](const std::string& what) {
        platform::Log::Warning(std::string("RequestBook: ") + RequestBook::kFileName + " " + what);
    };
    if (!document || !document->is_object()) {
        // `why` is empty when the text parsed but its top level is something other than an object.
        warn("is damaged (" + (why.empty() ? std::string("not a JSON object") : why) + "); the book starts empty");
        return {};
    }
    const auto entries = document->find("entries");
    if (entries == document->end() || !entries->is_array()) {
        warn("has no \"entries\" list; the book starts empty");
        return {};
    }
    std::vector<RequestBookEntry> book;
    std::size_t skipped = 0;
    for (const json& item : *entries) {
        // A skipped entry is also gone from the file after the next Record, which writes only what
        // is in memory.
        if (auto entry = EntryFrom(item)) book.push_back(std::move(*entry));
        else ++skipped;
    }
    if (skipped > 0) warn("has " + std::to_string(skipped) + " damaged \"entries\"; they are skipped");
    return book;
}

Book& Loaded() {
    Book& book = TheBook();
    if (!book.read || book.path != RequestBook::Path()) {
        book.entries = ReadBook();
        // Set even when the file was damaged, so it is read and warned about once and not at every
        // call.
        book.path = RequestBook::Path();
        book.read = true;
    }
    return book;
}

bool Write(const std::vector<RequestBookEntry>& entries) {
    json list = json::array();
    for (const RequestBookEntry& e : entries)
        list.push_back({{"request", e.request}, {"stars", e.stars}, {"day", e.day}, {"design", e.design}});
    const json document = {{"version", RequestBook::kVersion}, {"entries", list}};
    return platform::FileSystem::WriteFileAtomic(RequestBook::Path(), document.dump(1), platform::FileAccess::Private);
}

}  // namespace

// Refers to the live list: a later Record may move or replace its entries, so callers should not
// hold on to it.
const std::vector<RequestBookEntry>& RequestBook::Entries() { return Loaded().entries; }

bool RequestBook::Record(RequestBookEntry entry) {
    // Brings stars into the range EntryFrom accepts, 0 to 1 and 5 to 3; outside it the entry would
    // be skipped when the file is next read.
    entry.stars = std::clamp(entry.stars, 1, 3);
    std::vector<RequestBookEntry>& entries = Loaded().entries;
    const auto same = std::find_if(entries.begin(), entries.end(), [&](const RequestBookEntry& e) {
        return e.request == entry.request && e.day == entry.day;
    });
    // One entry per request and day, the best one: 2 stars then 3 leaves 3, and a later 1 changes
    // nothing. An equal result replaces the entry, so the newer design is kept.
    if (same == entries.end()) {
        entries.push_back(std::move(entry));
    } else if (entry.stars >= same->stars) {
        *same = std::move(entry);
    }
    if (Write(entries)) return true;
    platform::Log::Warning(std::string("RequestBook: ") + kFileName +
                           " could not be written; this request is kept until the game ends");
    return false;
}

int RequestBook::TotalStars() {
    int total = 0;
    for (const RequestBookEntry& e : Entries()) total += e.stars;
    return total;
}

// Whole division: stars short of a full kStarsPerUnlock unlock nothing yet.
int RequestBook::UnlockedExtras() { return std::min(kExtras, TotalStars() / kStarsPerUnlock); }

std::string RequestBook::DayText(CalendarDay day) {
    char text[16];
    // The clamps keep the text at ten characters, which fits the buffer and passes EntryFrom's
    // length check: year 12 gives 0012 and month 13 gives 12.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", std::clamp(day.year, 0, 9999), std::clamp(day.month, 1, 12),
                  std::clamp(day.day, 1, 31));
    return text;
}

std::string RequestBook::Path() { return platform::Application::persistentDataPath() + "/" + kFileName; }

// Clears `read` as well, so the next access reads the file again; the file itself is not touched.
void RequestBook::ResetForTests() { TheBook() = {}; }

}  // namespace lacquerly
