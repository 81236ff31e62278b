// The monkey itself, on small scenes of its own: it taps only what a player could tap, an
// error line stops the run at the step that caused it, and a game that quits starts again.
#include <gtest/gtest.h>

#include <algorithm>

#include "monkey/Monkey.h"
#include "monkey/MonkeyTestSupport.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"

namespace monkey {
namespace {

using platform::Canvas;
using platform::GameObject;

platform::Button* MakeButton(const char* name, GameObject* parent, glm::vec2 at, glm::vec2 size = {400, 400}) {
    GameObject* o = Canvas::CreateRect(name, parent, size, at);
    o->AddComponent<platform::Image>();
    return o->AddComponent<platform::Button>();
}

// Open: a button anyone can tap. Covered: under a picture drawn after it. Hidden: switched
// off. Locked: not interactable. Away: below the bottom of the screen. Inside: a button
// whose centre is covered by a child picture (taps on the child go to the button).
void BuildBoard(platform::Scene&) {
    GameObject* canvas = Canvas::Create("Canvas");
    MakeButton("Open", canvas, {-270, 600});
    MakeButton("Covered", canvas, {270, 600});
    Canvas::CreateRect("Cover", canvas, {500, 500}, {270, 600})->AddComponent<platform::Image>();
    MakeButton("Hidden", canvas, {-270, 0})->gameObject().SetActive(false);
    MakeButton("Locked", canvas, {270, 0})->interactable = false;
    MakeButton("Away", canvas, {0, -1300});
    platform::Button* inside = MakeButton("Inside", canvas, {0, -600});
    Canvas::CreateRect("Label", &inside->gameObject(), {100, 100})->AddComponent<platform::Image>();
}

TEST_F(MonkeyTest, OnlyButtonsAPlayerCouldTapAreTappable) {
    ASSERT_TRUE(platform::Engine::Init({.headless = true, .width = 540, .height = 960}));
    platform::SceneManager::Register("Board", BuildBoard);
    platform::SceneManager::LoadNow("Board");
    platform::Engine::RunFrames(1);
    std::vector<std::string> paths;
    for (const Target& t : TappableButtons()) paths.push_back(t.path);
    platform::Engine::Shutdown();
    platform::SceneManager::ClearRegistry();
    EXPECT_EQ(paths, (std::vector<std::string>{"Canvas/Open", "Canvas/Inside"}));
}

// A button over the whole screen that writes an error line when it is tapped.
void BuildTrap(platform::Scene&) {
    GameObject* canvas = Canvas::Create("Canvas");
    MakeButton("Trap", canvas, {0, 0}, {1080, 1920})->onClick.AddListener([] {
        platform::Log::Error("the trap went off");
    });
}

TEST_F(MonkeyTest, AnErrorLineStopsTheRunAtTheStepThatWroteIt) {
    Options options;
    options.seed = 5;
    options.steps = 300;
    options.navigationRate = 0;
    options.registerScenes = [] { platform::SceneManager::Register("Trap", BuildTrap); };
    Report report = Play(options);
    ASSERT_FALSE(report.ok()) << "300 gestures over a screen-wide trap and no failure";
    EXPECT_EQ(report.failure, "ERROR: the trap went off");
    EXPECT_EQ(report.steps, report.failureStep + 1) << "the run went on after the error";
    ASSERT_FALSE(report.trace.empty());
    const std::string& last = report.trace.back();
    EXPECT_TRUE(last.find(" tap ") != std::string::npos || last.find(" button ") != std::string::npos)
        << "the failing step was not a tap: " << last;
}

// The back key quits, as it does in the main menu.
class QuitOnBack : public platform::Component {
public:
    void Update() override {
        if (platform::Input::backPressed()) platform::Application::Quit();
    }
};

TEST_F(MonkeyTest, AGameThatQuitsIsStartedAgain) {
    Options options;
    options.seed = 9;
    options.steps = 200;
    options.registerScenes = [] {
        platform::SceneManager::Register("Quitter", [](platform::Scene&) {
            GameObject::Create("Keys")->AddComponent<QuitOnBack>();
            MakeButton("Some", Canvas::Create("Canvas"), {0, 0});
        });
    };
    Report report = Play(options);
    ASSERT_TRUE(report.ok()) << report.failure;
    EXPECT_EQ(report.steps, 200) << "the run ended with the game";
    EXPECT_GT(report.gestures["back"], 1);
    EXPECT_EQ(report.lives, 1 + report.gestures["back"]) << "every back press quits and starts a new launch";
}

}  // namespace
}  // namespace monkey
