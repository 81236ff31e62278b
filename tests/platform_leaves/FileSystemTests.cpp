#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "platform/FileSystem.h"
#include "platform_leaves/LeafTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::FileSystem;
using leaves::ReadBytes;
using leaves::WarnedAbout;
using leaves::WriteText;

class FileSystemTest : public leaves::LeafTest {};

TEST_F(FileSystemTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemp) {
    const std::string path = temp / "picture.png";
    const std::vector<std::uint8_t> first{0, 1, 2, 0, 255, 0, 7, 8, 9, 10};
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, first));
    EXPECT_EQ(ReadBytes(path), first) << "binary bytes, zeros included, must arrive unchanged";

    const std::vector<std::uint8_t> shorter{42};
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, shorter));
    EXPECT_EQ(ReadBytes(path), shorter) << "a shorter write must not leave the old tail";
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, std::vector<std::uint8_t>{}));
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
}

// Every way the write can fail: the call says so, the old file (if any) is untouched and
// nothing half-written stays behind under either name.
TEST_F(FileSystemTest, AFailedAtomicWriteNeverLeavesAHalfFile) {
    const std::vector<std::uint8_t> old{'o', 'l', 'd'};
    const struct {
        const char* what;
        std::string path;
        void (*prepare)(const std::string& path);
        bool oldFileExists;
    } cases[] = {
        {"the temp path is taken by a folder", temp / "a.json",
         [](const std::string& p) { fs::create_directories(p + ".tmp"); }, true},
        {"the target is a folder", temp / "b.json", [](const std::string& p) { fs::create_directories(p); }, false},
        {"the folder does not exist", temp / "missing/c.json", [](const std::string&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.oldFileExists) leaves::WriteBytes(c.path, old);
        c.prepare(c.path);
        engine::Log::ClearCapture();

        EXPECT_FALSE(FileSystem::WriteFileAtomic(c.path, std::string("new contents")));
        EXPECT_TRUE(WarnedAbout(c.path)) << "a failed write must be logged with its path";
        if (c.oldFileExists) {
            EXPECT_EQ(ReadBytes(c.path), old) << "the old file was touched";
        } else {
            EXPECT_FALSE(fs::is_regular_file(c.path)) << "a file appeared under the real name";
        }
        EXPECT_FALSE(fs::is_regular_file(c.path + ".tmp")) << "the temp file was left behind";
    }
}

// The disk fills up half way through the write (a file size limit does that, even as root).
TEST_F(FileSystemTest, AWriteThatRunsOutOfSpaceKeepsTheOldFile) {
    const std::string path = temp / "settings.json";
    const std::vector<std::uint8_t> old(100, 'o');
    leaves::WriteBytes(path, old);

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = FileSystem::WriteFileAtomic(path, std::vector<std::uint8_t>(100000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written) << "a write that could not finish must report failure";
    EXPECT_EQ(ReadBytes(path), old) << "the old file was replaced by a partial one";
    EXPECT_FALSE(fs::exists(path + ".tmp")) << "the partial temp file must be removed";
    EXPECT_TRUE(WarnedAbout(path + ".tmp"));
}

TEST_F(FileSystemTest, ReadFileTellsMissingFromEmpty) {
    WriteText(temp / "empty.txt", "");
    WriteText(temp / "some.txt", "abc");
    fs::create_directories(temp / "folder");

    auto empty = FileSystem::ReadFile(temp / "empty.txt");
    ASSERT_TRUE(empty.has_value()) << "an empty file exists";
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(FileSystem::ReadFile(temp / "some.txt"), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
    EXPECT_FALSE(FileSystem::ReadFile(temp / "nothing.txt").has_value());
    EXPECT_FALSE(FileSystem::ReadFile(temp / "folder").has_value()) << "a folder is not a file";
}

TEST_F(FileSystemTest, LargeFilesAreReadWhole) {
    std::vector<std::uint8_t> big(200000);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 31 + i / 256);
    leaves::WriteBytes(temp / "big.bin", big);
    EXPECT_EQ(FileSystem::ReadFile(temp / "big.bin"), big);
}

TEST_F(FileSystemTest, AssetsAreReadUnderTheAssetRoot) {
    WriteText(AssetFile("ui/labels.json"), "{}");
    EXPECT_EQ(FileSystem::AssetPath("ui/labels.json"), AssetFile("ui/labels.json"));
    EXPECT_EQ(FileSystem::ReadAsset("ui/labels.json"), (std::vector<std::uint8_t>{'{', '}'}));
    EXPECT_FALSE(FileSystem::ReadAsset("ui/other.json").has_value());
}

TEST_F(FileSystemTest, FolderOperations) {
    const std::string cache = temp / "data/TWK_cashe";
    EXPECT_FALSE(FileSystem::Exists(cache));
    EXPECT_EQ(FileSystem::EmptyDirectory(cache), 0) << "emptying a missing folder does nothing";
    EXPECT_FALSE(FileSystem::Exists(cache)) << "and does not create it";

    ASSERT_TRUE(FileSystem::CreateDirectories(cache + "/inner/deeper"));
    EXPECT_TRUE(FileSystem::CreateDirectories(cache)) << "an existing folder is fine";
    WriteText(cache + "/2.bytes", "b");
    WriteText(cache + "/10.bytes", "a");
    WriteText(cache + "/inner/keep.bytes", "c");

    EXPECT_EQ(FileSystem::ListFiles(cache), (std::vector<std::string>{cache + "/10.bytes", cache + "/2.bytes"}))
        << "only the files directly inside, sorted, with full paths";
    EXPECT_EQ(FileSystem::EmptyDirectory(cache), 2);
    EXPECT_TRUE(FileSystem::ListFiles(cache).empty());
    EXPECT_TRUE(FileSystem::Exists(cache + "/inner/keep.bytes")) << "sub-folders are not emptied";
    EXPECT_TRUE(FileSystem::ListFiles(temp / "nowhere").empty());
}

TEST_F(FileSystemTest, DeleteFileDeletesFilesOnly) {
    WriteText(temp / "x.png", "x");
    fs::create_directories(temp / "emptyfolder");
    EXPECT_TRUE(FileSystem::DeleteFile(temp / "x.png"));
    EXPECT_FALSE(FileSystem::Exists(temp / "x.png"));
    EXPECT_FALSE(FileSystem::DeleteFile(temp / "x.png")) << "nothing left to delete";
    EXPECT_FALSE(FileSystem::DeleteFile(temp / "emptyfolder"));
    EXPECT_TRUE(FileSystem::Exists(temp / "emptyfolder")) << "a folder must survive DeleteFile";
}

}  // namespace
