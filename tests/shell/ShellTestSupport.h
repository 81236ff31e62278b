#pragma once
// Fixtures for the shell's tests: a headless engine per case, with a data folder of its
// own (ctest runs the cases of one program in parallel processes that share one data
// folder), and "runs of the game" that keep the settings store between them.
#include "support/TempFolder.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <functional>
#include <cctype>
#include <filesystem>
#include <string>

#include "design/GlobalVariables.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "scenes/SceneList.h"
#include "shell/MenuManager.h"
#include "shell/Rate.h"
#include "shell/SoundManager.h"

namespace lacquerly::testing {

namespace fs = std::filesystem;

struct TempFolder : ::testsupport::TempFolder {
    TempFolder() : ::testsupport::TempFolder("shell") {}
};

// A graphic that draws nothing: the segments and pictures of fixture scenes.
class TestGraphic : public engine::Graphic {};

// A headless engine with no scenes registered; each case registers its own.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::ClearCapture();
        engine::Application::SetDataDirOverride(temp.path());
        engine::SettingsStore::ResetForTests();
        engine::Application::ResetQuitRequest();
        StartEngine();
    }
    void TearDown() override {
        StopEngine();
        engine::SceneManager::ClearRegistry();
        engine::SettingsStore::ResetForTests();
        engine::Application::ResetQuitRequest();
        engine::Application::SetOpenUrlHandler({});
        engine::Application::SetDataDirOverride("");
        engine::Log::SetEcho(true);
    }

    void StartEngine(double fixedStep = 1.0 / 60.0) {
        ASSERT_TRUE(engine::Engine::Init({.headless = true, .fixedStep = fixedStep}));
        engine::Input::Reset();
        input.clear();
        // Each frame's input step plays the next queued input, if any.
        engine::Engine::SetInputSource([this] {
            if (input.empty()) return;
            auto next = std::move(input.front());
            input.pop_front();
            if (next) next();
        });
    }
    // The engine saves the store when it shuts down; a restart reads it from the file again.
    void StopEngine() {
        if (engine::Engine::initialized()) engine::Engine::Shutdown();
        engine::SettingsStore::ResetForTests();
    }

    static void Frames(int n) { engine::Engine::RunFrames(n); }
    // The back key, in one frame.
    void Back() {
        input.push_back([] { engine::Input::Back(); });
        Frames(1);
    }
    // Input for the coming frames, one entry per frame (an empty entry: a frame without).
    std::deque<std::function<void()>> input;
    static void Seconds(double s) { engine::Engine::RunSeconds(s); }
    static const std::string& ActiveScene() { return engine::SceneManager::GetActiveScene().name; }

    TempFolder temp;
};

}  // namespace lacquerly::testing

// --- The real scenes ---------------------------------------------------------------------------

namespace lacquerly::testing {

// The game's own scenes (scenes::RegisterAll), with everything a run of the game starts
// from put back before each case. NewRun() is a restart: the settings store is saved and
// read back, everything else starts over.
class GameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetRunState();
        scenes::RegisterAll();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetRunState();
    }

    static void ResetRunState() {
        GlobalVariables::ResetToLaunchState();
        SoundManager::ResetForNewRun();
        Rate::appStartedNumber = 0;
        Rate::alreadyRated = 0;
    }
    void NewRun() {
        StopEngine();
        ResetRunState();
        StartEngine();
    }

    // The main menu as the splash leaves it: loaded and started.
    static void OpenMainMenu() {
        engine::SceneManager::LoadNow("MainScene");
        Frames(1);
    }
    static MenuManager& Menus() {
        MenuManager* menus = MenuManager::OfScene();
        EXPECT_NE(menus, nullptr) << "no MenuManager on \"Canvas\"";
        return *menus;
    }
    // An object by its path from a root of the running scene (or of the objects that
    // survive loads), switched on or not; fails the case when there is none.
    static engine::GameObject* At(const std::string& path) {
        const auto slash = path.find('/');
        const std::string root = path.substr(0, slash);
        for (engine::Scene* scene : {&engine::SceneManager::GetActiveScene(), &engine::SceneManager::PersistentScene()})
            for (auto& r : scene->roots())
                if (r->name == root) {
                    engine::GameObject* found = slash == std::string::npos ? r.get() : r->FindChild(path.substr(slash + 1));
                    if (found) return found;
                }
        ADD_FAILURE() << "no object at \"" << path << "\"";
        return nullptr;
    }
    static bool IsOn(const std::string& path) {
        engine::GameObject* o = At(path);
        return o && o->activeInHierarchy();
    }
};

}  // namespace lacquerly::testing
