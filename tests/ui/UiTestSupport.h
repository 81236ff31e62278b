#pragma once
// Shared fixture of the UI tests: the shared headless engine on a 540 x 960 surface (half the
// reference size, so every test also crosses the reference-to-screen scaling), an empty
// scene to build in, and pixel probes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Texture2D.h"
#include "platform/Time.h"
#include "support/HeadlessEngineTest.h"

namespace uitest {

constexpr int kSurfaceWidth = 540;
constexpr int kSurfaceHeight = 960;

inline glm::quat TurnZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)); }

// A texture whose pixels are given row by row, BOTTOM row first, as Texture2D keeps them.
inline platform::TexturePtr TextureOf(int width, const std::vector<platform::Color32>& bottomRowFirst) {
    const int height = static_cast<int>(bottomRowFirst.size()) / width;
    auto t = std::make_shared<platform::Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) t->SetPixel(x, y, bottomRowFirst[static_cast<std::size_t>(y * width + x)]);
    t->Apply();
    return t;
}

// A square texture of `side` pixels split in four colours. (SDL's software renderer maps
// texture coordinates onto texel indices 0..side-1, which shifts texel edges by up to one
// texel: tests use textures large enough for that to stay under a pixel.)
inline platform::TexturePtr QuadrantTexture(int side, platform::Color32 bottomLeft, platform::Color32 bottomRight,
                                            platform::Color32 topLeft, platform::Color32 topRight) {
    auto t = std::make_shared<platform::Texture2D>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool right = x >= side / 2, top = y >= side / 2;
            t->SetPixel(x, y, top ? (right ? topRight : topLeft) : (right ? bottomRight : bottomLeft));
        }
    t->Apply();
    return t;
}

constexpr platform::Color32 kRed{255, 0, 0, 255};
constexpr platform::Color32 kGreen{0, 255, 0, 255};
constexpr platform::Color32 kBlue{0, 0, 255, 255};
constexpr platform::Color32 kYellow{255, 255, 0, 255};
constexpr platform::Color32 kWhite{255, 255, 255, 255};
constexpr platform::Color32 kBackground{245, 237, 242, 255};  // the default camera's clear colour

inline bool Near(platform::Color32 a, platform::Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(platform::Color32 c) {
    return std::string("(") + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Counts every UI handler call on its object, and the order they came in.
class EventRecorder : public platform::Component,
                      public platform::IPointerDownHandler,
                      public platform::IPointerUpHandler,
                      public platform::IPointerClickHandler,
                      public platform::IInitializePotentialDragHandler,
                      public platform::IBeginDragHandler,
                      public platform::IDragHandler,
                      public platform::IEndDragHandler {
public:
    std::vector<std::string> events;
    std::vector<glm::vec2> dragPositions;

    void OnPointerDown(platform::PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(platform::PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(platform::PointerEventData&) override { events.push_back("click"); }
    void OnInitializePotentialDrag(platform::PointerEventData&) override { events.push_back("init"); }
    void OnBeginDrag(platform::PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(platform::PointerEventData& e) override {
        events.push_back("drag");
        dragPositions.push_back(e.position);
    }
    void OnEndDrag(platform::PointerEventData&) override { events.push_back("end"); }

    int count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e == name;
        return n;
    }
    std::string joined() const {
        std::string s;
        for (const auto& e : events) s += (s.empty() ? "" : " ") + e;
        return s;
    }
};

class UiTest : public ::testsupport::HeadlessEngineTest {
protected:
    platform::EngineOptions Options() const override {
        return {.headless = true, .width = kSurfaceWidth, .height = kSurfaceHeight};
    }
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        LoadScene("UiTest", [](platform::Scene&) {});
    }

    // --- Geometry: the default camera shows the 1080 x 1920 reference on the surface.
    static glm::vec2 ScreenOf(glm::vec3 world) {
        return glm::vec2(platform::Camera::MainView().WorldToScreenPoint(world));
    }
    static glm::vec2 ScreenOfLocal(platform::GameObject* object, glm::vec2 local) {
        return ScreenOf(object->transform().TransformPoint(glm::vec3(local, 0.0f)));
    }

    // --- Pixels of the frame as drawn now (row 0 at the bottom, as screen points).
    platform::Color32 PixelAt(glm::vec2 screen) {
        if (!frame_ || frameNumber_ != platform::Time::frameCount()) {
            frame_ = platform::Engine::CaptureFrame();
            frameNumber_ = platform::Time::frameCount();
        }
        return frame_->GetPixel(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)));
    }
    void Redraw() {
        platform::Engine::RunFrame();
        frame_.reset();
    }

private:
    platform::TexturePtr frame_;
    long frameNumber_ = -1;
};

}  // namespace uitest
