/*
 * Runs the platform's file functions against real files in a temporary folder and checks what is
 * left on disk. A test sets up files with the shared helpers, makes the call, then looks at the
 * bytes, the names in the folder, the access modes or the captured log. Listing the folder matters
 * as much as reading the file, because that is how a forgotten temp file shows up. Failed writes
 * are provoked with a file size limit that lives in a small scope of its own, so it ends before
 * the results are examined. The last tests tell temp files of ended runs from those of a running
 * one by the process id in their names.
 */
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileSystem.h"
#include "platform_leaves/LeafTestSupport.h"
#include "support/FileModes.h"
#include "support/GameProgram.h"

namespace {

namespace fs = std::filesystem;
using leaves::ReadBytes;
using leaves::WarnedAbout;
using leaves::WriteText;
using platform::FileSystem;

// Adds nothing of its own; `temp` and AssetFile, used throughout the tests, come from the base
// fixture.
class FileSystemTest : public leaves::LeafTest {};

// The names in a folder, sorted; a temp file left behind shows up here.
std::vector<std::string> NamesIn(const std::string& dir) {
    std::vector<std::string> names;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception. The failed-write test needs this for its missing folder.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted before they are compared with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(FileSystemTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemp) {
    const std::string path = temp / "picture.png";
    // Zeros at the start and in the middle would cut the data short if it were ever handled as a C
    // string.
    const std::vector<std::uint8_t> first{0, 1, 2, 0, 255, 0, 7, 8, 9, 10};
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, first));
    EXPECT_EQ(ReadBytes(path), first) << "binary bytes, zeros included, must arrive unchanged";

    const std::vector<std::uint8_t> shorter{42};
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, shorter));
    EXPECT_EQ(ReadBytes(path), shorter) << "a shorter write must not leave the old tail";
    // "assets" and "data" are in the temporary folder before the write, so the picture is the only
    // name it may add.
    EXPECT_EQ(NamesIn(temp.path()), (std::vector<std::string>{"assets", "data", "picture.png"}))
        << "a temp file was left";

    // Writing no bytes is still a write: the file must end up present with size 0, neither skipped
    // nor deleted.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, std::vector<std::uint8_t>{}));
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
}

// Every way the write can fail: the call says so, the old file (if any) is untouched and
// nothing half-written stays behind under any name.
TEST_F(FileSystemTest, AFailedAtomicWriteNeverLeavesAHalfFile) {
    const std::vector<std::uint8_t> old{'o', 'l', 'd'};
    // Each row is one cause of failure. The flags say what to prepare first, and `oldFileExists`
    // also decides which check applies to the target afterwards.
    const struct {
        const char* what;
        std::string folder;
        std::string name;
        bool oldFileExists;
        bool targetIsFolder;
        bool diskFull;
    } cases[] = {
        {"the disk fills up", temp / "full", "a.json", true, false, true},
        {"the target is a folder", temp / "b", "b.json", false, true, false},
        {"the folder does not exist", temp / "missing", "c.json", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.folder + "/" + c.name;
        if (c.oldFileExists) leaves::WriteBytes(path, old);
        // Creates the folder and, inside it, another folder under the target's own name, which a
        // file cannot replace.
        if (c.targetIsFolder) fs::create_directories(path);
        // Taken after the row's setup, so any difference later comes from the write. For the
        // missing folder both lists are empty.
        const auto before = NamesIn(c.folder);
        // Drops earlier messages, so that a warning found below must come from this row's write.
        platform::Log::ClearCapture();

        // Starts as true, so the false expected below can only have come from the call.
        bool written = true;
        {
            // The optional lets one row have the limit and the others none. Two bytes are fewer
            // than the 12 of "new contents", so the write cannot finish. The block ends the limit
            // before anything is checked.
            std::optional<leaves::FileSizeLimit> limit;
            if (c.diskFull) limit.emplace(2);
            written = FileSystem::WriteFileAtomic(path, std::string("new contents"));
        }
        EXPECT_FALSE(written);
        EXPECT_TRUE(WarnedAbout(path)) << "a failed write must be logged with its path";
        if (c.oldFileExists) {
            EXPECT_EQ(ReadBytes(path), old) << "the old file was touched";
        } else {
            // Asks for a regular file and not for mere existence, because in the folder row
            // something does exist at this path: the folder itself.
            EXPECT_FALSE(fs::is_regular_file(path)) << "a file appeared under the real name";
        }
        EXPECT_EQ(NamesIn(c.folder), before) << "the temp file was left behind";
    }
}

// A temp file under the old fixed name (an earlier version's, or one left by a crash) is
// no one's business now: it neither blocks the write nor is taken for its own.
TEST_F(FileSystemTest, ALeftoverTempUnderTheOldNameDoesNotBlockAWrite) {
    const std::string path = temp / "data/settings.json";
    // A folder is used because it cannot be opened for writing or overwritten by a file. If the
    // write used this fixed name, it would fail at once.
    fs::create_directories(path + ".tmp");
    EXPECT_TRUE(FileSystem::WriteFileAtomic(path, std::string("{}")));
    EXPECT_EQ(ReadBytes(path), (std::vector<std::uint8_t>{'{', '}'}));
    EXPECT_TRUE(fs::is_directory(path + ".tmp"));
}

// Writers of one file at the same time (a picture save and a settings flush, or two
// threads): each write succeeds and replaces the file whole; none is mixed into another.
TEST_F(FileSystemTest, WritersOfOneFileAtTheSameTimeEachReplaceItWhole) {
    const std::string path = temp / "data/shared.bin";
    constexpr int kWriters = 8, kWrites = 40;
    constexpr std::size_t kSize = 64 * 1024;
    // Threads only count their failures here; the expectations run on the main thread after the
    // joins.
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            // `w` is copied into each thread because the loop changes it, while the rest is shared
            // by reference and outlives the joins. Writer 0 fills its data with 'a' and writer 7
            // with 'h', so each byte tells who wrote it.
            const std::vector<std::uint8_t> mine(kSize, static_cast<std::uint8_t>('a' + w));
            for (int i = 0; i < kWrites; ++i)
                if (!FileSystem::WriteFileAtomic(path, mine)) ++failures;
        });
    for (auto& t : writers) t.join();

    EXPECT_EQ(failures.load(), 0) << "a write failed because another writer used its temp file";
    const auto bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), kSize) << "the file is not one whole write";
    // Which writer comes last is left to chance, so the first byte names the winner and all 65536
    // bytes must agree with it.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), bytes[0]), static_cast<long>(kSize))
        << "the file mixes the bytes of two writes";
    EXPECT_EQ(NamesIn(temp / "data"), (std::vector<std::string>{"shared.bin"})) << "a temp file was left";
}

// The disk fills up half way through the write (a file size limit does that, even as root).
TEST_F(FileSystemTest, AWriteThatRunsOutOfSpaceKeepsTheOldFile) {
    const std::string path = temp / "settings.json";
    // The old file's 100 bytes fit under the limit of 4096 and the new 100000 do not. The failure
    // therefore comes after part of the data could already have been written, unlike a target that
    // cannot be opened at all.
    const std::vector<std::uint8_t> old(100, 'o');
    leaves::WriteBytes(path, old);

    bool written = true;
    {
        leaves::FileSizeLimit limit(4096);
        written = FileSystem::WriteFileAtomic(path, std::vector<std::uint8_t>(100000, 'n'));
    }

    EXPECT_FALSE(written) << "a write that could not finish must report failure";
    // This holds only if the new bytes go to another file first and take the real name once they
    // are complete.
    EXPECT_EQ(ReadBytes(path), old) << "the old file was replaced by a partial one";
    EXPECT_EQ(NamesIn(temp.path()), (std::vector<std::string>{"assets", "data", "settings.json"}))
        << "the partial temp file must be removed";
    EXPECT_TRUE(WarnedAbout(path));
}

// The plain write, for disposable files: in place, whole, and when it cannot finish it says
// so and leaves no part of a file that a reader might take for whole.
TEST_F(FileSystemTest, APlainWriteIsWholeOrLeavesNoFile) {
    const std::string path = temp / "1.bytes";
    ASSERT_TRUE(FileSystem::WriteFile(path, std::vector<std::uint8_t>{0, 1, 2, 0, 255}));
    EXPECT_EQ(ReadBytes(path), (std::vector<std::uint8_t>{0, 1, 2, 0, 255}));
    ASSERT_TRUE(FileSystem::WriteFile(path, std::vector<std::uint8_t>{9}));
    EXPECT_EQ(ReadBytes(path), std::vector<std::uint8_t>{9}) << "a shorter write must not leave the old tail";
    EXPECT_FALSE(fs::exists(path + ".tmp")) << "written in place";

    // Clears the log so that the warning checked next belongs to the write into the missing
    // folder.
    platform::Log::ClearCapture();
    EXPECT_FALSE(FileSystem::WriteFile(temp / "missing/2.bytes", std::vector<std::uint8_t>{1}));
    EXPECT_TRUE(WarnedAbout(temp / "missing/2.bytes"));

    bool written = true;
    {
        leaves::FileSizeLimit limit(4096);
        // `path` still holds the single byte from the write above. Writing in place gives up that
        // old content, so after a failure no file is left, where the atomic write would have kept
        // the old one.
        written = FileSystem::WriteFile(path, std::vector<std::uint8_t>(100000, 'n'));
    }
    EXPECT_FALSE(written) << "a write that could not finish must report failure";
    EXPECT_FALSE(fs::exists(path)) << "the partial file must be removed";
}

TEST_F(FileSystemTest, ReadFileTellsMissingFromEmpty) {
    WriteText(temp / "empty.txt", "");
    WriteText(temp / "some.txt", "abc");
    fs::create_directories(temp / "folder");

    // The result is an optional: an empty vector means a file with nothing in it, and no value
    // means there was no file to read. Callers have to test has_value before looking at the size.
    auto empty = FileSystem::ReadFile(temp / "empty.txt");
    ASSERT_TRUE(empty.has_value()) << "an empty file exists";
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(FileSystem::ReadFile(temp / "some.txt"), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
    EXPECT_FALSE(FileSystem::ReadFile(temp / "nothing.txt").has_value());
    // On Linux a folder can be opened for reading and only the read itself fails, so a successful
    // open is not enough to report a file.
    EXPECT_FALSE(FileSystem::ReadFile(temp / "folder").has_value()) << "a folder is not a file";
}

TEST_F(FileSystemTest, LargeFilesAreReadWhole) {
    std::vector<std::uint8_t> big(200000);
    // i * 31 alone would repeat every 256 bytes; adding i / 256 shifts each block by one, so byte
    // 0 is 0 and byte 256 is 1. A block that is lost, doubled or swapped with its neighbour then
    // changes the data.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 31 + i / 256);
    leaves::WriteBytes(temp / "big.bin", big);
    EXPECT_EQ(FileSystem::ReadFile(temp / "big.bin"), big);
}

TEST_F(FileSystemTest, AReadWithALimitStopsThere) {
    std::vector<std::uint8_t> big(100000);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    leaves::WriteBytes(temp / "big.bin", big);
    // Below, at and over one 16 KiB chunk, and over the file's size.
    for (size_t most : {size_t{0}, size_t{1}, size_t{5000}, size_t{16384}, size_t{16385}, size_t{40001}, size_t{200000}}) {
        const auto read = FileSystem::ReadFile(temp / "big.bin", most);
        // A limit of 0 also has to give a value, an empty one, since the file does exist.
        ASSERT_TRUE(read.has_value()) << most;
        // The limit is a maximum, not a demand: asking for 200000 bytes of a 100000-byte file
        // returns the whole file and is no error.
        const size_t expected = std::min(most, big.size());
        EXPECT_EQ(*read, std::vector<std::uint8_t>(big.begin(), big.begin() + static_cast<long>(expected))) << most;
    }
}

TEST_F(FileSystemTest, PrivateFilesAndFoldersAreTheOwnersAloneFromTheStart) {
    // The umask takes bits away from new files. With it open, a shared file can show its full
    // 0666, and the 0600 of a private file has to come from the write itself.
    testsupport::OpenUmask open;
    using testsupport::ModeOf;
    using Write = std::function<bool(const std::string&, platform::FileAccess)>;
    struct Case {
        const char* what;
        Write write;
        platform::FileAccess access;
        unsigned mode;
    };
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    // Both kinds of write are wrapped in one signature, so that a single loop can check their
    // modes in the same way.
    const Write atomic = [&](const std::string& p, platform::FileAccess a) {
        return FileSystem::WriteFileAtomic(p, bytes, a);
    };
    const Write plain = [&](const std::string& p, platform::FileAccess a) { return FileSystem::WriteFile(p, bytes, a); };
    const Case cases[] = {
        {"atomic, private", atomic, platform::FileAccess::Private, 0600},
        {"atomic, shared", atomic, platform::FileAccess::Shared, 0666},
        {"plain, private", plain, platform::FileAccess::Private, 0600},
        {"plain, shared", plain, platform::FileAccess::Shared, 0666},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The counter gives each row its own names. The file must really be new here, since an
        // existing one could bring its old mode along.
        const std::string fresh = temp / ("fresh" + std::to_string(++n));
        ASSERT_TRUE(c.write(fresh, c.access)) << c.what;
        EXPECT_EQ(ModeOf(fresh), c.mode) << c.what << ": a new file";
        EXPECT_EQ(ReadBytes(fresh), bytes) << c.what;
        // A file an older version left open to others is narrowed by a private write.
        const std::string older = temp / ("older" + std::to_string(n));
        WriteText(older, "old");
        // All permissions without the three execute bits: 0777 less 0111 leaves 0666, open for
        // anyone to read and write.
        fs::permissions(older,
                        fs::perms::all & ~fs::perms::others_exec & ~fs::perms::group_exec & ~fs::perms::owner_exec);
        ASSERT_TRUE(c.write(older, c.access)) << c.what;
        // A private write has to narrow the file to 0600 even though it existed with 0666; a
        // shared write must end at 0666.
        EXPECT_EQ(ModeOf(older), c.access == platform::FileAccess::Private ? 0600u : 0666u)
            << c.what << ": an older file";
    }

    ASSERT_TRUE(FileSystem::CreatePrivateDirectories(temp / "a/b/c"));
    // Each level that was created is checked, not just the last, because an open parent would let
    // others list what lies in it.
    for (const char* folder : {"a", "a/b", "a/b/c"}) EXPECT_EQ(ModeOf(temp / folder), 0700u) << folder;
    fs::create_directories(temp / "open");
    fs::permissions(temp / "open", fs::perms::all);
    ASSERT_TRUE(FileSystem::CreatePrivateDirectories(temp / "open"));
    EXPECT_EQ(ModeOf(temp / "open"), 0700u) << "an existing folder is narrowed";
}

TEST_F(FileSystemTest, AssetsAreReadUnderTheAssetRoot) {
    // The test file is placed through the fixture's AssetFile and then read by its relative name,
    // so the two must agree on the asset root.
    WriteText(AssetFile("ui/labels.json"), "{}");
    EXPECT_EQ(FileSystem::AssetPath("ui/labels.json"), AssetFile("ui/labels.json"));
    EXPECT_EQ(FileSystem::ReadAsset("ui/labels.json"), (std::vector<std::uint8_t>{'{', '}'}));
    EXPECT_FALSE(FileSystem::ReadAsset("ui/other.json").has_value());
}

TEST_F(FileSystemTest, FolderOperations) {
    const std::string cache = temp / "data/TWK_cashe";
    EXPECT_FALSE(FileSystem::Exists(cache));
    // The result is the number of files removed, so 0 for a missing folder is a normal answer and
    // not an error.
    EXPECT_EQ(FileSystem::EmptyDirectory(cache), 0) << "emptying a missing folder does nothing";
    EXPECT_FALSE(FileSystem::Exists(cache)) << "and does not create it";

    ASSERT_TRUE(FileSystem::CreateDirectories(cache + "/inner/deeper"));
    EXPECT_TRUE(FileSystem::CreateDirectories(cache)) << "an existing folder is fine";
    WriteText(cache + "/2.bytes", "b");
    WriteText(cache + "/10.bytes", "a");
    WriteText(cache + "/inner/keep.bytes", "c");

    // The order is by text, not by number: "10.bytes" comes before "2.bytes" because '1' sorts
    // before '2'. The folder `inner` does not appear in the list at all.
    EXPECT_EQ(FileSystem::ListFiles(cache), (std::vector<std::string>{cache + "/10.bytes", cache + "/2.bytes"}))
        << "only the files directly inside, sorted, with full paths";
    // Only the two files directly inside count; keep.bytes, one folder down, is neither counted
    // nor removed.
    EXPECT_EQ(FileSystem::EmptyDirectory(cache), 2);
    EXPECT_TRUE(FileSystem::ListFiles(cache).empty());
    EXPECT_TRUE(FileSystem::Exists(cache + "/inner/keep.bytes")) << "sub-folders are not emptied";
    EXPECT_TRUE(FileSystem::ListFiles(temp / "nowhere").empty());
}

TEST_F(FileSystemTest, DeleteFileDeletesFilesOnly) {
    WriteText(temp / "x.png", "x");
    // The folder is left empty on purpose. The usual remove calls delete an empty folder as
    // readily as a file, so only a check of what the path is keeps it alive.
    fs::create_directories(temp / "emptyfolder");
    EXPECT_TRUE(FileSystem::DeleteFile(temp / "x.png"));
    EXPECT_FALSE(FileSystem::Exists(temp / "x.png"));
    EXPECT_FALSE(FileSystem::DeleteFile(temp / "x.png")) << "nothing left to delete";
    EXPECT_FALSE(FileSystem::DeleteFile(temp / "emptyfolder"));
    EXPECT_TRUE(FileSystem::Exists(temp / "emptyfolder")) << "a folder must survive DeleteFile";
}

}  // namespace

namespace {

using testsupport::EndedProcess;

TEST_F(FileSystemTest, OnlyTheGamesOwnTemporariesOfEndedRunsAreStale) {
    // The id of a process that is over, so names carrying it count as left behind. The test's own
    // id below serves as one that is still running.
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(::getpid());
    // The form that counts is target, dot, process id, dash, number, then ".tmp" at the very end.
    // The refused rows each break one part: no target, no number after the dash, a further ending,
    // a letter before the id, or an id of 0 or one too large to be real.
    const struct {
        std::string name;
        bool stale;
    } cases[] = {
        {"settings.json." + dead + "-3.tmp", true},
        {"Nails_20230407_090503.png." + dead + "-12.tmp", true},
        {"settings.json." + alive + "-3.tmp", false},  // a write of a run that still goes on
        {"settings.json.tmp", false},                  // another program's way of naming
        {"notes.tmp", false},
        {"." + dead + "-3.tmp", false},  // no target
        {"settings.json." + dead + "-.tmp", false},
        {"settings.json." + dead + "-3.tmp.bak", false},
        {"settings.json.x" + dead + "-3.tmp", false},
        {"settings.json.0-3.tmp", false},
        {"settings.json.99999999999-3.tmp", false},  // no process id
        {"photo.png", false},
    };
    // None of these files exist on disk; the answer comes from the name and from whether its
    // process is still running.
    for (const auto& c : cases) EXPECT_EQ(FileSystem::IsStaleTemporary(c.name), c.stale) << c.name;
}

TEST_F(FileSystemTest, RemovingStaleTemporariesLeavesEveryOtherFileAndNeverFollowsALink) {
    const std::string dead = std::to_string(EndedProcess());
    const fs::path data = temp / "data", elsewhere = temp / "elsewhere";
    fs::create_directories(data / "DesignInProgress");
    fs::create_directories(elsewhere);
    // One leftover lies directly in the data folder and one in a sub-folder, so that each of the
    // two calls below has its own to find.
    const std::vector<std::string> stale = {"settings.json." + dead + "-1.tmp",
                                            "DesignInProgress/index.json." + dead + "-7.tmp"};
    const std::vector<std::string> kept = {"settings.json", "notes.tmp",
                                           "settings.json." + std::to_string(::getpid()) + "-2.tmp",
                                           "DesignInProgress/index.json"};
    for (const std::string& name : stale) WriteText((data / name).string(), "cut off");
    for (const std::string& name : kept) WriteText((data / name).string(), "keep");
    // The name has the stale form, so the file would be removed if the search reached it. It
    // survives only because it lies behind the link.
    WriteText((elsewhere / ("other.json." + dead + "-1.tmp")).string(), "not ours");
    fs::create_directory_symlink(elsewhere, data / "link");

    // The sub-folder is cleared first and its leftover is counted here. The call on the data
    // folder after it therefore finds one more, not two.
    EXPECT_EQ(FileSystem::RemoveStaleTemporaries((data / "DesignInProgress").string(), false), 1);
    EXPECT_EQ(FileSystem::RemoveStaleTemporaries(data.string(), true), 1);
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(data / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(data / name)) << name;
    EXPECT_TRUE(fs::exists(elsewhere / ("other.json." + dead + "-1.tmp"))) << "nothing is removed through a link";
    // Here the link is the starting folder itself and not something met on the way, and it must
    // still not be followed.
    EXPECT_EQ(FileSystem::RemoveStaleTemporaries((data / "link").string(), true), 0)
        << "nor below a folder that is a link";
    EXPECT_TRUE(fs::exists(elsewhere / ("other.json." + dead + "-1.tmp")));
    // A missing folder counts as having nothing to remove, so a caller need not check for it
    // beforehand.
    EXPECT_EQ(FileSystem::RemoveStaleTemporaries(temp / "missing", true), 0);
}

}  // namespace
