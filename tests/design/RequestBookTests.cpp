// The request book: completed requests kept across runs, best stars per request and day,
// damaged files and entries skipped, unlocks that follow the stars.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "design/RequestBook.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace lacquerly {
namespace {

namespace fs = std::filesystem;

class RequestBookTest : public ::testing::Test {
protected:
    // Points the application's data folder at a temporary one and then resets the book, so that
    // the tests' entries stay out of the player's real data.
    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::Log::ClearCapture();
        platform::Application::SetDataDirOverride(temp.path());
        RequestBook::ResetForTests();
    }
    // The log echo and the data folder are settings for the whole process, so they are put back
    // for the suites that run after this one.
    void TearDown() override {
        RequestBook::ResetForTests();
        platform::Application::SetDataDirOverride("");
        platform::Log::SetEcho(true);
    }
    // Drops what the book holds in memory. The next call that needs the entries has to read them
    // from the file, as a newly started program would.
    static void NewRun() { RequestBook::ResetForTests(); }
    // The stream is a temporary, so the file is closed and complete at the end of the statement.
    // It replaces earlier contents.
    static void Put(const std::string& text) { std::ofstream(RequestBook::Path()) << text; }

    // As a member it is made before SetUp and destroyed after TearDown, so the folder outlasts
    // each use of it in a test.
    testsupport::TempFolder temp{"request-book"};
};

TEST_F(RequestBookTest, KeepsWhatWasDoneAcrossRuns) {
    ASSERT_TRUE(RequestBook::Record({24, 3, "2026-12-24", "d-1"}));
    ASSERT_TRUE(RequestBook::Record({7, 2, "2027-01-01", ""}));
    NewRun();
    // Request 24 still comes before request 7, so the entries are not sorted by request number.
    EXPECT_EQ(RequestBook::Entries(),
              (std::vector<RequestBookEntry>{{24, 3, "2026-12-24", "d-1"}, {7, 2, "2027-01-01", ""}}));
    EXPECT_EQ(RequestBook::TotalStars(), 5);
    struct stat info {};
    ASSERT_EQ(::stat(RequestBook::Path().c_str(), &info), 0);
    // The mask removes the file type bits and leaves the permissions: read and write for the
    // owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the player's own file";
    EXPECT_FALSE(platform::Log::ContainsSubstring("WARNING"));
}

TEST_F(RequestBookTest, OneRequestOnOneDayKeepsItsBestStars) {
    RequestBook::Record({3, 2, "2026-12-24", "a"});
    RequestBook::Record({3, 1, "2026-12-24", "b"});  // worse: the entry stays as it was
    EXPECT_EQ(RequestBook::Entries(), (std::vector<RequestBookEntry>{{3, 2, "2026-12-24", "a"}}));
    RequestBook::Record({3, 3, "2026-12-24", "c"});  // better: it takes the place
    RequestBook::Record({3, 1, "2026-12-25", "d"});  // another day: an entry of its own
    // The better result takes over the whole entry, its design included ("c" for "a"), and keeps
    // its place in the list.
    EXPECT_EQ(RequestBook::Entries(),
              (std::vector<RequestBookEntry>{{3, 3, "2026-12-24", "c"}, {3, 1, "2026-12-25", "d"}}));
    // 3 for the first day and 1 for the second. The replaced and the refused results add nothing.
    EXPECT_EQ(RequestBook::TotalStars(), 4);
}

TEST_F(RequestBookTest, UnlocksFollowTheStarsUpToTheLast) {
    // One extra for each three stars, up to four: 5 stars give 1, 6 give 2, and 30 still give 4.
    // The rows must rise, because the loop can only add stars.
    const std::vector<std::pair<int, int>> steps{{2, 0}, {3, 1}, {5, 1}, {6, 2}, {12, 4}, {30, 4}};
    int day = 1;
    for (const auto& [stars, extras] : steps) {
        // Each round must use a new day. A repeated request on the same day with one star would
        // add nothing, and the loop would not end. Thirty stars take 1 to 30 January, so the dates
        // stay valid.
        while (RequestBook::TotalStars() < stars)
            RequestBook::Record({0, 1, RequestBook::DayText({2026, 1, day++}), ""});
        EXPECT_EQ(RequestBook::UnlockedExtras(), extras) << stars << " stars";
    }
}

TEST_F(RequestBookTest, DamagedEntriesAreSkippedAndTheWholeOnesStay) {
    // Seven entries, of which the first and the last are whole. The others fail on the stars, on
    // the request number (twice), on a day that is a number, and on not being an object. 1e300
    // needs a range check before it is converted, since converting a double that doesn't fit an
    // int is undefined in C++.
    Put(R"({"version": 1, "entries": [
        {"request": 5, "stars": 2, "day": "2026-12-20", "design": "x"},
        {"request": 5, "stars": 9, "day": "2026-12-21", "design": "x"},
        {"request": 1e300, "stars": 1, "day": "2026-12-22", "design": ""},
        {"request": 99999, "stars": 1, "day": "2026-12-22", "design": ""},
        {"request": 6, "stars": 1, "day": 20261222, "design": ""},
        "not an entry",
        {"request": 8, "stars": 3, "day": "2026-12-23", "design": ""}]})");
    EXPECT_EQ(RequestBook::Entries(),
              (std::vector<RequestBookEntry>{{5, 2, "2026-12-20", "x"}, {8, 3, "2026-12-23", ""}}));
    EXPECT_TRUE(platform::Log::ContainsSubstring("RequestBook.json has 5 damaged \"entries\""));
}

TEST_F(RequestBookTest, ADamagedFileStartsAnEmptyBookAndIsReplacedOnlyByANewEntry) {
    // An empty file, JSON that breaks off, a list at the top, entries that are not a list, and
    // bytes that are not JSON. Keep a letter beyond f after \x02: a hex escape takes in each hex
    // digit that follows it.
    for (const char* text : {"", "{\"entries\": ", "[1, 2]", "{\"entries\": 3}", "\x01\x02garbage"}) {
        SCOPED_TRACE(text);
        // The reset comes before Put and the new text is still seen, so the book reads its file on
        // first use and not at the reset.
        NewRun();
        platform::Log::ClearCapture();
        Put(text);
        EXPECT_TRUE(RequestBook::Entries().empty());
        EXPECT_TRUE(platform::Log::ContainsSubstring("RequestBook: RequestBook.json"));
    }
    // The file still holds the last of the damaged texts here. Reading one entry back after the
    // new run shows that it was replaced by a whole file.
    RequestBook::Record({2, 3, "2026-12-24", ""});
    NewRun();
    EXPECT_EQ(RequestBook::Entries().size(), 1u);
}

TEST_F(RequestBookTest, AFailedWriteKeepsTheEntryForTheRunAndSaysSo) {
    // A directory at this path can't be opened or replaced as a plain file, so the write fails
    // even when the tests run with full rights.
    fs::create_directories(RequestBook::Path());  // a folder where the file should go
    // False speaks of the file only: the next line finds the entry in memory, so the player keeps
    // the result until the program ends.
    EXPECT_FALSE(RequestBook::Record({2, 3, "2026-12-24", ""}));
    EXPECT_EQ(RequestBook::Entries().size(), 1u);
    EXPECT_TRUE(platform::Log::ContainsSubstring("could not be written"));
}

}  // namespace
}  // namespace lacquerly
