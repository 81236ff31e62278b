#pragma once
// Fixtures of the hand editor's tests: the shared headless engine on a 540 x 960 surface
// (half the reference size, so screen pixels and world units differ), the design back at its
// launch state, and small pictures made of known pixels.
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
#include "support/GameSceneTest.h"
#include "support/PlacedRecords.h"
#include "support/PlainPicture.h"

namespace lacquerly::handtest {

constexpr int kSurfaceWidth = 540;
constexpr int kSurfaceHeight = 960;

using ::testsupport::Picture;

// A catalogue group of `count` pictures named "<name>0", "<name>1", ...
inline ContentDataAssetPtr Group(const std::string& name, int count) {
    auto group = std::make_shared<ContentDataAsset>();
    group->name = name;
    for (int i = 0; i < count; ++i) group->content.push_back(Picture(name + std::to_string(i)));
    return group;
}

inline std::string NameOf(const platform::SpritePtr& sprite) { return sprite ? sprite->name : "(none)"; }

using testsupport::TurnZ;

// The turn about z of a rotation, in degrees within (-180, 180].
inline float AngleZ(glm::quat q) {
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(x.y, x.x));
}

// The game's scenes on the shared headless engine, with the hand's own statics put back
// (the shown X picture, the tattoo picked up) before and after each case.
class HandTest : public ::testsupport::GameSceneTest {
protected:
    platform::EngineOptions Options() const override {
        return {.headless = true, .width = kSurfaceWidth, .height = kSurfaceHeight};
    }
    void SetUp() override {
        ResetHandState();
        GameSceneTest::SetUp();
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        ResetHandState();
    }
    static void ResetHandState() {
        HandSceneManager::indexOfXSprite = 0;
        Tattoo::currentTattoo.reset();
    }

    static glm::vec2 ScreenOf(glm::vec3 world) {
        return glm::vec2(platform::Camera::MainView().WorldToScreenPoint(world));
    }
    static glm::vec3 WorldOf(glm::vec2 screen) {
        return platform::Camera::MainView().ScreenToWorldPoint(glm::vec3(screen, 0.0f));
    }
};

}  // namespace lacquerly::handtest
