/*
 * Runs the settings store through saves, simulated restarts, damaged files and failing disks, and
 * checks what it keeps in memory, in settings.json and in the log. The store is static, so a test
 * drops its memory with a restart and then reads again, which shows what really reached the disk.
 * Loading happens at the first access after a restart, so files are planted before it and log
 * lines are looked for after it.
 */
#include <climits>
#include <filesystem>

#include "platform/FileSystem.h"
#include "platform_leaves/LeafTestSupport.h"
#include "support/FileModes.h"

namespace {

using leaves::ReadBytes;
using leaves::WarnedAbout;
using leaves::WriteText;
using platform::Log;
using platform::SettingsStore;

class SettingsStoreTest : public leaves::LeafTest {
protected:
    // What the next run of the game sees.
    void Restart() { SettingsStore::ResetForTests(); }
    std::string SettingsFile() const { return DataFile("settings.json"); }
};

TEST_F(SettingsStoreTest, SavedValuesSurviveARestart) {
    SettingsStore::SetInt("SoundOn", 0);
    SettingsStore::SetInt("appStartedNumber", 6);
    // Quotes, a newline and a two-byte UTF-8 character all have to be escaped or passed through
    // unharmed by both the writer and the reader.
    SettingsStore::SetString("link", "https://example.invalid/?a=\"b\"\n\xC3\xA9");
    ASSERT_TRUE(SettingsStore::Save());
    EXPECT_EQ(SettingsStore::FilePath(), SettingsFile());
    EXPECT_TRUE(std::filesystem::exists(SettingsFile())) << "Save must write settings.json in the data folder";

    Restart();
    EXPECT_TRUE(SettingsStore::HasKey("SoundOn")) << "a stored 0 is still a stored key";
    // The default differs from the stored value, so a lost key would read 1 and fail here.
    EXPECT_EQ(SettingsStore::GetInt("SoundOn", 1), 0);
    EXPECT_EQ(SettingsStore::GetInt("appStartedNumber"), 6);
    EXPECT_EQ(SettingsStore::GetString("link"), "https://example.invalid/?a=\"b\"\n\xC3\xA9");
    EXPECT_FALSE(SettingsStore::HasKey("alreadyRated"));
}

TEST_F(SettingsStoreTest, TheSettingsFileIsTheOwnersAlone) {
    testsupport::OpenUmask open;
    // A file an older version left readable by all is replaced by a private one.
    leaves::WriteText(SettingsFile(), "{}");
    // The old file starts with mode 0777. Rewriting it in place would keep that mode, so the 0600
    // expected below has to come from the save itself.
    std::filesystem::permissions(SettingsFile(), std::filesystem::perms::all);
    // Makes the store load the planted file instead of going on with what it already holds.
    Restart();
    SettingsStore::SetInt("SoundOn", 0);
    ASSERT_TRUE(SettingsStore::Save());
    EXPECT_EQ(testsupport::ModeOf(SettingsFile()), 0600u);
    EXPECT_EQ(SettingsStore::GetInt("SoundOn", 1), 0);
}

TEST_F(SettingsStoreTest, ChangesWithoutSaveAreNotOnDisk) {
    SettingsStore::SetInt("rateus", 1);
    SettingsStore::Save();
    SettingsStore::SetInt("privacy", 1);  // written without a flush, then the game dies
    // Dropping the memory without another save leaves only what the one Save wrote: rateus is
    // there, privacy is gone.
    Restart();
    EXPECT_EQ(SettingsStore::GetInt("rateus"), 1);
    EXPECT_FALSE(SettingsStore::HasKey("privacy"));
}

TEST_F(SettingsStoreTest, IntegerLimitsRoundTrip) {
    const struct {
        const char* key;
        int value;
    } cases[] = {{"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"minusOne", -1}};
    for (const auto& c : cases) SettingsStore::SetInt(c.key, c.value);
    ASSERT_TRUE(SettingsStore::Save());
    Restart();
    // 42 is none of the stored values, so a key that was lost cannot pass by reading as its
    // default.
    for (const auto& c : cases) EXPECT_EQ(SettingsStore::GetInt(c.key, 42), c.value) << c.key;
}

TEST_F(SettingsStoreTest, DefaultsAndTypeMismatches) {
    EXPECT_EQ(SettingsStore::GetInt("alreadyRated"), 0) << "absent integers read 0 by default";
    EXPECT_EQ(SettingsStore::GetInt("SoundOn", 1), 1);
    EXPECT_EQ(SettingsStore::GetString("absent", "fallback"), "fallback");

    SettingsStore::SetString("k", "text");
    EXPECT_EQ(SettingsStore::GetInt("k", 7), 7) << "a text is not an integer";
    // A key holds one value of one type: storing the integer removes the text, so the text lookup
    // below falls back to its default.
    SettingsStore::SetInt("k", 3);
    EXPECT_EQ(SettingsStore::GetString("k", "none"), "none") << "SetInt replaces the text";
    EXPECT_EQ(SettingsStore::GetInt("k"), 3);
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAllArePersisted) {
    SettingsStore::SetInt("SoundOn", 1);
    SettingsStore::SetInt("appStartedNumber", 4);
    SettingsStore::SetInt("alreadyRated", 1);
    SettingsStore::Save();
    Restart();

    SettingsStore::DeleteKey("appStartedNumber");
    EXPECT_FALSE(SettingsStore::HasKey("appStartedNumber"));
    SettingsStore::Save();
    Restart();
    EXPECT_FALSE(SettingsStore::HasKey("appStartedNumber"));
    // The untouched key shows that saving after a delete drops only the deleted one.
    EXPECT_TRUE(SettingsStore::HasKey("alreadyRated"));

    SettingsStore::DeleteAll();
    SettingsStore::Save();
    Restart();
    EXPECT_FALSE(SettingsStore::HasKey("SoundOn"));
    EXPECT_FALSE(SettingsStore::HasKey("alreadyRated"));
}

TEST_F(SettingsStoreTest, MissingFileGivesAnEmptyStoreAndALogLine) {
    // This lookup makes the store load, and the load is what writes the log line checked next, so
    // the two cannot be swapped.
    EXPECT_FALSE(SettingsStore::HasKey("SoundOn"));
    EXPECT_TRUE(Log::ContainsSubstring("settings.json")) << "the first run should say it starts empty";
}

// Bad files of every kind: the store starts empty (or keeps only the good entries), says
// so in the log, and the next Save writes a good file again.
TEST_F(SettingsStoreTest, BadFilesGiveDefaultsAndALogLine) {
    // The contents are strings with an explicit length where they hold NUL bytes, which would
    // otherwise end them early. The numbers sit just past a limit: 4294967296 is 2^32 and would
    // turn into 0 if cut to 32 bits, and -2147483649 is one below INT_MIN. 1e300 still fits a
    // double, so only its entry is dropped, while 1e400 does not and costs the whole document.
    const struct {
        const char* what;
        std::string contents;
        const char* warning;   // part of the expected warning
        int keptAlreadyRated;  // value of the one good entry, 0 when nothing is kept
    } cases[] = {
        {"garbage", std::string("\x00\xff{\x01", 4), "not a settings object", 0},
        {"truncated", R"({"SoundOn": 0, "appStartedNum)", "not a settings object", 0},
        {"empty file", "", "not a settings object", 0},
        {"top level array", "[1, 2, 3]", "not a settings object", 0},
        {"top level number", "5", "not a settings object", 0},
        {"text where an int belongs", R"({"SoundOn": "0", "alreadyRated": 1})", "", 1},
        {"float", R"({"SoundOn": 0.5, "alreadyRated": 1})", "'SoundOn'", 1},
        {"bool", R"({"SoundOn": false, "alreadyRated": 1})", "'SoundOn'", 1},
        {"null", R"({"SoundOn": null, "alreadyRated": 1})", "'SoundOn'", 1},
        {"nested object", R"({"SoundOn": {"v": 0}, "alreadyRated": 1})", "'SoundOn'", 1},
        {"too big for an int", R"({"SoundOn": 4294967296, "alreadyRated": 1})", "'SoundOn'", 1},
        {"too small for an int", R"({"SoundOn": -2147483649, "alreadyRated": 1})", "'SoundOn'", 1},
        {"a number beyond a double", R"({"SoundOn": 1e400, "alreadyRated": 1})", "not a settings object", 0},
        {"a number beyond an int, written as a float", R"({"SoundOn": 1e300, "alreadyRated": 1})", "'SoundOn'", 1},
        // The parser would read up to the NUL and take the document before it as the file.
        {"NUL bytes, then garbage", std::string("{\"alreadyRated\": 1}\0\0\xff garbage", 30), "a NUL byte", 0},
        {"text after the document", R"({"alreadyRated": 1} {"SoundOn": 0})", "not a settings object", 0},
        {"nested past any settings file", std::string(200, '[') + std::string(200, ']'), "nested deeper", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(SettingsFile(), c.contents);
        Restart();
        // Cleared after the restart but before the first read: that read loads the file, so any
        // warning found below belongs to this case.
        Log::ClearCapture();

        // Several of the bad values would convert to 0, so reading 1 shows that the entry was
        // ignored and not converted.
        EXPECT_EQ(SettingsStore::GetInt("SoundOn", 1), 1) << "a bad SoundOn must read as the default";
        EXPECT_EQ(SettingsStore::GetInt("alreadyRated"), c.keptAlreadyRated);
        // An empty warning means that the row asks for none: a text is a valid stored value,
        // merely not an integer.
        if (*c.warning) {
            EXPECT_TRUE(WarnedAbout(c.warning)) << "no warning mentioning " << c.warning;
        }

        SettingsStore::SetInt("SoundOn", 0);
        ASSERT_TRUE(SettingsStore::Save());
        Restart();
        EXPECT_EQ(SettingsStore::GetInt("SoundOn", 1), 0) << "after a bad file, Save must write a good one";
    }
}

TEST_F(SettingsStoreTest, AnUnreadableFileGivesAnEmptyStoreAndSaveFailsCleanly) {
    // A directory at the file's path makes both directions fail: it cannot be read as a file, and
    // a file cannot be renamed over it.
    std::filesystem::create_directories(SettingsFile());  // a folder where the file should be
    EXPECT_FALSE(SettingsStore::HasKey("SoundOn"));
    EXPECT_TRUE(WarnedAbout("cannot read")) << "an unreadable file must be logged";

    SettingsStore::SetInt("SoundOn", 0);
    EXPECT_FALSE(SettingsStore::Save()) << "the folder cannot be replaced by a file";
    EXPECT_TRUE(WarnedAbout("could not save"));
    // The directory itself is the one entry counted; a temporary file left by the failed save
    // would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DataFile("")), {}), 1)
        << "a failed save must clean up: only the folder in the file's place is left";
    EXPECT_EQ(SettingsStore::GetInt("SoundOn", 1), 0) << "the value stays in memory";
}

// A save that fails half way must leave the previous file exactly as it was, and keep the
// changes so that a later save can still write them.
TEST_F(SettingsStoreTest, AFailedSaveLeavesTheOldFileIntact) {
    SettingsStore::SetInt("appStartedNumber", 3);
    ASSERT_TRUE(SettingsStore::Save());
    const auto before = ReadBytes(SettingsFile());

    SettingsStore::SetInt("appStartedNumber", 4);
    {
        // The limit lasts only for this block, so the save inside it fails and the one after it
        // can succeed.
        leaves::FileSizeLimit diskFull(4);
        EXPECT_FALSE(SettingsStore::Save());
    }
    EXPECT_EQ(ReadBytes(SettingsFile()), before) << "the old settings file was touched";

    // No value is set between the failed save and this one, so it succeeds with 4 on disk only if
    // the failure left the change marked as unsaved.
    ASSERT_TRUE(SettingsStore::Save()) << "pending changes must be written by the next Save";
    Restart();
    EXPECT_EQ(SettingsStore::GetInt("appStartedNumber"), 4);
}

// A disk that keeps refusing the writes (each frame saves again): one warning for the spell,
// and the listener, which tells the player, hears of the first failure of the run only.
TEST_F(SettingsStoreTest, AFailingWriteIsLoggedOnceAndToldOncePerRun) {
    std::vector<std::string> told;
    SettingsStore::SetSaveFailureListener([&](const std::string& path) { told.push_back(path); });
    SettingsStore::SetInt("SoundOn", 0);
    Log::ClearCapture();
    {
        leaves::FileSizeLimit diskFull(4);
        for (int frame = 0; frame < 30; ++frame) {
            // A new value each time gives every save something to write, so none can succeed
            // merely because nothing changed.
            SettingsStore::SetInt("appStartedNumber", frame);
            EXPECT_FALSE(SettingsStore::Save());
        }
    }
    int warnings = 0;
    // The comparison adds 1 for a matching line and 0 for any other, which counts the warnings
    // instead of only finding one.
    for (const std::string& line : Log::Lines()) warnings += line.find("Settings: could not save") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "one line for the whole spell";
    ASSERT_EQ(told.size(), 1u) << "the player is told once";
    EXPECT_EQ(told[0], SettingsFile());

    ASSERT_TRUE(SettingsStore::Save()) << "the disk is back: the pending values are written";
    {
        leaves::FileSizeLimit diskFull(4);
        SettingsStore::SetInt("appStartedNumber", 99);
        EXPECT_FALSE(SettingsStore::Save());
    }
    // The successful save in between does not re-arm the listener; only a restart does, as the
    // next block shows.
    EXPECT_EQ(told.size(), 1u) << "still once in this run";
    EXPECT_TRUE(WarnedAbout("could not save")) << "a new spell is logged again";

    Restart();  // a new run (whose scene listens again) tells again
    SettingsStore::SetSaveFailureListener([&](const std::string& path) { told.push_back(path); });
    {
        leaves::FileSizeLimit diskFull(4);
        SettingsStore::SetInt("appStartedNumber", 100);
        EXPECT_FALSE(SettingsStore::Save());
    }
    EXPECT_EQ(told.size(), 2u);
    // The listener holds a reference to the local list, so it has to be removed before the list
    // goes out of scope.
    SettingsStore::SetSaveFailureListener({});
}

TEST_F(SettingsStoreTest, TheStoreStaysWithTheFolderItWasLoadedFrom) {
    // This first access loads the store and ties it to the fixture's folder. It has to come before
    // the override, or the store would load from the other folder.
    SettingsStore::SetInt("SoundOn", 0);
    leaves::TempFolder other;
    platform::Application::SetDataDirOverride(other.path());
    ASSERT_TRUE(SettingsStore::Save());
    EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
    // Save must not follow the override, or settings read from one folder would end up in another.
    EXPECT_FALSE(std::filesystem::exists(other / "settings.json"));
}

}  // namespace
