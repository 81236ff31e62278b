#pragma once
// The shared headless engine for the engine's own tests, a journal of what components saw
// (with the frame it happened in), and small components that note or draw.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "support/HeadlessEngineTest.h"

namespace enginetest {

// What happened, in order: "who:what@frame".
struct Journal {
    static inline std::vector<std::string> entries;
    static void Note(const std::string& who, const std::string& what) {
        entries.push_back(who + ":" + what + "@" + std::to_string(platform::Time::frameCount()));
    }
    // The entries of one author, in order.
    static std::vector<std::string> Of(const std::string& who) {
        std::vector<std::string> mine;
        for (const auto& e : entries)
            if (e.rfind(who + ":", 0) == 0) mine.push_back(e.substr(who.size() + 1));
        return mine;
    }
    static int IndexOf(const std::string& entry) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == entry) return static_cast<int>(i);
        return -1;
    }
};

// Notes every lifecycle call it receives under its object's name.
class Witness : public platform::Component {
public:
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) { Journal::Note(gameObject().name, what); }
};

// A drawing component that only notes that it was drawn.
class DrawProbe : public platform::Graphic {
public:
    std::string label;
    void Draw(platform::RenderContext&) override { Journal::Note(label, "draw"); }
};

// A quad of one colour filling the object's rectangle (or its unit square).
class ColourQuad : public platform::Graphic {
public:
    void Draw(platform::RenderContext& context) override {
        context.DrawQuad(nullptr, transform().GetWorldCorners(), {0, 0, 1, 1}, color);
    }
};

class EngineTest : public ::testsupport::HeadlessEngineTest {
protected:
    void SetUp() override {
        Journal::entries.clear();
        HeadlessEngineTest::SetUp();
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Journal::entries.clear();
    }

    // A rectangle object of the given size, centred on `position` in its parent.
    static platform::GameObject* MakeRect(const std::string& name, platform::GameObject* parent, glm::vec2 position,
                                          glm::vec2 size) {
        platform::GameObject* o = platform::GameObject::Create(name, parent);
        o->transform().isRect = true;
        o->transform().sizeDelta = size;
        o->transform().localPosition = {position, 0.0f};
        return o;
    }
};

}  // namespace enginetest
