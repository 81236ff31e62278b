#pragma once
// The engine every suite's cases run on: started headless for one case, with a data folder
// of the case's own (ctest runs the cases of one program side by side, and settings, designs
// and undo snapshots must never meet), no scene registered, and input fed one event per
// frame as a player gives it. A suite picks its surface, step or frame limit in Options();
// what its own code keeps in statics it puts back in its own SetUp and TearDown.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "support/TempFolder.h"

namespace testsupport {

class HeadlessEngineTest : public ::testing::Test {
protected:
    // The engine of this suite's cases: headless, 1080 x 1920, 60 frames a second.
    virtual platform::EngineOptions Options() const { return {.headless = true}; }

    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::Log::ClearCapture();
        platform::Application::SetDataDirOverride(data.path());
        platform::SettingsStore::ResetForTests();
        platform::Application::ResetQuitRequest();
        platform::SceneManager::ClearRegistry();
        StartEngine();
    }
    void TearDown() override {
        StopEngine();
        platform::SceneManager::ClearRegistry();
        platform::Input::Reset();
        platform::Application::ResetQuitRequest();
        platform::Application::SetOpenUrlHandler({});
        platform::Application::SetDataDirOverride("");
        platform::Log::SetEcho(true);
    }

    // Starts the engine: at SetUp, and again after StopEngine as a new run of the game.
    void StartEngine() { StartEngine(Options()); }
    void StartEngine(const platform::EngineOptions& options) {
        ASSERT_TRUE(platform::Engine::Init(options)) << "the headless engine did not start";
        platform::Input::Reset();
        platform::EventSystem::Reset();
        input.clear();
        platform::Engine::SetInputSource([this] { PlayNextInput(); });
    }
    // The engine saves the settings store as it stops; the next start reads it from the file.
    void StopEngine() {
        if (platform::Engine::initialized()) platform::Engine::Shutdown();
        platform::SettingsStore::ResetForTests();
    }

    // --- Scenes
    // Registers a scene that the case builds and builds it at once, as the game's first scene
    // is; its components start in the next frame.
    static void LoadScene(const std::string& name, platform::SceneBuilder builder) {
        platform::SceneManager::Register(name, std::move(builder));
        platform::SceneManager::LoadNow(name);
    }
    static const std::string& ActiveScene() { return platform::SceneManager::GetActiveScene().name; }

    // --- Frames
    static void Frames(int n) { platform::Engine::RunFrames(n); }
    static void Seconds(double s) { platform::Engine::RunSeconds(s); }
    // One frame whose input step gives `event` (none: a frame without input).
    void Step(std::function<void()> event = {}) {
        input.push_back(std::move(event));
        platform::Engine::RunFrame();
    }

    // --- Input, one event per frame, in engine screen pixels (from the bottom-left)
    void PointerDown(glm::vec2 screen) {
        Step([screen] { platform::Input::PointerDown(screen); });
    }
    void PointerMove(glm::vec2 screen) {
        Step([screen] { platform::Input::PointerMove(screen); });
    }
    void PointerUp(glm::vec2 screen) {
        Step([screen] { platform::Input::PointerUp(screen); });
    }
    void Tap(glm::vec2 screen) {
        PointerDown(screen);
        PointerUp(screen);
    }
    // Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        PointerDown(from);
        for (int i = 1; i <= steps; ++i) PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
        PointerUp(to);
    }
    // The back key, in one frame.
    void Back() {
        Step([] { platform::Input::Back(); });
    }

    // Input for the coming frames, one entry per frame (an empty entry: a frame without).
    std::deque<std::function<void()>> input;
    TempFolder data{"data"};

private:
    void PlayNextInput() {
        if (input.empty()) return;
        auto next = std::move(input.front());
        input.pop_front();
        if (next) next();
    }
};

}  // namespace testsupport
