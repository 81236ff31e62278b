// Share on Android, call by call through a recording bridge, and nothing without one; the
// desktop gallery folder: the XDG pictures folder, the flag, the environment variable and
// the override, always with a trailing separator or "".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/Gallery.h"
#include "platform/sdk/Sdk.h"
#include "showcase/RecordingBridge.h"
#include "showcase/Share.h"
#include "showcase/ShowcaseTestSupport.h"

namespace lacquerly::showcasetest {
namespace {

using platform::Gallery;

// --- Share through the bridge ------------------------------------------------------------------

class ShareTest : public ::testing::Test {
protected:
    // The recorder is shared between the fixture and Sdk, so a case can read it after Share has
    // used it. A new one for each case matters because the recordings are compared as whole lists,
    // and a call left from an earlier case would fail them.
    void SetUp() override {
        bridge = std::make_shared<RecordingBridge>();
        platform::Sdk::SetAndroid(bridge);
    }
    // The bridge and the folder override outlive the fixture, so both are taken off here or the
    // next case would run with them.
    void TearDown() override {
        platform::Sdk::SetAndroid(nullptr);
        Gallery::SetFolderOverride(std::nullopt);
    }
    std::shared_ptr<RecordingBridge> bridge;
};

TEST_F(ShareTest, ShareScreenshotSendsThePngWithTextAndSubjectThroughAChooser) {
    ASSERT_TRUE(Share::CanShare());
    Share::ShareScreenshot("/data/TempImages/Zindle_20230407_090503.png");
    // An object stands in the recording as the call that made it, in angle brackets. That is how
    // one result can be followed into the next call: the file appears inside the address, and the
    // address inside putExtra.
    const std::string intent = "<new android.content.Intent()>";
    const std::string file = "<new java.io.File('/data/TempImages/Zindle_20230407_090503.png')>";
    // The brackets belong to the result, not to the call. The list below therefore drops the first
    // and last character of this text where it expects the call itself, and keeps them where the
    // address is passed on.
    const std::string uri =
        "<androidx.core.content.FileProvider.getUriForFile(<activity>, 'com.lacquerly.game.fileprovider', " + file + ")>";
    const std::string chooser = "<android.content.Intent.createChooser(" + intent + ", 'SHARE IMAGE USING:')>";
    // The picture goes as a content address of the game's own file provider with a read
    // grant, never as a file:// address of the private folder.
    const std::vector<std::string> expected{
        "activity",
        "new android.content.Intent()",
        "android.content.Intent.ACTION_SEND",
        intent + ".setAction(\"ACTION_SEND\")",
        "new java.io.File('/data/TempImages/Zindle_20230407_090503.png')",
        uri.substr(1, uri.size() - 2),
        "android.content.Intent.EXTRA_STREAM",
        intent + ".putExtra(\"EXTRA_STREAM\", " + uri + ")",
        "android.content.Intent.FLAG_GRANT_READ_URI_PERMISSION",
        intent + ".addFlags(0)",
        "android.content.Intent.EXTRA_TEXT",
        intent + ".putExtra(\"EXTRA_TEXT\", 'Check out my new design!')",
        "android.content.Intent.EXTRA_SUBJECT",
        intent + ".putExtra(\"EXTRA_SUBJECT\", 'Lacquerly')",
        intent + ".setType('image/png')",
        "android.content.Intent.createChooser(" + intent + ", 'SHARE IMAGE USING:')",
        "<activity>.startActivity(" + chooser + ")",
    };
    // The whole list is compared, so a missing, extra or reordered call fails. Each constant is
    // read just before the call that uses it, and startActivity comes last, once the intent is
    // filled and wrapped in the chooser.
    EXPECT_EQ(bridge->Calls(), expected);
}

TEST_F(ShareTest, AnyFileGoesTheSameWayWithItsOwnType) {
    const struct {
        const char* file;
        const char* type;
    } cases[] = {
        {"/data/TempImages/Zindle_20230407_090503_timelapse.webp", "image/webp"},
        {"/data/TempImages/Zindle_20230407_090503_timelapse.gif", "image/gif"},
    };
    for (const auto& c : cases) {
        // A new recorder for each row, in place of SetUp's, so that the recording holds just the
        // two shares made below.
        bridge = std::make_shared<RecordingBridge>();
        platform::Sdk::SetAndroid(bridge);
        Share::ShareFile(c.file, c.type);
        Share::ShareScreenshot(c.file);
        // A copy, so that the iterators taken from it below belong to one vector.
        const std::vector<std::string> calls = bridge->Calls();
        // The picture's request, line for line, but for its type.
        const auto half = calls.begin() + static_cast<std::ptrdiff_t>(calls.size() / 2);
        // The first half is ShareFile's and the second ShareScreenshot's, which holds only while
        // both make the same number of calls. With the 17 calls of the case above there are 34,
        // cut at 17. An odd total, say 33, gives 16 and 17 and stops at the size check.
        std::vector<std::string> asFile(calls.begin(), half), asPicture(half, calls.end());
        ASSERT_EQ(asFile.size(), asPicture.size()) << c.file;
        for (std::size_t i = 0; i < asFile.size(); ++i) {
            // The type is the one line allowed to differ. It is recognised on the picture's side,
            // and the row's own type is then looked for at the same place on the file's side.
            if (asPicture[i].find("setType('image/png')") != std::string::npos) {
                EXPECT_NE(asFile[i].find(std::string("setType('") + c.type + "')"), std::string::npos) << asFile[i];
                continue;
            }
            EXPECT_EQ(asFile[i], asPicture[i]) << c.file;
        }
        // Both halves were given the same path, so comparing them would not notice if both sent a
        // wrong one. This checks the path itself.
        EXPECT_NE(std::find(asFile.begin(), asFile.end(), std::string("new java.io.File('") + c.file + "')"),
                  asFile.end());
    }
}

TEST_F(ShareTest, TheGalleryFolderComesFromTheUtilityWithTheActivityAsItsContext) {
    bridge->galleryFolder = "/storage/emulated/0/Pictures/";
    EXPECT_EQ(Share::ReturnGalleryFolder(), "/storage/emulated/0/Pictures/");
    const std::string utility = "<" + Share::galleryUtilityClass + ".CreateInstance()>";
    // The utility needs its context before it is asked for the folder, so the order of the last
    // two calls counts.
    const std::vector<std::string> expected{"activity", Share::galleryUtilityClass + ".CreateInstance()",
                                            utility + ".setContext(<activity>)", utility + ".returnGalleryFolder()"};
    // Compared before the second question below, which would add its own calls to the recording.
    EXPECT_EQ(bridge->Calls(), expected);

    bridge->galleryFolder = "";
    EXPECT_EQ(Share::ReturnGalleryFolder(), "") << "no gallery folder on the device";
}

TEST_F(ShareTest, TheGalleryRefreshRunsOnTheUiThread) {
    Share::RefreshGalleryFolder("/storage/Pictures/LacquerlyArt/Nails_1.png");
    const std::string utility = "<" + Share::galleryUtilityClass + ".CreateInstance()>";
    const std::vector<std::string> posted{"activity", Share::galleryUtilityClass + ".CreateInstance()",
                                          utility + ".setContext(<activity>)", "runOnUiThread(<activity>)"};
    EXPECT_EQ(bridge->Calls(), posted) << "nothing reaches the gallery before the UI thread runs";
    ASSERT_EQ(bridge->uiTasks.size(), 1u);
    // The posted work waits in uiTasks until the case runs it, which lets the state before and
    // after be told apart.
    bridge->RunUiTasks();
    // The recording goes on growing, so the expected list is the earlier one plus the single
    // refresh call.
    std::vector<std::string> after = posted;
    after.push_back(utility + ".RefreshGallery('/storage/Pictures/LacquerlyArt/Nails_1.png')");
    EXPECT_EQ(bridge->Calls(), after);
}

// This case has no fixture, so it clears the bridge itself and takes its override off at the end.
// The checks are EXPECTs, which do not return early, so that last line is reached even when one
// fails.
TEST(ShareWithoutAndroid, SharingIsOffAndTheGalleryIsTheDesktopsPicturesFolder) {
    platform::Sdk::SetAndroid(nullptr);
    EXPECT_FALSE(Share::CanShare());
    Gallery::SetFolderOverride("/tmp/lq-pictures");
    EXPECT_EQ(Share::ReturnGalleryFolder(), "/tmp/lq-pictures/");
    Gallery::SetFolderOverride(std::nullopt);
}

// --- The desktop gallery folder ------------------------------------------------------------------

TEST(GalleryUserDirs, ThePicturesEntryNamesTheFolder) {
    // `text` is the content of a user-dirs.dirs file and `folder` the answer expected for the home
    // folder /home/ann, "" meaning that no pictures folder is named.
    struct Case {
        const char* name;
        const char* text;
        const char* folder;
    };
    // An entry that is the home folder itself counts as none, with or without the final separator.
    // XDG_PICTURESQUE_DIR begins like the wanted name, so matching only the start of the key would
    // fail that row.
    const Case cases[] = {
        {"in the home folder", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ann/Pictures/"},
        {"absolute", "XDG_PICTURES_DIR=\"/media/photos\"", "/media/photos/"},
        {"already with a separator", "XDG_PICTURES_DIR=\"$HOME/Pictures/\"", "/home/ann/Pictures/"},
        {"among other folders and comments",
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
         "XDG_MUSIC_DIR=\"$HOME/Musik\"\n",
         "/home/ann/Bilder/"},
        {"spaces and CRLF", "  XDG_PICTURES_DIR=\"$HOME/Images\"  \r\n", "/home/ann/Images/"},
        {"unquoted", "XDG_PICTURES_DIR=$HOME/Fotos", "/home/ann/Fotos/"},
        {"the later line wins", "XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"", "/home/ann/New/"},
        {"commented out", "# XDG_PICTURES_DIR=\"$HOME/Pictures\"", ""},
        {"switched off (the home folder)", "XDG_PICTURES_DIR=\"$HOME/\"", ""},
        {"switched off (bare $HOME)", "XDG_PICTURES_DIR=\"$HOME\"", ""},
        {"relative", "XDG_PICTURES_DIR=\"Pictures\"", ""},
        {"another folder only", "XDG_PICTURESQUE_DIR=\"$HOME/Views\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"", ""},
        {"empty file", "", ""},
    };
    // Only text is judged here: the case creates none of these folders. Whether the folder exists
    // is XdgPicturesFolder's question, below.
    for (const Case& c : cases) EXPECT_EQ(Gallery::ParseUserDirs(c.text, "/home/ann"), c.folder) << c.name;
}

// An ofstream does not create missing folders, so the parents come first. The stream is a
// temporary and closes at the end of its statement, so the text can be read back on return.
void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

TEST(GalleryUserDirs, TheXdgFolderCountsOnlyWhenItExists) {
    TempFolder home("home");
    // With "" for the configuration folder, the file is looked for in .config below the home
    // folder.
    EXPECT_EQ(Gallery::XdgPicturesFolder(home.path(), ""), "") << "no user-dirs.dirs";
    WriteText(home.path() + "/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    EXPECT_EQ(Gallery::XdgPicturesFolder(home.path(), ""), "") << "the folder it names does not exist";
    std::filesystem::create_directories(home.path() + "/Pictures");
    EXPECT_EQ(Gallery::XdgPicturesFolder(home.path(), ""), home.path() + "/Pictures/");

    // XDG_CONFIG_HOME elsewhere: its file is the one read.
    WriteText(home.path() + "/config-elsewhere/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Shots\"\n");
    std::filesystem::create_directories(home.path() + "/Shots");
    // The first file and its Pictures folder are still there, so the answer Shots shows which file
    // was read. $HOME in it still means the home folder, not the configuration folder.
    EXPECT_EQ(Gallery::XdgPicturesFolder(home.path(), home.path() + "/config-elsewhere"), home.path() + "/Shots/");
}

// Each case sets the environment it needs and puts it back.
class GalleryPrecedence : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", Gallery::kEnvironmentVariable}) {
            const char* value = std::getenv(name);
            // Copied before the variables are changed, as getenv's pointer need not outlive that.
            // A variable that was not set is kept as nullopt, apart from one set to "", so
            // TearDown can unset it again.
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        ::unsetenv(Gallery::kEnvironmentVariable);
        ::unsetenv("XDG_CONFIG_HOME");
        ::setenv("HOME", home.path().c_str(), 1);
        // The lowest source in the order is made to work for every case, so a higher one has
        // something to win over.
        WriteText(home.path() + "/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
        std::filesystem::create_directories(home.path() + "/Pictures");
        Gallery::SetFolderOverride(std::nullopt);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        Gallery::SetFolderOverride(std::nullopt);
        // Parsing a bare program name replaces the command line that current() gives, so a case's
        // --gallery-dir does not reach the next.
        ParseCommandLine({"lacquerly"});
    }
    // The arguments are taken by value because argv needs writable characters; the pointers stay
    // good as `args` is not changed after they are collected.
    static void ParseCommandLine(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        platform::CommandLine line;
        std::string error;
        ASSERT_TRUE(platform::CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), line, &error)) << error;
    }
    TempFolder home{"home"};

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(GalleryPrecedence, OverrideThenFlagThenEnvironmentThenXdg) {
    EXPECT_EQ(Gallery::PicturesFolder(), home.path() + "/Pictures/") << "the XDG pictures folder";

    ::setenv(Gallery::kEnvironmentVariable, "/srv/gallery", 1);
    EXPECT_EQ(Gallery::PicturesFolder(), "/srv/gallery/") << "the environment variable over XDG";

    // The lower sources stay in place at each step, so each answer shows a rank and not just the
    // only source left.
    ParseCommandLine({"lacquerly", "--gallery-dir", "/mnt/shots/"});
    EXPECT_EQ(platform::CommandLine::current().galleryDir, std::optional<std::string>("/mnt/shots/"));
    EXPECT_EQ(Gallery::PicturesFolder(), "/mnt/shots/") << "the flag over the environment variable";

    Gallery::SetFolderOverride("/tmp/mine");
    EXPECT_EQ(Gallery::PicturesFolder(), "/tmp/mine/") << "the override over everything";
    // An empty override is still an override: it ends the search with no gallery, whereas
    // std::nullopt would let the flag answer again.
    Gallery::SetFolderOverride("");
    EXPECT_EQ(Gallery::PicturesFolder(), "") << "an empty override: no gallery";
}

TEST_F(GalleryPrecedence, AnEmptyFlagMeansNoGalleryAndAnEmptyVariableIsUnset) {
    ::setenv(Gallery::kEnvironmentVariable, "", 1);
    EXPECT_EQ(Gallery::PicturesFolder(), home.path() + "/Pictures/");
    // Unlike the empty variable, which falls through to XDG, an empty flag ends the search,
    // although the Pictures folder is still there.
    ParseCommandLine({"lacquerly", "--gallery-dir", ""});
    EXPECT_EQ(Gallery::PicturesFolder(), "");
}

TEST_F(GalleryPrecedence, NoPicturesFolderAnywhereGivesEmpty) {
    // Only the file goes; the Pictures folder stays on the disk. The empty answer shows that the
    // folder is not guessed from its usual name.
    std::filesystem::remove(home.path() + "/.config/user-dirs.dirs");
    EXPECT_EQ(Gallery::PicturesFolder(), "");
}

TEST(GalleryFlag, TheFlagNeedsAFolder) {
    // The flag is the last argument and has no value at all, which is an error, while the "" given
    // in the case above is accepted.
    std::string program = "lacquerly", flag = "--gallery-dir";
    char* argv[] = {program.data(), flag.data()};
    platform::CommandLine line;
    std::string error;
    EXPECT_FALSE(platform::CommandLine::Parse(2, argv, line, &error));
    EXPECT_NE(error.find("--gallery-dir"), std::string::npos) << error;
}

}  // namespace
}  // namespace lacquerly::showcasetest
