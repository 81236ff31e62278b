#pragma once
// The "Request book": every request the player has completed, with the stars it earned, the
// day it was done and the kept design it became, and what the stars have unlocked in the
// showcase. Kept in "<data>/RequestBook.json", written whole and atomically each time.
//
// Rules:
// - Read once per run on first use (again if the data folder changes). A damaged file, or a damaged entry, is skipped with one
//   warning naming the file; the entries that are whole stay.
// - The same request done again on the same day keeps its best stars (one entry per
//   request and day), so the book cannot be filled by saving one design over and over.
// - Unlocks only add: each kStarsPerUnlock stars in all unlock one more extra background
//   and one more sparkle effect, up to kExtras of each.
#include <cstdint>
#include <string>
#include <vector>

#include "design/RequestCard.h"

namespace lacquerly {

struct RequestBookEntry {
    int request = 0;  // the template's id
    int stars = 1;
    std::string day;     // "2026-12-24"
    std::string design;  // the kept design's id in My designs ("" when none was kept)

    bool operator==(const RequestBookEntry&) const = default;
};

class RequestBook {
public:
    static constexpr const char* kFileName = "RequestBook.json";
    static constexpr int kVersion = 1;
    static constexpr int kStarsPerUnlock = 3;
    static constexpr int kExtras = 4;

    // The entries, the oldest first.
    static const std::vector<RequestBookEntry>& Entries();
    // Adds a completed request (or raises the stars of the same request's entry of that
    // day); false when the file could not be written (the entry stays for this run).
    static bool Record(RequestBookEntry entry);
    static int TotalStars();
    // How many extra backgrounds, and sparkle effects, the stars have unlocked (0 to kExtras).
    static int UnlockedExtras();

    static std::string DayText(CalendarDay day);  // "2026-12-24"
    static std::string Path();
    // Forgets what was read, so the next use reads the file again (tests, a new run).
    static void ResetForTests();
};

}  // namespace lacquerly
