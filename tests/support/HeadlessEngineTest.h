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
    virtual engine::EngineOptions Options() const { return {.headless = true}; }

    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::ClearCapture();
        engine::Application::SetDataDirOverride(data.path());
        engine::SettingsStore::ResetForTests();
        engine::Application::ResetQuitRequest();
        engine::SceneManager::ClearRegistry();
        StartEngine();
    }
    void TearDown() override {
        StopEngine();
        engine::SceneManager::ClearRegistry();
        engine::Input::Reset();
        engine::Application::ResetQuitRequest();
        engine::Application::SetOpenUrlHandler({});
        engine::Application::SetDataDirOverride("");
        engine::Log::SetEcho(true);
    }

    // Starts the engine: at SetUp, and again after StopEngine as a new run of the game.
    void StartEngine() { StartEngine(Options()); }
    void StartEngine(const engine::EngineOptions& options) {
        ASSERT_TRUE(engine::Engine::Init(options)) << "the headless engine did not start";
        engine::Input::Reset();
        engine::EventSystem::Reset();
        input.clear();
        engine::Engine::SetInputSource([this] { PlayNextInput(); });
    }
    // The engine saves the settings store as it stops; the next start reads it from the file.
    void StopEngine() {
        if (engine::Engine::initialized()) engine::Engine::Shutdown();
        engine::SettingsStore::ResetForTests();
    }

    // --- Scenes
    // Registers a scene that the case builds and builds it at once, as the game's first scene
    // is; its components start in the next frame.
    static void LoadScene(const std::string& name, engine::SceneBuilder builder) {
        engine::SceneManager::Register(name, std::move(builder));
        engine::SceneManager::LoadNow(name);
    }
    static const std::string& ActiveScene() { return engine::SceneManager::GetActiveScene().name; }

    // --- Frames
    static void Frames(int n) { engine::Engine::RunFrames(n); }
    static void Seconds(double s) { engine::Engine::RunSeconds(s); }
    // One frame whose input step gives `event` (none: a frame without input).
    void Step(std::function<void()> event = {}) {
        input.push_back(std::move(event));
        engine::Engine::RunFrame();
    }

    // --- Input, one event per frame, in engine screen pixels (from the bottom-left)
    void PointerDown(glm::vec2 screen) { Step([screen] { engine::Input::PointerDown(screen); }); }
    void PointerMove(glm::vec2 screen) { Step([screen] { engine::Input::PointerMove(screen); }); }
    void PointerUp(glm::vec2 screen) { Step([screen] { engine::Input::PointerUp(screen); }); }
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
    void Back() { Step([] { engine::Input::Back(); }); }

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
