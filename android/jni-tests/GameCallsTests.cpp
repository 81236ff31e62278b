// The game's own Android calls, through the JNI bridge into the stand-in Android classes:
// the toast, the share request and the gallery utility, each as the game makes them, in
// their order, with their arguments and on their threads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "JniTestSupport.h"
#include "platform/Log.h"
#include "platform/sdk/Sdk.h"
#include "services/ToastMessage.h"
#include "showcase/Share.h"
#include "support/TempFolder.h"

namespace {

using jnitest::Recorded;
using platform::JavaObjectPtr;

// The bridge installed as the game finds it on Android, with the game's activity created.
class GameCallsTest : public jnitest::BridgeTest {
protected:
    // The base class goes first because the lines after it use its bridge. The singleton is
    // emptied before the bridge is put in, so nothing set by an earlier test remains. Reading
    // Recorded() at the end empties the record, so a test's list starts after the lines of the
    // activity's creation.
    void SetUp() override {
        jnitest::BridgeTest::SetUp();
        platform::Sdk::Reset();
        platform::Sdk::SetAndroid(bridge);
        activity = jnitest::CreateHostActivity(*bridge);
        Recorded();
    }
    // The order matters: tasks still waiting on the UI thread may use the activity and the bridge,
    // so they are run first, and the activity's handle is let go while the bridge's set-up still
    // stands. The gallery class is a static setting shared by all tests in the process, so it is
    // put back for the next one.
    void TearDown() override {
        jnitest::DrainUiThread();
        activity.reset();
        lacquerly::Share::galleryUtilityClass = defaultGallery;
        platform::Sdk::Reset();
        jnitest::BridgeTest::TearDown();
    }
    // Copied when the fixture is constructed, before a test body can change the static, so
    // TearDown has the true default to restore.
    const std::string defaultGallery = lacquerly::Share::galleryUtilityClass;
    JavaObjectPtr activity;
};

// --- The toast

TEST_F(GameCallsTest, TheToastIsMadeAndShownShortOnTheUiThread) {
    // The toast is only posted by the call, so the UI thread has to be drained before the record
    // is read; otherwise the [ui] lines might still be missing. The emoji in the text shows that
    // characters beyond the basic plane reach Java whole.
    lacquerly::ToastMessage toast;
    toast.ShowToastMessage("Picture saved \xF0\x9F\x92\x85");
    jnitest::DrainUiThread();
    // The tag in front of a line names the thread it ran on: the posting happens on the game's
    // thread, the rest on the UI thread. The 0 passed to makeText is Android's LENGTH_SHORT.
    EXPECT_EQ(Recorded(), (std::vector<std::string>{
                              "[game] LacquerlyActivity#1.runOnUiThread(com.lacquerly.game.NativeTask)",
                              "[ui] LacquerlyActivity#1.getApplicationContext()",
                              "[ui] Toast.makeText(Application#1, \"Picture saved \xF0\x9F\x92\x85\", 0) -> Toast#1",
                              "[ui] Toast#1.show()",
                          }));
    EXPECT_TRUE(platform::Log::Contains("Running on UI thread"));
    // Together with the check above, a count of one means that the expected line is the whole log,
    // with no failure from the bridge beside it.
    EXPECT_TRUE(platform::Log::Lines().size() == 1) << ::testing::PrintToString(platform::Log::Lines());
}

TEST_F(GameCallsTest, WithoutAnActivityNoToastIsPosted) {
    // Destroying the activity takes it away as the current one, while the test still holds a
    // handle to it. The record is emptied afterwards so that the lines of onDestroy are not taken
    // for those of a toast.
    jnitest::CallLifecycle(activity, "onDestroy");
    Recorded();
    lacquerly::ToastMessage toast;
    toast.ShowToastMessage("Picture saved");
    jnitest::DrainUiThread();
    EXPECT_TRUE(Recorded().empty());
    EXPECT_TRUE(platform::Log::ContainsSubstring("no current activity"));
}

// --- The share request

TEST_F(GameCallsTest, TheShareRequestIsBuiltAndStartedInTheGamesOrder) {
    const std::string destination = "/data/user/0/com.lacquerly.game/files/TempImages/Zindle_2023113_1115.png";
    lacquerly::Share::ShareScreenshot(destination);
    // The stream line is kept in the list and also copied aside. Comparing the list with that copy
    // pins the line's place among the steps but not its text, which is checked separately. Were
    // the line missing, the copy would be empty and the list one entry short, so the comparison
    // would still fail.
    std::vector<std::string> steps;
    std::string stream;
    for (const std::string& line : Recorded()) {
        // How the picture's address is made is checked on its own, below.
        if (line.rfind("[game] Uri.", 0) == 0 || line.rfind("[game] FileProvider.", 0) == 0) continue;
        if (line.find("android.intent.extra.STREAM") != std::string::npos) stream = line;
        steps.push_back(line);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "[game] new Intent#1",
                         "[game] Intent#1.setAction(\"android.intent.action.SEND\")",
                         stream,
                         "[game] Intent#1.addFlags(1)",
                         "[game] Intent#1.putExtra(String, String) \"android.intent.extra.TEXT\" "
                         "\"Check out my new design!\"",
                         "[game] Intent#1.putExtra(String, String) \"android.intent.extra.SUBJECT\" \"Lacquerly\"",
                         "[game] Intent#1.setType(\"image/png\")",
                         "[game] new Intent#2(\"android.intent.action.CHOOSER\")",
                         "[game] Intent.createChooser(Intent#1, \"SHARE IMAGE USING:\") -> Intent#2",
                         "[game] LacquerlyActivity#1.startActivity(Intent#2)",
                     }));
    // rfind with position 0 can match only at the start, so this is a prefix test. It proves that
    // the overload for a Parcelable was chosen, and that the address did not go as plain text.
    EXPECT_EQ(stream.rfind("[game] Intent#1.putExtra(String, Parcelable) \"android.intent.extra.STREAM\" Uri(", 0), 0u)
        << "the picture goes as a Uri: " << stream;
    // Only the file name is looked for, so the check holds whichever form of address the game
    // builds around it.
    EXPECT_NE(stream.find("Zindle_2023113_1115.png"), std::string::npos) << stream;
    EXPECT_TRUE(platform::Log::Lines().empty()) << ::testing::PrintToString(platform::Log::Lines());
}

TEST_F(GameCallsTest, SharingTwiceStartsTwoRequests) {
    lacquerly::Share::ShareScreenshot("/files/TempImages/Zindle_1.png");
    lacquerly::Share::ShareScreenshot("/files/TempImages/Zindle_1.png");
    std::vector<std::string> started;
    for (const std::string& line : Recorded())
        if (line.find("startActivity") != std::string::npos) started.push_back(line);
    // One share makes two intents, the request and its chooser, and the chooser is what is
    // started. The numbers run on within a test, so the first share starts Intent#2 and the second
    // Intent#4: the second call builds a new pair and reuses nothing.
    EXPECT_EQ(started, (std::vector<std::string>{"[game] LacquerlyActivity#1.startActivity(Intent#2)",
                                                 "[game] LacquerlyActivity#1.startActivity(Intent#4)"}));
}

// The safe form of the picture's address: a content address of the game's file provider
// and a read grant. Each call resolves through the bridge to the overload it needs.
TEST_F(GameCallsTest, TheFileProvidersAddressAndTheReadGrantReachTheRequest) {
    const char* kIntent = "android.content.Intent";
    // The request is put together by hand here, through the bridge alone, to test the calls
    // themselves apart from the game's share code.
    JavaObjectPtr intent = bridge->NewObject(kIntent, {});
    JavaObjectPtr file = bridge->NewObject("java.io.File", {std::string("/files/TempImages/Zindle_1.png")});
    // The three arguments are an activity, a text and a file, and the method's parameters are
    // wider types than some of these, so the bridge has to match objects by what they can be
    // passed as and not by their exact class.
    JavaObjectPtr uri = bridge->CallStaticObject("androidx.core.content.FileProvider", "getUriForFile",
                                                 {activity, std::string("com.lacquerly.game.fileprovider"), file});
    // The key is read from Java's own constant and comes back as an object handle, not as C++
    // text. The bridge must see from the object itself that it is a String, and that the Uri is a
    // Parcelable, to reach the right putExtra.
    bridge->CallObject(intent, "putExtra", {bridge->GetStaticObject(kIntent, "EXTRA_STREAM"), uri});
    bridge->CallObject(intent, "addFlags", {bridge->GetStaticInt(kIntent, "FLAG_GRANT_READ_URI_PERMISSION")});
    // Reading the static constants leaves no line, so the list holds just the calls. The flag
    // recorded as 1 is Android's read grant for the address.
    EXPECT_EQ(Recorded(), (std::vector<std::string>{
                              "[game] new Intent#1",
                              "[game] FileProvider.getUriForFile(LacquerlyActivity#1, "
                              "\"com.lacquerly.game.fileprovider\", \"/files/TempImages/Zindle_1.png\")",
                              "[game] Uri.parse(\"content://com.lacquerly.game.fileprovider/shared/Zindle_1.png\")",
                              "[game] Intent#1.putExtra(String, Parcelable) \"android.intent.extra.STREAM\" "
                              "Uri(content://com.lacquerly.game.fileprovider/shared/Zindle_1.png)",
                              "[game] Intent#1.addFlags(1)",
                          }));
    EXPECT_TRUE(platform::Log::Lines().empty()) << ::testing::PrintToString(platform::Log::Lines());
}

// --- The gallery utility's four calls

TEST_F(GameCallsTest, TheGalleryFolderComesFromANewUtilityWithTheActivity) {
    // The utility's class is a setting, so a recording class can take its place here; TearDown
    // restores the real one.
    lacquerly::Share::galleryUtilityClass = "lacquerly.jnitest.RecordingGallery";
    EXPECT_EQ(lacquerly::Share::ReturnGalleryFolder(), "/storage/emulated/0/Pictures/");
    // All three lines carry [game]: the folder is wanted as a return value, so the calls run
    // directly on the caller's thread, and the context is set before the question is asked.
    EXPECT_EQ(Recorded(), (std::vector<std::string>{
                              "[game] RecordingGallery.CreateInstance() -> RecordingGallery#1",
                              "[game] RecordingGallery#1.setContext(LacquerlyActivity#1)",
                              "[game] RecordingGallery#1.returnGalleryFolder()",
                          }));
}

// The utility is made and given its activity on the game's thread, and just the refresh itself is
// posted. The handle must therefore outlive the call that posted the task, since the task uses the
// same RecordingGallery#1 later.
TEST_F(GameCallsTest, TheGalleryIsRefreshedOnTheUiThread) {
    lacquerly::Share::galleryUtilityClass = "lacquerly.jnitest.RecordingGallery";
    const std::string picture = "/storage/emulated/0/Pictures/LacquerlyArt/Nails_202347_953.png";
    lacquerly::Share::RefreshGalleryFolder(picture);
    jnitest::DrainUiThread();
    EXPECT_EQ(Recorded(), (std::vector<std::string>{
                              "[game] RecordingGallery.CreateInstance() -> RecordingGallery#1",
                              "[game] RecordingGallery#1.setContext(LacquerlyActivity#1)",
                              "[game] LacquerlyActivity#1.runOnUiThread(com.lacquerly.game.NativeTask)",
                              "[ui] RecordingGallery#1.RefreshGallery(\"" + picture + "\")",
                          }));
}

// The game's own utility, on a device whose shared storage is a folder of the test.
class GalleryUtilityTest : public GameCallsTest {
protected:
    ::testsupport::TempFolder storage{"gallery"};
    // Has to stay below the folder's declaration: members are initialised in the order they are
    // declared, and this one reads the folder's path.
    const std::filesystem::path root{storage.path()};
};

// One state of the device's shared storage and whether a gallery folder should come out of it.
struct FolderCase {
    const char* name;
    const char* state;   // Environment.getExternalStorageState()
    bool hasStorage;     // a shared storage root at all
    // With "" nothing is made at Pictures, so the game's utility has to create the folder itself.
    const char* before;  // "folder", "file" or "" for what stands at Pictures beforehand
    // True means the path of Pictures with a separator at its end, false an empty text.
    bool found;
};

class GalleryFolder : public GalleryUtilityTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(GalleryFolder, EndsWithASeparatorOrIsEmpty) {
    const FolderCase& c = GetParam();
    std::filesystem::path pictures = root / "Pictures";
    if (std::string(c.before) == "folder") std::filesystem::create_directories(pictures);
    // The stream is a temporary that closes at the end of this statement, so the file is on disk
    // before the folder is asked for.
    if (std::string(c.before) == "file") std::ofstream(pictures) << "not a folder";
    jnitest::SetStaticString("lacquerly/standins/Device", "storageState", c.state);
    // A null root stands for a device that has no shared storage, which is a different case from
    // one whose storage is not mounted.
    jnitest::SetStaticString("lacquerly/standins/Device", "storageRoot", c.hasStorage ? root.c_str() : nullptr);

    std::string folder = lacquerly::Share::ReturnGalleryFolder();
    if (c.found) {
        EXPECT_EQ(folder, pictures.string() + "/");
        // This carries the MadeWhenMissing case: a right path alone would not show that the folder
        // was created.
        EXPECT_TRUE(std::filesystem::is_directory(pictures)) << "the folder the game writes into exists";
    } else {
        EXPECT_EQ(folder, "");
    }
}

// The unmounted and read-only cases have a folder ready at Pictures and still expect nothing, so
// the storage state decides before the folder's existence does. The names become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, GalleryFolder,
                         ::testing::Values(FolderCase{"Existing", "mounted", true, "folder", true},
                                           FolderCase{"MadeWhenMissing", "mounted", true, "", true},
                                           FolderCase{"AFileInTheWay", "mounted", true, "file", false},
                                           FolderCase{"StorageNotMounted", "unmounted", true, "folder", false},
                                           FolderCase{"ReadOnlyStorage", "mounted_ro", true, "folder", false},
                                           FolderCase{"NoSharedStorage", "mounted", false, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first save asks for the storage permission where Android wants it (6 to 10) and waits
// for the player's answer; a refusal means no gallery folder, which the game reports.
struct PermissionCase {
    const char* name;
    int sdk;
    bool granted;        // before the save
    // Null where no question is expected, so there is no answer prepared for one.
    const char* answer;  // the player's, when asked
    bool asks;
    bool found;
};

class GalleryPermission : public GalleryUtilityTest, public ::testing::WithParamInterface<PermissionCase> {};

// A row sets the Android version, the grant and the coming answer, then asks for the folder once.
// The question and the result are checked apart, because a folder can be found without a question
// and a question can end without a folder.
TEST_P(GalleryPermission, IsAskedForAtTheFirstSaveOnlyWhereNeeded) {
    const PermissionCase& c = GetParam();
    jnitest::SetStaticInt("android/os/Build$VERSION", "SDK_INT", c.sdk);
    jnitest::SetStaticString("lacquerly/standins/Device", "storageRoot", root.c_str());
    jnitest::SetStaticString("lacquerly/standins/Device", "permissionAnswer", c.answer);
    if (c.granted) {
        JavaObjectPtr granted = bridge->GetStaticObject("lacquerly.standins.Device", "granted");
        bridge->CallVoid(granted, "add", {std::string("android.permission.WRITE_EXTERNAL_STORAGE")});
    }

    // The folder returned already reflects the player's answer, as the call does not return before
    // it. Draining afterwards lets any remaining UI work write its lines before the record is
    // read.
    const std::string folder = lacquerly::Share::ReturnGalleryFolder();
    jnitest::DrainUiThread();

    // Other calls are recorded as well, so only the permission lines are kept; comparing the whole
    // list also catches a question asked twice.
    std::vector<std::string> asked;
    for (const std::string& line : Recorded())
        if (line.find("requestPermissions") != std::string::npos) asked.push_back(line);
    std::vector<std::string> expected;
    if (c.asks)
        expected.push_back("[ui] LacquerlyActivity#1.requestPermissions(android.permission.WRITE_EXTERNAL_STORAGE; 1)");
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(folder, c.found ? (root / "Pictures").string() + "/" : std::string());
    // The record was emptied by the loop above, so this one sees the lines of the second call
    // alone. A refused permission is not tried a second time here.
    if (c.asks && c.found) {
        EXPECT_EQ(lacquerly::Share::ReturnGalleryFolder(), folder);
        for (const std::string& line : Recorded())
            EXPECT_EQ(line.find("requestPermissions"), std::string::npos) << "asked again once granted: " << line;
    }
}

// Versions 22 and 30 lie just outside the range that asks, 23 and 29 are its two ends, and 26 with
// the permission held shows that the version alone does not bring up the question.
INSTANTIATE_TEST_SUITE_P(ByAndroidVersion, GalleryPermission,
                         ::testing::Values(PermissionCase{"Android5", 22, false, nullptr, false, true},
                                           PermissionCase{"Android6Allowed", 23, false, "allow", true, true},
                                           PermissionCase{"Android10Refused", 29, false, "deny", true, false},
                                           PermissionCase{"Android8AlreadyGranted", 26, true, nullptr, false, true},
                                           PermissionCase{"Android11", 30, false, nullptr, false, true},
                                           PermissionCase{"Android14", 34, false, nullptr, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GalleryUtilityTest, RegistersTheNewPictureWithTheMediaStore) {
    // No file is made at this path: the test follows the name that is handed on, not the scan of a
    // real picture.
    const std::string picture = (root / "Pictures/LacquerlyArt/Nails_202347_953.png").string();
    lacquerly::Share::RefreshGalleryFolder(picture);
    jnitest::DrainUiThread();
    std::vector<std::string> lines = Recorded();
    ASSERT_FALSE(lines.empty());
    // Only the last line is compared, so the steps leading up to it may change freely. The scan is
    // given the application and not the activity, and the two nulls are the types and the
    // listener, which are left out.
    EXPECT_EQ(lines.back(), "[ui] MediaScannerConnection.scanFile(Application#1, [" + picture + "], null, null)");
}

TEST_F(GalleryUtilityTest, ARefreshBeforeItsContextIsLoggedNotScanned) {
    // The utility is made directly, without setContext, which the game's own path would have
    // called. The refresh also runs on the calling thread, so there is nothing to drain.
    JavaObjectPtr utility = bridge->CallStaticObject("com.lacquerly.game.GalleryUtility", "CreateInstance", {});
    bridge->CallVoid(utility, "RefreshGallery", {std::string("/x.png")});
    EXPECT_EQ(Recorded(), std::vector<std::string>{"[game] Log.w(Lacquerly: RefreshGallery before setContext; not "
                                                   "registered: /x.png)"});
}

}  // namespace
