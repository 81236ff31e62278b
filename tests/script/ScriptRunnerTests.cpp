// Scripts played in this process against the probe scene: what passes, what fails and how
// the failure names its line, what a syntax error says, and when each command acts.
#include <filesystem>

#include "platform/FileSystem.h"
#include "platform/Texture2D.h"
#include "script/ScriptFixture.h"
#include "support/TempFolder.h"

namespace {

using platform::ScriptRunner;
using scripttest::Outcome;
using scripttest::pointerJournal;
using scripttest::ScriptTest;

// One script played from start to end. The code is what Play must return, 0 for a pass and 1 for a
// failed line. The name becomes part of the test's name, so it must be unique in its suite and
// hold letters, digits or underscores.
struct RunCase {
    const char* name;
    const char* script;
    int code;
    const char* failure;  // the start of the failure message; "" when the script passes
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as RunCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

// ScriptTest already brings the GoogleTest base class, so the parameter comes from
// WithParamInterface. TestWithParam would add that base a second time.
class ScriptRunTest : public ScriptTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ScriptRunTest, EndsWithTheExpectedCodeAndMessage) {
    const RunCase& c = GetParam();
    Outcome outcome = Play(c.script);
    EXPECT_EQ(outcome.code, c.code) << outcome.failure;
    // With a start position of 0, rfind can match nowhere but at the beginning, so this means
    // "starts with". An empty expected text matches whatever the failure says; for passing scripts
    // the check of the code above is the one that counts.
    EXPECT_EQ(outcome.failure.rfind(c.failure, 0), 0u) << "the failure was: " << outcome.failure;
    // A run must leave its result in the log as well as in the outcome, and the failure text there
    // is compared whole, not by its start.
    if (c.code == 0) EXPECT_TRUE(platform::Log::Contains("Script test.txt passed"));
    else EXPECT_TRUE(platform::Log::Contains("ERROR: " + outcome.failure)) << "a failure is logged as an error";
}

// Scripts give y from the top of a 1080x1920 reference view, while the probe logs it from the
// bottom: logged y = 1920 - y. So "tap 0 0" logs "0 1920", and a drag that ends at "100 100" logs
// "up 100 1820". The check after quit would fail if it were reached, which is how that case shows
// that quit ends the script with code 0.
INSTANTIATE_TEST_SUITE_P(
    Passing, ScriptRunTest,
    ::testing::Values(
        RunCase{"Empty", "# nothing to do\n\n", 0, ""},
        RunCase{"TopLeftIsTheTopOfTheScreen", "tap 0 0\nexpect-log down 0 1920\nexpect-log up 0 1920\n", 0, ""},
        RunCase{"BottomRight", "tap 1080 1920\nexpect-log down 1080 0\n", 0, ""},
        RunCase{"TapOnAButtonClicksIt", "tap 840 360\nexpect-log Ok clicked\n", 0, ""},
        RunCase{"ClickByPath", "click Canvas/Buttons/Ok\nexpect-log Ok clicked\n", 0, ""},
        RunCase{"BackKeyAndObjects",
                "expect-active Canvas/Panel\nback\nexpect-log Back pressed\nexpect-inactive Canvas/Panel\n", 0, ""},
        RunCase{"WaitLogSeesADelayedLine", "wait-log Ready 2\nexpect-log-contains ead\n", 0, ""},
        RunCase{"DragAlongAPathWithACorner",
                "drag 0 0 100 0 100 100 over 1\nexpect-log move 100 1920\nexpect-log up 100 1820\n", 0, ""},
        RunCase{"Scene", "scene Probe\n", 0, ""},
        RunCase{"WaitSceneOnAnUncoveredScene", "wait-scene Probe 0.1\nscene Probe\n", 0, ""},
        RunCase{"QuitEndsTheScriptHere", "quit\nexpect-log never written\n", 0, ""},
        RunCase{"CarriageReturnsAreNotPartOfTheText", "back\r\nexpect-log Back pressed\r\n", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Failing, ScriptRunTest,
    ::testing::Values(
        RunCase{"MissingLogLine", "wait 0.1\n# a comment\nexpect-log Nothing\n", 1,
                "test.txt:3: 'expect-log Nothing' failed: no log line equal to \"Nothing\""},
        RunCase{"PartOfALineIsNotTheLine", "tap 840 360\nexpect-log Ok\n", 1, "test.txt:2: 'expect-log Ok' failed"},
        RunCase{"MissingPart", "expect-log-contains zebra\n", 1, "test.txt:1: 'expect-log-contains zebra' failed"},
        RunCase{"ExpectActiveOnInactive", "expect-active Canvas/Buttons/Hidden\n", 1,
                "test.txt:1: 'expect-active Canvas/Buttons/Hidden' failed: \"Canvas/Buttons/Hidden\" is inactive"},
        RunCase{"ExpectInactiveOnActive", "expect-inactive Canvas/Panel\n", 1,
                "test.txt:1: 'expect-inactive Canvas/Panel' failed: \"Canvas/Panel\" is active"},
        RunCase{"ExpectInactiveOnATypo", "expect-inactive Canvas/Pnael\n", 1,
                "test.txt:1: 'expect-inactive Canvas/Pnael' failed: no object at \"Canvas/Pnael\""},
        RunCase{
            "ClickNotInteractable", "click Canvas/Buttons/Locked\n", 1,
            "test.txt:1: 'click Canvas/Buttons/Locked' failed: the Button of \"Canvas/Buttons/Locked\" is not interactable"},
        RunCase{"ClickInactive", "click Canvas/Buttons/Hidden\n", 1,
                "test.txt:1: 'click Canvas/Buttons/Hidden' failed: \"Canvas/Buttons/Hidden\" is inactive"},
        RunCase{"ClickWithoutButton", "click Canvas/Buttons/Plain\n", 1,
                "test.txt:1: 'click Canvas/Buttons/Plain' failed: \"Canvas/Buttons/Plain\" has no Button"},
        RunCase{"ClickNothing", "click Canvas/Nope\n", 1, "test.txt:1: 'click Canvas/Nope' failed: no object at"},
        RunCase{"TapBesideTheButton", "tap 700 360\nexpect-log Ok clicked\n", 1, "test.txt:2:"},
        RunCase{"WaitLogTimesOut", "wait-log Ready 0.5\n", 1,
                "test.txt:1: 'wait-log Ready 0.5' failed: no log line equal to \"Ready\" within 0.5 s"},
        RunCase{"WrongScene", "scene MainScene\n", 1,
                "test.txt:1: 'scene MainScene' failed: the active scene is \"Probe\""},
        RunCase{"WaitForAnotherScene", "wait-scene MainScene 0.2\n", 1,
                "test.txt:1: 'wait-scene MainScene 0.2' failed: the active scene is \"Probe\" after 0.2 s"},
        RunCase{"RunEndsFirst", "frames 2\nwait 100\n", 1,
                "test.txt:2: 'wait 100' failed: the run ended (frame 5000) before the script did"}),
    [](const auto& info) { return std::string(info.param.name); });

// A scene change's cover lasts as long as the new scene's pictures take to decode: input
// after it waits for the scene to be shown, and a cover that stays fails the line.
TEST_F(ScriptTest, AWaitForTheSceneEndsInTheFrameItsCoverGoes) {
    // Covered before Play, so the wait finds the right scene active from its first frame and has
    // just the cover to wait for.
    platform::SceneManager::SetSceneCovered(true);
    // Thirty empty entries put the callable below in place 31. Entries are played one a frame from
    // frame 1, so the cover goes in frame 31.
    for (int i = 0; i < 30; ++i) input.emplace_back();
    input.emplace_back([] {
        platform::SceneManager::SetSceneCovered(false);
        platform::Log::Info("Uncovered");
    });
    // The log check follows the wait in the same frame, so it passes only if the input of a frame
    // is played before the script's step. No timeout is given, so the default applies and must be
    // longer than these 31 frames.
    Outcome outcome = Play("wait-scene Probe\nexpect-log Uncovered\n");
    EXPECT_EQ(outcome.code, 0) << outcome.failure;
    EXPECT_EQ(outcome.lastFrame, 31) << "the wait did not end in the frame the cover went";
}

TEST_F(ScriptTest, ACoverThatStaysFailsTheWaitForTheScene) {
    // Nothing in this test lifts the cover, so the timeout is the sole way out of the wait. The
    // message differs from the one for a wrong scene, which names the scene that is active
    // instead.
    platform::SceneManager::SetSceneCovered(true);
    Outcome outcome = Play("wait-scene Probe 0.25\n");
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.failure, "test.txt:1: 'wait-scene Probe 0.25' failed: \"Probe\" was still covered after 0.25 s");
}

TEST_F(ScriptTest, AFailedCheckStopsTheRunInThatFrame) {
    // The wait starts at time 0 in frame 1 and is over 30 frames later, in frame 31. The failing
    // check takes no frame of its own. Had the script gone on, "wait 10" would have added some 600
    // frames.
    Outcome outcome = Play("wait 0.5\nexpect-log Nothing\nwait 10\n");
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.lastFrame, 31) << "the check ran after half a second and nothing ran after it";
}

// The engine calls the runner in two of its frame steps; a runner that goes away must leave
// them, or the next frame would play a script that no longer exists.
TEST_F(ScriptTest, ARunnerThatGoesAwayPlaysNoMore) {
    // This test steps the engine by hand instead of calling Play, so it has to load the scene
    // itself.
    platform::SceneManager::LoadNow("Probe");
    {
        ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.LoadText("frames 1\ntap 840 360\n", "test.txt", &error)) << error;
        runner.Attach();
        // This frame is used up by "frames 1", which leaves the tap due in the very next frame,
        // when the runner has already been destroyed by the end of the block.
        platform::Engine::RunFrames(1);
    }
    // Five frames are more than enough for a press and its release, so an empty journal means that
    // the tap was dropped and not just late.
    platform::Engine::RunFrames(5);
    EXPECT_TRUE(pointerJournal.empty()) << "the tap of a runner already gone was played";
    EXPECT_FALSE(platform::Log::Contains("Ok clicked"));
}

// A test's or a tool's input source and a script play in the same frames, the source first.
TEST_F(ScriptTest, AnInputSourcePlaysBesideTheScript) {
    std::vector<std::string> order;
    // The source captures the local list by reference, so it must be taken out of the engine
    // before the test returns.
    platform::Engine::SetInputSource([&] {
        // Frame 2 is the frame in which the script presses, so the source and the script both act
        // in it. It comes once in the run, hence the single entry expected below.
        if (platform::Time::frameCount() == 2) order.push_back("source");
    });
    Outcome outcome = Play("frames 1\ntap 840 360\nexpect-log Ok clicked\n");
    platform::Engine::SetInputSource({});
    EXPECT_EQ(outcome.code, 0) << outcome.failure;
    EXPECT_EQ(order, std::vector<std::string>{"source"}) << "the input source did not run while the script played";
    // The same frames as without a source: "frames 1" uses frame 1, the press is in frame 2 and
    // the release in frame 3.
    EXPECT_EQ(pointerJournal, (std::vector<std::string>{"down@2", "up@3"}));
}

// ---------------------------------------------------------------------------------------
// Timing

struct TimingCase {
    const char* name;
    const char* script;
    std::vector<std::string> pointer;  // what the probe saw, with frames
    long lastFrame;                    // the frame in which the script ended
};
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

// Kept apart from ScriptRunTest because its cases compare frame numbers, where the others compare
// messages.
class ScriptTimingTest : public ScriptTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ScriptTimingTest, CommandsActInTheDocumentedFrames) {
    const TimingCase& c = GetParam();
    Outcome outcome = Play(c.script);
    // Stops here on a failure, since the journal and last frame of a script that broke off would
    // only add misleading messages.
    ASSERT_EQ(outcome.code, 0) << outcome.failure;
    // The whole list is compared, so an extra, missing or late event fails the case, not just a
    // wrong order.
    EXPECT_EQ(pointerJournal, c.pointer);
    EXPECT_EQ(outcome.lastFrame, c.lastFrame);
}

// At 60 frames a second 0.5 s is 30 frames, so a wait begun in frame 1 ends in frame 31 and the
// press after it is seen there. A press uses up its frame, which puts the end of the script in
// frame 32. The drag of 0.05 s has 3 frames of movement: down in 1, moves in 2, 3 and 4, release
// in 5, end in 6. Checks use no frame, so a press behind two of them still lands in frame 1.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptTimingTest,
    ::testing::Values(
        // The script starts in frame 1, at time 0.
        TimingCase{"WaitEndsOnTheFrameOfItsTime", "wait 0.5\npress 0 0\n", {"down@31"}, 32},
        TimingCase{"FramesCountsFrames", "frames 3\npress 0 0\n", {"down@4"}, 5},
        TimingCase{"TapThenTheNextCommandAFrameAfterTheRelease", "tap 5 5\npress 0 0\n", {"down@1", "up@2", "down@3"}, 4},
        TimingCase{"Hold", "hold 5 5 0.5\n", {"down@1", "up@31"}, 32},
        TimingCase{"PressMoveRelease", "press 5 5\nmove 6 6\nrelease 6 6\n", {"down@1", "move@2", "up@3"}, 4},
        TimingCase{"DragMovesEveryFrameAndReleasesAFrameAfterArriving",
                   "drag 0 0 60 0 over 0.05\n",
                   {"down@1", "move@2", "move@3", "move@4", "up@5"},
                   6},
        TimingCase{"ChecksTakeNoTime", "expect-active Canvas/Panel\nscene Probe\npress 0 0\n", {"down@1"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptTest, ADragCoversItsPathAtAnEvenSpeed) {
    Outcome outcome = Play("drag 0 0 100 0 100 100 over 1\n");
    ASSERT_EQ(outcome.code, 0) << outcome.failure;
    // 60 frames over a path 200 long: each frame moves 200/60; half-way is the corner.
    EXPECT_TRUE(platform::Log::Contains("move 50 1920"));
    // Thirty moves of 200/60 make 100, exactly the first leg, so the corner itself is one of the
    // logged positions.
    EXPECT_TRUE(platform::Log::Contains("move 100 1920"));
    // After 45 moves the pointer is 150 along the path, 50 of it down the second leg, which the
    // log gives as 1920 - 50 = 1870. Speed shared out per leg or per point would miss these
    // quarter marks on a path with uneven legs.
    EXPECT_TRUE(platform::Log::Contains("move 100 1870"));
    EXPECT_TRUE(platform::Log::Contains("up 100 1820"));
}

TEST_F(ScriptTest, ALogCheckLooksAtLinesSinceTheScriptStartedOnly) {
    // The script taps nothing, so this earlier line is the one thing that could wrongly satisfy
    // the check.
    platform::Log::Info("Ok clicked");  // before the script
    Outcome outcome = Play("expect-log Ok clicked\n");
    EXPECT_EQ(outcome.code, 1);
}

// Writes many lines every frame, as painting does.
class Chatter : public platform::Component {
public:
    void Update() override {
        // At 500 lines a frame, the half second that the script below waits brings about 15000
        // lines, enough to push older ones out of the log's ring.
        for (int i = 0; i < 500; ++i) platform::Log::Info("chatter " + std::to_string(i));
    }
};

TEST_F(ScriptTest, ALogCheckSeesALineThatTheLogsRingHasSinceDropped) {
    // Registered again under the name that Play loads, so the usual probe scene comes with the
    // chatter added.
    platform::SceneManager::Register("Probe", [](platform::Scene& scene) {
        scripttest::BuildProbeScene(scene);
        platform::GameObject::Create("Chatter")->AddComponent<Chatter>();
    });
    // "ck press" is a piece of "Back pressed", so both the whole-line check and the part check
    // have to find the dropped line.
    Outcome outcome = Play("back\nwait 0.5\nexpect-log Back pressed\nexpect-log-contains ck press\n");
    // Guards the test's own premise. If the log still held the line, a pass would not show that
    // the runner keeps what it needs apart from the ring.
    ASSERT_FALSE(platform::Log::Contains("Back pressed")) << "the log should have dropped the line by now";
    EXPECT_EQ(outcome.code, 0) << outcome.failure;
}

// ---------------------------------------------------------------------------------------
// Other output sizes: reference pixels are scaled to the view.

class ScaledScriptTest : public ScriptTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    platform::EngineOptions Options() const override {
        platform::EngineOptions options = ScriptTest::Options();
        options.width = GetParam().first;
        options.height = GetParam().second;
        return options;
    }
};

TEST_P(ScaledScriptTest, ATapStillLandsOnTheButton) {
    // The button is checked through its click and not by position, because where it lies in view
    // pixels depends on the size. For the second tap, 540 960 is the middle of the 1080x1920
    // reference view.
    Outcome outcome = Play("tap 840 360\nexpect-log Ok clicked\ntap 540 960\n");
    EXPECT_EQ(outcome.code, 0) << outcome.failure;
    // The size is read from the running engine, so the expected centre follows the view really in
    // use. At 540x960 the expected line is "down 270 480".
    const float w = static_cast<float>(platform::Screen::width()), h = static_cast<float>(platform::Screen::height());
    EXPECT_TRUE(
        platform::Log::Contains("down " + std::to_string(std::lround(w / 2)) + " " + std::to_string(std::lround(h / 2))))
        << "the centre of the reference view is the centre of the view";
}

// The reference size, half of it, and two views with other proportions, a square and one slightly
// wider. The last two are where scaling width and height by mistaken factors would show.
INSTANTIATE_TEST_SUITE_P(Sizes, ScaledScriptTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{540, 960}, std::pair{1000, 1000},
                                           std::pair{1200, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// ---------------------------------------------------------------------------------------
// Screenshots

class ScreenshotTest : public ScriptTest {
protected:
    platform::EngineOptions Options() const override {
        platform::EngineOptions options = ScriptTest::Options();
        options.width = 540;
        options.height = 960;
        return options;
    }
    void SetUp() override {
        ScriptTest::SetUp();
        // The current directory belongs to the whole process, so it is remembered here and put
        // back in TearDown; otherwise later tests would resolve their relative paths in this
        // folder.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        // Done before the members are destroyed, which happens after TearDown, so the temporary
        // folder is no longer the current directory when scratch ends.
        std::filesystem::current_path(previous);
        ScriptTest::TearDown();
    }
    testsupport::TempFolder scratch{"script"};
    // Initialised from scratch, so it must stay declared after it: members are built in the order
    // of their declaration.
    const std::filesystem::path folder{scratch.path()};
    std::filesystem::path previous;
};

TEST_F(ScreenshotTest, ARelativeFileGoesToTheCurrentDirectoryAndShowsTheFrame) {
    Outcome outcome = Play("screenshot shot.png\n");
    ASSERT_EQ(outcome.code, 0) << outcome.failure;
    auto bytes = platform::FileSystem::ReadFile((folder / "shot.png").string());
    // An assertion that stops the test, because the next line dereferences the bytes.
    ASSERT_TRUE(bytes) << "no shot.png in the current directory";
    auto shot = platform::Texture2D::DecodePNG(*bytes);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 540);
    EXPECT_EQ(shot->height(), 960);
    // The swatch covers reference pixels (0, 0)-(200, 200): half that here, at the top left.
    platform::Color32 swatch = shot->GetPixel(50, 960 - 1 - 50);
    // GetPixel counts rows from the bottom, so 50 pixels below the top is row 960 - 1 - 50 = 909.
    // The swatch takes up 100x100 pixels at this size, which makes (50, 50) its middle, well away
    // from blended edges.
    EXPECT_EQ(swatch.r, 255);
    EXPECT_EQ(swatch.g, 0);
    // The same row, but x = 300 is far beyond the swatch's right edge at 100. This rules out a
    // picture that is red all over.
    platform::Color32 outside = shot->GetPixel(300, 960 - 1 - 50);
    EXPECT_NE(outside.g, 0) << "only the swatch is red";
}

TEST_F(ScreenshotTest, SkippedScreenshotsKeepTheirFrameAndWriteNothing) {
    const std::string script = "screenshot shot.png\nframes 1\nscreenshot other.png\n";
    Outcome taken = Play(script);
    ASSERT_EQ(taken.code, 0) << taken.failure;
    // Shows that the script does write its file when nothing is skipped; without this the missing
    // files further down would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(folder / "shot.png"));
    // Both files are removed so that one found after the second run can only have been written by
    // that run.
    std::filesystem::remove(folder / "shot.png");
    std::filesystem::remove(folder / "other.png");

    // A new run of the game, its frames counted from the start again.
    StopEngine();
    // lastFrame is a frame number, so the two runs can be compared only if both count from a fresh
    // engine.
    StartEngine();
    // Play hands its runner to this callable, the place to set options that the script itself
    // can't express.
    Outcome skipped = Play(script, [](platform::ScriptRunner& runner) { runner.SkipScreenshots(true); });
    ASSERT_EQ(skipped.code, 0) << skipped.failure;
    // Scripts are timed in frames, so skipping must not move the commands that come after a
    // screenshot.
    EXPECT_EQ(skipped.lastFrame, taken.lastFrame) << "a skipped screenshot must last the frame a taken one does";
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "other.png"));
}

TEST_F(ScreenshotTest, AFileThatCannotBeWrittenFailsTheLine) {
    Outcome outcome = Play("frames 1\nscreenshot no-such-folder/shot.png\n");
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.failure,
              "test.txt:2: 'screenshot no-such-folder/shot.png' failed: cannot write the screenshot "
              "\"no-such-folder/shot.png\"");
}

// ---------------------------------------------------------------------------------------
// Syntax

struct SyntaxCase {
    const char* name;
    const char* script;
    const char* error;  // the start of the error
};
void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << c.name; }

// Needs no engine or scene, since LoadText parses without playing anything, so it does not build
// on ScriptTest.
class ScriptSyntaxTest : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(ScriptSyntaxTest, AnErrorNamesTheLine) {
    ScriptRunner runner;
    std::string error;
    EXPECT_FALSE(runner.LoadText(GetParam().script, "bad.txt", &error));
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
    // All or nothing: in the first case "wait 1" is valid and stands before the bad line, yet it
    // must not be kept either.
    EXPECT_TRUE(runner.commands().empty()) << "a script with an error plays nothing";
}

// Command names are matched with their case. Numbers must fill the form exactly: a drag needs at
// least two points and an even count, so "1 2 3 4 5 over 1" is refused. Behind a closing quote
// nothing may follow but a timeout, and that just for commands that take one, so "expect-log \"a\"
// b" is an error while the same words without quotes would be text.
INSTANTIATE_TEST_SUITE_P(
    Errors, ScriptSyntaxTest,
    ::testing::Values(SyntaxCase{"UnknownCommand", "wait 1\ntapp 1 2\n", "bad.txt:2: unknown command 'tapp'"},
                      SyntaxCase{"LineNumbersCountCommentsAndBlanks", "# c\n\n  # indented\nwait -1\n",
                                 "bad.txt:4: expected 'wait SECONDS', got 'wait -1'"},
                      SyntaxCase{"WaitWithoutTime", "wait\n", "bad.txt:1: expected 'wait SECONDS'"},
                      SyntaxCase{"WaitWithAWord", "wait soon\n", "bad.txt:1: expected 'wait SECONDS'"},
                      SyntaxCase{"FramesNotWhole", "frames 1.5\n", "bad.txt:1: expected 'frames N'"},
                      SyntaxCase{"TapOneNumber", "tap 10\n", "bad.txt:1: expected 'tap X Y', got 'tap 10'"},
                      SyntaxCase{"TapThreeNumbers", "tap 1 2 3\n", "bad.txt:1: expected 'tap X Y'"},
                      SyntaxCase{"TapNotNumbers", "tap a b\n", "bad.txt:1: expected 'tap X Y'"},
                      SyntaxCase{"HoldWithoutTime", "hold 1 2\n", "bad.txt:1: expected 'hold X Y SECONDS'"},
                      SyntaxCase{"DragWithoutOver", "drag 1 2 3 4 5\n", "bad.txt:1: expected 'drag X1 Y1 X2 Y2"},
                      SyntaxCase{"DragOnePoint", "drag 1 2 over 1\n", "bad.txt:1: expected 'drag X1 Y1 X2 Y2"},
                      SyntaxCase{"DragOddNumbers", "drag 1 2 3 4 5 over 1\n", "bad.txt:1: expected 'drag X1 Y1 X2 Y2"},
                      SyntaxCase{"BackWithAnArgument", "back now\n", "bad.txt:1: expected 'back'"},
                      SyntaxCase{"ClickWithoutPath", "click\n", "bad.txt:1: expected 'click PATH'"},
                      SyntaxCase{"UnclosedQuote", "expect-log \"half\n", "bad.txt:1: the quoted text has no closing quote"},
                      SyntaxCase{"WordsAfterAQuote", "expect-log \"a\" b\n", "bad.txt:1: expected 'expect-log TEXT'"},
                      SyntaxCase{"BadTimeout", "wait-log \"x\" soon\n", "bad.txt:1: expected 'wait-log TEXT [TIMEOUT]'"},
                      SyntaxCase{"QuitWithAnArgument", "quit 3\n", "bad.txt:1: expected 'quit'"},
                      SyntaxCase{"UpperCase", "Wait 1\n", "bad.txt:1: unknown command 'Wait'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptLoad, AMissingFileIsAnError) {
    ScriptRunner runner;
    std::string error;
    EXPECT_FALSE(runner.Load("no/such/script.txt", &error));
    // The full message is compared, and it has no line number because no line was read.
    EXPECT_EQ(error, "cannot read the script no/such/script.txt");
}

// A single script line with the text and the time that parsing must give it. The seconds stay 0
// for commands that take no time.
struct TextCase {
    const char* line;
    std::string text;
    double seconds;
};

TEST(ScriptLoad, TextsAndTimeouts) {
    const TextCase cases[] = {
        {"expect-log   Back pressed  ", "Back pressed", 0},
        {"expect-log \"  padded \"", "  padded ", 0},
        {"expect-log \"say \\\"hi\\\" \\\\ bye\"", "say \"hi\" \\ bye", 0},
        {"expect-log Case No::#1", "Case No::#1", 0},
        {"click Canvas/Pop Up/OK", "Canvas/Pop Up/OK", 0},
        {"wait-log Ready", "Ready", ScriptRunner::kDefaultWaitLogTimeout},
        {"wait-log Level 3", "Level", 3},
        {"wait-log \"Level 3\"", "Level 3", ScriptRunner::kDefaultWaitLogTimeout},
        {"wait-log \"Level 3\" 2.5", "Level 3", 2.5},
        // A negative last word is no timeout: it stays in the text, the timeout its default.
        {"wait-log Level -3", "Level -3", ScriptRunner::kDefaultWaitLogTimeout},
        {"wait-scene GameplayHand", "GameplayHand", ScriptRunner::kDefaultWaitLogTimeout},
        {"wait-scene GameplayHand 4", "GameplayHand", 4},
    };
    for (const TextCase& c : cases) {
        ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.LoadText(c.line, "t.txt", &error)) << c.line << ": " << error;
        // Also protects the reads of element 0 below.
        ASSERT_EQ(runner.commands().size(), 1u);
        EXPECT_EQ(runner.commands()[0].text, c.text) << c.line;
        EXPECT_DOUBLE_EQ(runner.commands()[0].seconds, c.seconds) << c.line;
    }
}

}  // namespace
