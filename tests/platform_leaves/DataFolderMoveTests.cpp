// The data folder's move from SDL's old place to <XDG data home>/lacquerly: whole when the
// new place is free, entry by entry when it is not, and never losing a file either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/DataFolderMove.h"
#include "platform_leaves/LeafTestSupport.h"

namespace {

namespace fs = std::filesystem;
using leaves::ReadBytes;
using leaves::ScopedEnv;
using leaves::TempFolder;
using leaves::WriteText;
using platform::DataFolderMove;

using Tree = std::map<std::string, std::string>;  // relative path -> text ("" for a folder)

// Builds files and folders under `root`. Empty text means a folder, so an empty file cannot be
// described this way. Parent folders of a file are left to WriteText.
void Make(const fs::path& root, const Tree& tree) {
    for (const auto& [path, text] : tree) {
        if (text.empty()) fs::create_directories(root / path);
        else WriteText((root / path).string(), text);
    }
}

// The counterpart of Make for comparing contents, but it reports files only. A tree with folder
// entries does not come back equal, so empty folders need a check of their own. A missing root
// reads as an empty tree.
Tree Read(const fs::path& root) {
    Tree tree;
    if (!fs::is_directory(root)) return tree;
    // The iterator does not descend into linked folders by default, and is_directory follows a
    // link, so a link to a folder is skipped here like any folder.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Keys are relative and use forward slashes, the same form the tests write their trees in.
        const std::string path = fs::relative(entry.path(), root).generic_string();
        if (entry.is_directory()) continue;
        const std::vector<std::uint8_t> bytes = ReadBytes(entry.path().string());
        tree[path] = std::string(bytes.begin(), bytes.end());
    }
    return tree;
}

// Both places lie under one "share" folder and differ at the first level only by the case of a
// letter. The tests need a file system that tells the two apart; otherwise the new folder would be
// the old one's parent.
class DataFolderMoveTest : public leaves::LeafTest {
protected:
    fs::path OldFolder() const { return fs::path(temp / "share") / "Lacquerly" / "Lacquerly"; }
    fs::path NewFolder() const { return fs::path(temp / "share") / "lacquerly"; }
};

// What a player of an earlier version has: settings, a kept design, a picture.
const Tree kOldData = {
    {"settings.json", "{\"SoundOn\":0}"},
    {"Designs/d-1/index.json", "design one"},
    {"Designs/d-1/nail_0.png", "canvas"},
    {"LacquerlyArt/Nails_20260101_101010.png", "picture"},
};

TEST_F(DataFolderMoveTest, WithNothingAtTheNewPlaceTheOldFolderMovesWhole) {
    Make(OldFolder(), kOldData);
    // The new place does not exist yet, so nothing can clash and `kept` must come back empty.
    const DataFolderMove::Result result = DataFolderMove::Move(OldFolder().string(), NewFolder().string());
    EXPECT_TRUE(result.hadOldFolder);
    EXPECT_TRUE(result.usable);
    EXPECT_TRUE(result.kept.empty());
    EXPECT_EQ(Read(NewFolder()), kOldData) << "every file arrives as it was";
    EXPECT_FALSE(fs::exists(OldFolder()));
    EXPECT_FALSE(fs::exists(OldFolder().parent_path())) << "SDL's folder for the maker's name goes when empty";
    EXPECT_TRUE(platform::Log::ContainsSubstring("Data folder: moved " + OldFolder().string()));
}

TEST_F(DataFolderMoveTest, WithAFolderAtTheNewPlaceEveryFileIsKeptSomewhere) {
    Make(OldFolder(), kOldData);
    // Shares settings.json with the old data, has a Designs folder with a different design in it,
    // and holds one empty folder. That gives a clash, a folder to merge and an entry the move has
    // no reason to touch.
    const Tree newData = {
        {"settings.json", "{\"SoundOn\":1}"},
        {"Designs/d-2/index.json", "design two"},
        {"TWK_cashe", ""},
    };
    Make(NewFolder(), newData);
    const DataFolderMove::Result result = DataFolderMove::Move(OldFolder().string(), NewFolder().string());
    EXPECT_TRUE(result.usable);
    // `kept` lists what stayed behind, as paths relative to the old folder. Designs exists on both
    // sides but is not listed, because its contents could be merged: d-1 ends up next to d-2.
    EXPECT_EQ(result.kept, std::vector<std::string>{"settings.json"}) << "the one file both have";
    const Tree expected = {
        {"settings.json", "{\"SoundOn\":1}"},  // the new place's own is the one in use
        {"Designs/d-1/index.json", "design one"}, {"Designs/d-1/nail_0.png", "canvas"},
        {"Designs/d-2/index.json", "design two"}, {"LacquerlyArt/Nails_20260101_101010.png", "picture"},
    };
    EXPECT_EQ(Read(NewFolder()), expected);
    EXPECT_EQ(Read(OldFolder()), (Tree{{"settings.json", "{\"SoundOn\":0}"}})) << "the clash stays where it was";
    // Read leaves out folders, so the comparison above cannot notice whether this empty one
    // survived.
    EXPECT_TRUE(fs::is_directory(NewFolder() / "TWK_cashe"));
    EXPECT_TRUE(leaves::WarnedAbout("has its own copy of settings.json")) << "the player is told where it is";
}

// The clash sits two folders down. Designs and d-1 exist on both sides, so the move has to go down
// to index.json before it finds something it cannot place, while d-3 is free and can move.
TEST_F(DataFolderMoveTest, FoldersThatEmptyAreRemovedAndOthersStay) {
    Make(OldFolder(), {{"Designs/d-1/index.json", "old index"}, {"Designs/d-3/index.json", "three"}});
    Make(NewFolder(), {{"Designs/d-1/index.json", "new index"}});
    // Gives the old folder a neighbour, so its parent is not empty and must not be removed.
    Make(OldFolder().parent_path(), {{"Other/notes.txt", "not ours"}});
    const DataFolderMove::Result result = DataFolderMove::Move(OldFolder().string(), NewFolder().string());
    EXPECT_EQ(result.kept, std::vector<std::string>{"Designs/d-1/index.json"});
    EXPECT_EQ(Read(NewFolder()), (Tree{{"Designs/d-1/index.json", "new index"}, {"Designs/d-3/index.json", "three"}}));
    EXPECT_EQ(Read(OldFolder()), (Tree{{"Designs/d-1/index.json", "old index"}}));
    EXPECT_TRUE(fs::exists(OldFolder().parent_path() / "Other" / "notes.txt")) << "the parent holds more: it stays";
}

TEST_F(DataFolderMoveTest, ALinkMovesAsALinkAndWhatItPointsAtStays) {
    Make(temp / "elsewhere", {{"keep.txt", "mine"}});
    fs::create_directories(OldFolder());
    fs::create_directory_symlink(temp / "elsewhere", OldFolder() / "Linked");
    // With the new folder already there, the move works entry by entry and meets the link itself.
    // Following it would carry keep.txt out of a folder that is not part of the old data.
    Make(NewFolder(), {{"settings.json", "{}"}});
    DataFolderMove::Move(OldFolder().string(), NewFolder().string());
    EXPECT_TRUE(fs::is_symlink(NewFolder() / "Linked"));
    EXPECT_EQ(Read(temp / "elsewhere"), (Tree{{"keep.txt", "mine"}}));
}

TEST_F(DataFolderMoveTest, WithoutAnOldFolderNothingHappens) {
    const DataFolderMove::Result result = DataFolderMove::Move(OldFolder().string(), NewFolder().string());
    EXPECT_FALSE(result.hadOldFolder);
    // Having nothing to move is no failure: the new place counts as usable even though it has not
    // been created.
    EXPECT_TRUE(result.usable);
    EXPECT_FALSE(fs::exists(NewFolder())) << "the move makes nothing";
}

TEST_F(DataFolderMoveTest, ANewPlaceThatIsNotAFolderKeepsTheOldOneInUse) {
    Make(OldFolder(), kOldData);
    // A regular file stands where the folder should be, so there is nothing to merge into. The
    // move must report the place as unusable and leave all the old data where it is.
    WriteText(NewFolder().string(), "a file");
    const DataFolderMove::Result result = DataFolderMove::Move(OldFolder().string(), NewFolder().string());
    EXPECT_FALSE(result.usable);
    EXPECT_EQ(Read(OldFolder()), kOldData);
}

// The game's own data folder: with no flag and no LACQUERLY_DATA_DIR, <XDG data home>/lacquerly,
// which takes the old folder's files the first time it is asked for.
TEST_F(DataFolderMoveTest, TheDefaultDataFolderTakesTheOldOnesFiles) {
    // `share` is worked out by hand for each row. The third row gives "relative/share", so the
    // expected path falls back to .local/share under HOME, just as when the variable is not set.
    const struct {
        const char* what;
        std::optional<std::string> xdg;  // XDG_DATA_HOME
        std::string home;                // HOME
        fs::path share;                  // the data home these make
    } cases[] = {
        {"XDG_DATA_HOME", temp / "xdg", temp / "home1", temp / "xdg"},
        {"no XDG_DATA_HOME", std::nullopt, temp / "home2", fs::path(temp / "home2") / ".local/share"},
        {"a relative XDG_DATA_HOME is ignored", "relative/share", temp / "home3",
         fs::path(temp / "home3") / ".local/share"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.share / "Lacquerly" / "Lacquerly", kOldData);
        // These settings last until the end of the row, and nullopt stands for a variable that is
        // not set. Each row has its own HOME, so no row finds files moved by another.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        ScopedEnv dataDir("LACQUERLY_DATA_DIR", std::nullopt);
        // An empty override counts as no flag, which leaves the path to the environment set above.
        platform::Application::SetDataDirOverride("");
        // This call does more than name the folder: it also moves the old files. The checks on
        // both folders therefore have to come after it.
        EXPECT_EQ(platform::Application::persistentDataPath(), (c.share / "lacquerly").string());
        EXPECT_EQ(Read(c.share / "lacquerly"), kOldData);
        EXPECT_FALSE(fs::exists(c.share / "Lacquerly"));
        // By now the old folder is gone and the new one is full, so the second call takes a
        // different way and must still give the same path.
        EXPECT_EQ(platform::Application::persistentDataPath(), (c.share / "lacquerly").string()) << "asked again";
    }
}

}  // namespace
