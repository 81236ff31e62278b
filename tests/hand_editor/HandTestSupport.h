#pragma once
// Fixtures of the hand editor's tests: a headless engine on a 540 x 960 surface (half the
// reference size, so screen pixels and world units differ), the design back at its launch
// state, input fed one step per frame, and small pictures made of known pixels.
#include "support/TempFolder.h"
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "design/ContentDataAsset.h"
#include "design/GlobalVariables.h"
#include "hand_editor/HandSceneManager.h"
#include "hand_editor/Tattoo.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Texture2D.h"
#include "platform/Time.h"
#include "shell/SelectionDispatch.h"

namespace lacquerly::handtest {

constexpr int kSurfaceWidth = 540;
constexpr int kSurfaceHeight = 960;

// A picture of one colour, `name` for messages.
inline engine::SpritePtr Picture(const std::string& name, engine::Color32 colour = {255, 255, 255, 255},
                                 int width = 8, int height = 8) {
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, colour);
    texture->Apply();
    return engine::Sprite::Create(texture, name);
}

// A catalogue group of `count` pictures named "<name>0", "<name>1", ...
inline ContentDataAssetPtr Group(const std::string& name, int count) {
    auto group = std::make_shared<ContentDataAsset>();
    group->name = name;
    for (int i = 0; i < count; ++i) group->content.push_back(Picture(name + std::to_string(i)));
    return group;
}

inline std::string NameOf(const engine::SpritePtr& sprite) { return sprite ? sprite->name : "(none)"; }

inline glm::quat TurnZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)); }

// The turn about z of a rotation, in degrees within (-180, 180].
inline float AngleZ(glm::quat q) {
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(x.y, x.x));
}

struct TempFolder : ::testsupport::TempFolder {
    TempFolder() : ::testsupport::TempFolder("hand") {}
};

class HandTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetDataDirOverride(data.path());
        engine::SettingsStore::ResetForTests();
        engine::Log::SetEcho(false);
        engine::Log::ClearCapture();
        GlobalVariables::ResetToLaunchState();
        HandSceneManager::indexOfXSprite = 0;
        Tattoo::currentTattoo.reset();
        engine::EngineOptions options;
        options.headless = true;
        options.width = kSurfaceWidth;
        options.height = kSurfaceHeight;
        ASSERT_TRUE(engine::Engine::Init(options)) << "the headless engine must start";
        engine::Engine::SetInputSource([this] { FeedInput(); });
        engine::SceneManager::ClearRegistry();
        engine::Input::Reset();
        engine::EventSystem::Reset();
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        engine::SceneManager::ClearRegistry();
        engine::Input::Reset();
        GlobalVariables::ResetToLaunchState();
        HandSceneManager::indexOfXSprite = 0;
        Tattoo::currentTattoo.reset();
        engine::SettingsStore::ResetForTests();
        engine::Application::SetDataDirOverride("");
        engine::Log::SetEcho(true);
    }

    // Registers a scene built by `builder` and loads it now; its components start in the
    // next frame.
    static void Load(const std::string& name, engine::SceneBuilder builder) {
        engine::SceneManager::Register(name, std::move(builder));
        engine::SceneManager::LoadNow(name);
    }

    static glm::vec2 ScreenOf(glm::vec3 world) {
        return glm::vec2(engine::Camera::MainView().WorldToScreenPoint(world));
    }
    static glm::vec3 WorldOf(glm::vec2 screen) {
        return engine::Camera::MainView().ScreenToWorldPoint(glm::vec3(screen, 0.0f));
    }

    // --- Input, one step per frame.
    void Frame(std::function<void()> input = {}) {
        pending_.push_back(std::move(input));
        engine::Engine::RunFrame();
    }
    void PointerDown(glm::vec2 screen) { Frame([screen] { engine::Input::PointerDown(screen); }); }
    void PointerMove(glm::vec2 screen) { Frame([screen] { engine::Input::PointerMove(screen); }); }
    void PointerUp(glm::vec2 screen) { Frame([screen] { engine::Input::PointerUp(screen); }); }
    void Tap(glm::vec2 screen) {
        PointerDown(screen);
        PointerUp(screen);
    }
    void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        PointerDown(from);
        for (int i = 1; i <= steps; ++i) PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
        PointerUp(to);
    }

    TempFolder data;

private:
    void FeedInput() {
        if (pending_.empty()) return;
        auto input = std::move(pending_.front());
        pending_.pop_front();
        if (input) input();
    }
    std::deque<std::function<void()>> pending_;
};

}  // namespace lacquerly::handtest
