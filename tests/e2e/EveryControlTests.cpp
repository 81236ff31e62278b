// Every control of every scene, pressed by scripts as a player presses them, while a watch
// (ButtonWatch.h) sees each press: every button of the four scenes with buttons is pressed
// at least once (except the few no player can reach, listed below with the reason), each
// with its sound and its pressed look, each where a player could touch it; every back-key
// row and every pop-up is answered; the log shows no error and no warning beyond the few
// that the desktop build writes by design (listed below).
//
// Launches of the game, in one process (the store is saved and read back between them, as
// between two runs):
// - scripts/every_control.txt: a first launch, from the start-up scene through the main
//   menu, the hand, the nail editor five times and the showcase twice;
// - the rate prompt of a sixth launch, answered each way it can be;
// - the two buttons that leave the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "design/GlobalVariables.h"
#include "e2e/ButtonWatch.h"
#include "e2e/E2eSupport.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Gallery.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ScriptRunner.h"
#include "platform/SettingsStore.h"
#include "platform/sdk/Sdk.h"
#include "shell/Rate.h"
#include "shell/SoundManager.h"

namespace e2e {
namespace {

// Buttons a scene builds that no player can press there.
const std::vector<std::string> kUnreachable = {
    // The shell gives every scene its message, dialog and selection pop-ups; these scenes
    // open some of them never: the main menu has no catalogue, no question and no message;
    "MainScene: Canvas/PopUps/SelectionPopUp/",
    "MainScene: Canvas/PopUps/PopUpDialog/",
    "MainScene: Canvas/PopUps/PopUpMessage/",
    // the hand and the nail editor tell the player nothing in a message;
    "GameplayHand: Canvas/PopUps/PopUpMessage/",
    "GameplayFinger: Canvas/PopUps/PopUpMessage/",
    // the showcase has no catalogue and asks nothing but its own save question.
    "FinalScene: Canvas/PopUps/SelectionPopUp/",
    "FinalScene: Canvas/PopUps/PopUpDialog/",
    // The nail editor's largest groups (stickers, decals) have 14 items: item 14 stays hidden.
    "GameplayFinger: Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item14",
    // Sharing exists on Android only; the desktop showcase leaves its button off.
    "FinalScene: Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonShare",
};

// Pressable, but not a button to the eye: the hand itself takes a tap that ends ring
// selection and puts a tattoo down, without a click or a tint over the whole hand.
const std::vector<std::string> kQuiet = {"GameplayHand: Canvas/Hand/HandImage"};

// Warnings the desktop build writes by design, with the reason they signal no fault.
struct AcceptedWarning {
    const char* start;
    const char* why;
};
const AcceptedWarning kAcceptedWarnings[] = {
    {"WARNING: MainMenuButtons: no ", "the desktop services file sets no privacy, rate-us or more-games link"},
    {"WARNING: Rate: no store link is set", "nor a store link for the rate prompt's stars"},
};

class EveryControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::Application::SetDataDirOverride(temp / "data");
        platform::Gallery::SetFolderOverride(temp / "gallery");
        // A link pressed here must never reach this machine's browser.
        platform::Application::SetOpenUrlHandler([](std::string) {});
        platform::SettingsStore::ResetForTests();
        // The shipped services file sets no store link; the rate-us panel needs one to be
        // followed (and then give way to the leave panel), as a release build has.
        platform::ServicesConfig config = platform::ServicesConfig::Load();
        config.rateUsAndroid = "market://details?id=lacquerly.example";
        platform::Sdk::SetConfig(config);
    }
    void TearDown() override {
        if (platform::Engine::initialized()) platform::Engine::Shutdown();
        platform::SceneManager::ClearRegistry();
        platform::SettingsStore::ResetForTests();
        platform::Application::ResetQuitRequest();
        platform::Application::SetOpenUrlHandler({});
        platform::Sdk::Reset();
        platform::Gallery::SetFolderOverride(std::nullopt);
        platform::Application::SetDataDirOverride("");
        ResetRunState();
        platform::Log::SetEcho(true);
    }

    static void ResetRunState() {
        lacquerly::GlobalVariables::ResetToLaunchState();
        lacquerly::SoundManager::ResetForNewRun();
        lacquerly::Rate::appStartedNumber = 0;
        lacquerly::Rate::alreadyRated = 0;
    }

    struct Launch {
        int code = -1;
        std::string failure;
        bool quit = false;  // the game asked to quit
    };

    // One launch of the game from the start-up scene, playing `text`; the settings store
    // is as the previous launch saved it, plus `settings`.
    Launch Play(const std::string& text, const std::string& name,
                const std::vector<std::pair<std::string, int>>& settings = {}) {
        ResetRunState();
        platform::Application::ResetQuitRequest();
        platform::Log::ClearCapture();
        Launch launch;
        if (!platform::Engine::Init({.headless = true, .maxFrames = 60 * 600})) {
            ADD_FAILURE() << "the engine does not start";
            return launch;
        }
        platform::Input::Reset();
        platform::Random::InitState(11);
        for (const auto& [key, value] : settings) platform::SettingsStore::SetInt(key, value);
        platform::SceneManager::ClearRegistry();
        watch.RegisterScenes();

        platform::ScriptRunner script;
        std::string error;
        if (!script.LoadText(text, name, &error)) {
            ADD_FAILURE() << error;
            platform::Engine::Shutdown();
            return launch;
        }
        script.Attach();
        platform::SceneManager::LoadNow(platform::SceneManager::SceneNameAt(0));
        launch.code = platform::Engine::Run();
        if (launch.code == 0) launch.code = script.Finish();
        launch.failure = script.failure();
        launch.quit = platform::Application::quitRequested();
        for (const std::string& line : platform::Log::Lines()) log.push_back(name + ": " + line);
        platform::Engine::Shutdown();
        platform::SettingsStore::ResetForTests();  // the next launch reads the store back from its file
        platform::SceneManager::ClearRegistry();
        return launch;
    }

    static std::string ReadScript(const std::string& file) {
        const auto bytes = platform::FileSystem::ReadFile(Script(file).string());
        EXPECT_TRUE(bytes) << "no script " << Script(file);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }

    testsupport::TempFolder temp{"e2e-controls"};
    ButtonWatch watch;
    std::vector<std::string> log;  // every launch's log, each line led by its launch
};

// The rate prompt of a sixth launch (the splash counts the start), and what follows its answer.
std::string RateLaunch(const std::string& answer, const std::string& then = {}) {
    return "scene Startup\n"
           "wait-log ShowPopUpMenu::PopUpRate 20\n"
           "wait 0.45\n" +
           answer +
           "\n"
           "wait 2\n"
           "expect-inactive Canvas/PopUps/PopUpRate\n" +
           then;
}
const std::string kRateBody = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/";
const std::vector<std::pair<std::string, int>> kSixthLaunch = {
    {"privacy", 1}, {"appStartedNumber", 5}, {"alreadyRated", 0}};

TEST_F(EveryControlTest, EveryButtonOfEverySceneAnswersAPlayer) {
    // --- A first launch through every scene
    {
        const Launch first = Play(ReadScript("every_control.txt"), "every_control.txt");
        ASSERT_EQ(first.code, 0) << first.failure;
    }

    // --- The rate prompt, answered with each star, no thanks, its close button and the back key
    for (int star = 1; star <= lacquerly::Rate::kStars; ++star) {
        const std::string name = "rate_star" + std::to_string(star) + ".txt";
        const Launch rated =
            Play(RateLaunch("click " + kRateBody + "ContentHolder/StarsHolder/StarBG" + std::to_string(star)), name,
                 kSixthLaunch);
        EXPECT_EQ(rated.code, 0) << rated.failure;
        EXPECT_EQ(platform::SettingsStore::GetInt(lacquerly::Rate::kAlreadyRatedKey), 1)
            << name << ": the answer is kept";
    }
    {
        const Launch declined =
            Play(RateLaunch("click " + kRateBody + "ButtonNoThanks"), "rate_no_thanks.txt", kSixthLaunch);
        EXPECT_EQ(declined.code, 0) << declined.failure;
        EXPECT_EQ(platform::SettingsStore::GetInt(lacquerly::Rate::kAlreadyRatedKey), 1);
    }

    // --- Leaving the game: the rate prompt put off with its close button, then the leave
    // panel's yes; the prompt put off with the back key, then the rate-us panel's leave button.
    // A button that quits ends the run in the middle of its script line: that line is the
    // script's last, and the run ending there is the expected outcome.
    const std::vector<std::pair<std::string, std::string>> leaving = {
        {"leave_by_exit_panel.txt", RateLaunch("click " + kRateBody + "ButtonExit",
                                               "back\nwait 0.45\nexpect-active Canvas/PopUps/PanelExit\n"
                                               "click Canvas/PopUps/PanelExit/AnimationHolder/Body/ButtonYes\n")},
        {"leave_by_rate_us_panel.txt", RateLaunch("back",
                                                  "back\nwait 0.45\nexpect-active Canvas/PopUps/PanelRateUs\n"
                                                  "click Canvas/PopUps/PanelRateUs/AnimationHolder/Body/ButtonLeave\n")},
    };
    for (const auto& [name, text] : leaving) {
        const int rateUs = name == "leave_by_exit_panel.txt" ? 1 : 0;  // the link followed: the leave panel
        auto settings = kSixthLaunch;
        settings.emplace_back("rateus", rateUs);
        const Launch left = Play(text, name, settings);
        EXPECT_TRUE(left.quit) << name << ": the game quits";
        const int lastLine = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        EXPECT_NE(left.failure.find(name + ":" + std::to_string(lastLine) + ": "), std::string::npos) << left.failure;
        EXPECT_NE(left.failure.find("before the script did"), std::string::npos) << left.failure;
        EXPECT_EQ(platform::SettingsStore::GetInt(lacquerly::Rate::kAlreadyRatedKey), 0)
            << name << ": putting the prompt off is no answer";
    }

    // --- What the watch saw
    std::string text;
    for (const std::string& key : watch.Unpressed(kUnreachable)) text += "\n  " + key;
    EXPECT_TRUE(text.empty()) << "buttons never pressed:" << text;
    text.clear();
    for (const std::string& problem : watch.Problems(kQuiet)) text += "\n  " + problem;
    EXPECT_TRUE(text.empty()) << "buttons a player would find unfinished:" << text;
    for (const std::string& exempt : kUnreachable) {
        bool found = false;
        for (const std::string& key : watch.known()) found = found || key.rfind(exempt, 0) == 0;
        EXPECT_TRUE(found) << "the exemption \"" << exempt << "\" names no button: remove it";
    }

    text.clear();
    for (const std::string& line : log) {
        const std::size_t start = line.find(": ") + 2;
        const bool fault = line.compare(start, 7, "ERROR: ") == 0 || line.compare(start, 9, "WARNING: ") == 0;
        // The leaving launches end their scripts by design: that failure is checked above.
        const std::string launch = line.substr(0, start - 2);
        if (launch.starts_with("leave_") && line.compare(start, 7 + launch.size(), "ERROR: " + launch) == 0) continue;
        const bool accepted = std::any_of(
            std::begin(kAcceptedWarnings), std::end(kAcceptedWarnings),
            [&](const AcceptedWarning& w) { return line.compare(start, std::strlen(w.start), w.start) == 0; });
        if (fault && !accepted) text += "\n  " + line;
    }
    EXPECT_TRUE(text.empty()) << "errors and warnings in the log:" << text;
}

}  // namespace
}  // namespace e2e
