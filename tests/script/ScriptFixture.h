#pragma once
// A tiny scene for scripts to play against, and a fixture that plays a script in this
// process the way `lacquerly --headless --script` does.
//
// The scene, in reference pixels from the top-left:
//   Probe                  logs "down X Y", "move X Y", "up X Y" (engine screen pixels)
//                          and "Back pressed"; the back key also switches Canvas/Panel off
//   Canvas/Panel           active until the back key
//   Canvas/Swatch          a red square over (0, 0)-(200, 200)
//   Canvas/Buttons/Ok      a button over (740, 310)-(940, 410) that logs "Ok clicked"
//   Canvas/Buttons/Locked  a button that is not interactable
//   Canvas/Buttons/Hidden  an inactive button
//   Canvas/Buttons/Plain   an object without a button
//   Timer                  logs "Ready" one second after the scene starts
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/ScriptRunner.h"
#include "platform/Time.h"
#include "support/HeadlessEngineTest.h"

namespace scripttest {

// What the probe saw, with frames: "down@3".
inline std::vector<std::string> pointerJournal;

class InputProbe : public platform::Component {
public:
    void Update() override {
        using platform::Input;
        glm::vec2 p = Input::pointerPosition();
        if (Input::pointerDown()) Report("down", p);
        else if (Input::pointerHeld() && p != last_) Report("move", p);
        if (Input::pointerUp()) Report("up", p);
        last_ = p;
        if (Input::backPressed()) {
            platform::Log::Info("Back pressed");
            if (platform::GameObject* panel = platform::GameObject::Find("Canvas/Panel")) panel->SetActive(false);
        }
    }

private:
    void Report(const char* what, glm::vec2 p) {
        platform::Log::Info(std::string(what) + " " + std::to_string(std::lround(p.x)) + " " +
                            std::to_string(std::lround(p.y)));
        pointerJournal.push_back(std::string(what) + "@" + std::to_string(platform::Time::frameCount()));
    }
    glm::vec2 last_{-1.0f};
};

class ReadyTimer : public platform::Component {
public:
    void RegisterMethods() override {
        Method("Ready", [] { platform::Log::Info("Ready"); });
    }
    void Start() override { Invoke("Ready", 1.0f); }
};

inline void BuildProbeScene(platform::Scene&) {
    using platform::Canvas;
    using platform::GameObject;
    GameObject::Create("Probe")->AddComponent<InputProbe>();
    GameObject::Create("Timer")->AddComponent<ReadyTimer>();
    GameObject* canvas = Canvas::Create("Canvas");
    Canvas::CreateRect("Panel", canvas, {100, 100}, {0, -700});
    Canvas::CreateRect("Swatch", canvas, {200, 200}, {-440, 860})->AddComponent<platform::Image>()->color = {1, 0, 0, 1};
    GameObject* buttons = Canvas::CreateRect("Buttons", canvas, {1080, 1920});
    auto makeButton = [&](const char* name, glm::vec2 at) {
        GameObject* o = Canvas::CreateRect(name, buttons, {200, 100}, at);
        o->AddComponent<platform::Image>();
        return o->AddComponent<platform::Button>();
    };
    makeButton("Ok", {300, 600})->onClick.AddListener([] { platform::Log::Info("Ok clicked"); });
    makeButton("Locked", {-300, 0})->interactable = false;
    makeButton("Hidden", {-300, -300})->gameObject().SetActive(false);
    Canvas::CreateRect("Plain", buttons, {50, 50}, {0, 300});
}

struct Outcome {
    int code = -1;
    std::string failure;
    long lastFrame = 0;
};

class ScriptTest : public ::testsupport::HeadlessEngineTest {
protected:
    platform::EngineOptions Options() const override {
        platform::EngineOptions options;
        options.headless = true;
        options.maxFrames = 5000;  // a script that never ends must not hang the suite
        return options;
    }
    void SetUp() override {
        pointerJournal.clear();
        HeadlessEngineTest::SetUp();
        platform::SceneManager::Register("Probe", BuildProbeScene);
    }

    // Loads, attaches and runs a script against the probe scene, as main() does.
    Outcome Play(const std::string& script, const std::function<void(platform::ScriptRunner&)>& prepare = {}) {
        platform::ScriptRunner runner;
        std::string error;
        if (!runner.LoadText(script, "test.txt", &error)) {
            ADD_FAILURE() << "the script did not load: " << error;
            return {};
        }
        if (prepare) prepare(runner);
        runner.Attach();
        platform::SceneManager::LoadNow("Probe");
        Outcome outcome;
        outcome.code = platform::Engine::Run();
        if (outcome.code == 0) outcome.code = runner.Finish();
        outcome.failure = runner.failure();
        outcome.lastFrame = platform::Time::frameCount();
        return outcome;
    }
};

}  // namespace scripttest
