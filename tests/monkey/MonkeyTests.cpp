// The monkey over the real game: seeded random taps, drags, holds and back presses started
// in every scene, and from the first scene until every scene has been seen. Any "ERROR:"
// line fails the case with its seed and the command that replays it; a crash or a
// sanitizer report ends the process after the seed has been printed (Monkey.h).
//
// LACQUERLY_MONKEY_SEED=N replays these cases with seed N instead of their own.
// The long run is the `monkey` tool (tools/monkey.cpp).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "monkey/Monkey.h"
#include "monkey/MonkeyTestSupport.h"

namespace monkey {
namespace {

// Each case's gestures: enough for a scene's buttons, pop-ups and ways out to be hit many
// times over, and small enough for the sanitizer build on two cores.
constexpr long kStepsPerScene = 80;
// Every frame runs; every kRenderEvery-th is drawn as well (drawing costs most of a frame in
// the sanitizer build, and nothing the game decides depends on it).
constexpr int kRenderEvery = 8;
// From the first scene every scene is reached in well under this (94 gestures with the seed
// below, 92 to 430 with others); the case stops as soon as all have been seen.
constexpr long kStepsToSeeEveryScene = 900;

const std::vector<std::string> kGameScenes = {"Startup",      "Splash",         "MainScene",
                                              "GameplayHand", "GameplayFinger", "FinalScene"};

std::uint32_t SeedOr(std::uint32_t own) {
    const char* given = std::getenv("LACQUERLY_MONKEY_SEED");
    return given && *given ? static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10)) : own;
}

struct StartCase {
    const char* scene;
    std::uint32_t seed;
};

class MonkeyInEveryScene : public MonkeyTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MonkeyInEveryScene, PlaysWithoutAnErrorLine) {
    Options options;
    options.seed = SeedOr(GetParam().seed);
    options.steps = kStepsPerScene;
    options.renderEvery = kRenderEvery;
    options.firstScene = GetParam().scene;
    Report report = Play(options);
    ASSERT_TRUE(report.ok()) << Explain(report, options);
    EXPECT_EQ(report.steps, kStepsPerScene);
    EXPECT_GT(report.gestures["button"] + report.gestures["navigate"], 0)
        << "no button was ever tapped: the monkey does not see the scene's buttons";
    EXPECT_TRUE(report.scenesVisited.count(GetParam().scene)) << "the run never showed its own start scene";
}

INSTANTIATE_TEST_SUITE_P(Starts, MonkeyInEveryScene,
                         // The first scene's start is FromTheFirstSceneItReachesEveryScene's.
                         ::testing::Values(StartCase{"MainScene", 22}, StartCase{"GameplayHand", 33},
                                           StartCase{"GameplayFinger", 44}, StartCase{"FinalScene", 55}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(MonkeyTest, FromTheFirstSceneItReachesEveryScene) {
    Options options;
    options.seed = SeedOr(2024);
    options.steps = kStepsToSeeEveryScene;
    options.renderEvery = kRenderEvery;
    options.until = [](const Report& r) {
        for (const std::string& scene : kGameScenes)
            if (!r.scenesVisited.count(scene)) return false;
        return true;
    };
    Report report = Play(options);
    RecordProperty("gestures", static_cast<int>(report.steps));
    ASSERT_TRUE(report.ok()) << Explain(report, options);
    for (const std::string& scene : kGameScenes)
        EXPECT_TRUE(report.scenesVisited.count(scene))
            << scene << " was not reached in " << report.steps << " gestures with seed " << options.seed
            << ": the ways on of that scene's predecessor are not tapped (NavigationButtons in Monkey.h)";
}

// The ways on name buttons of the scenes as they are built: a renamed button would leave a
// scene without steering, and the monkey would wander there.
TEST_F(MonkeyTest, EveryWayOnIsAButtonOfItsScene) {
    ASSERT_TRUE(platform::Engine::Init({.headless = true, .width = 540, .height = 960}));
    scenes::RegisterAll();
    for (const auto& [scene, ways] : NavigationButtons()) {
        platform::SceneManager::LoadNow(scene);
        platform::Engine::RunFrames(1);
        for (const std::string& way : ways) {
            int buttons = 0;
            for (auto& root : platform::SceneManager::GetActiveScene().roots())
                root->ForEachInSubtree([&](platform::GameObject& o) {
                    if (MatchesWay(o.path(), way) && o.GetComponent<platform::Button>()) ++buttons;
                });
            EXPECT_GT(buttons, 0) << scene << " has no button at " << way;
        }
    }
    platform::Engine::Shutdown();
    platform::SceneManager::ClearRegistry();
    lacquerly::GlobalVariables::ResetToLaunchState();
}

// The trace names every gesture, its point and the button it hit, and the scene it ran in;
// the game's state decides which buttons are tappable, so a run that diverged shows here.
TEST_F(MonkeyTest, TheSameSeedReplaysTheSameRun) {
    int run = 0;
    auto play = [&](std::uint32_t seed) {
        // Each run from an empty data folder: the first one saves settings the next would read.
        const std::filesystem::path data = folder_ / ("run" + std::to_string(run++));
        platform::Application::SetDataDirOverride(data.string());
        platform::SettingsStore::ResetForTests();
        std::vector<std::string> trace;
        Options options;
        options.seed = seed;
        options.steps = 30;
        options.renderEvery = 0;  // the game's state does not depend on drawing
        options.firstScene = "GameplayHand";
        options.onStep = [&trace](long, const std::string& line) { trace.push_back(line); };
        Report report = Play(options);
        EXPECT_TRUE(report.ok()) << report.failure;
        trace.push_back("frames " + std::to_string(report.frames));
        return trace;
    };
    const std::vector<std::string> first = play(7), again = play(7), other = play(8);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], again[i]) << "the runs part at step " << i;
    EXPECT_NE(first, other) << "another seed played the very same run: the seed is not used";
}

}  // namespace
}  // namespace monkey
