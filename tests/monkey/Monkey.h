#pragma once
// The monkey: seeded random taps, drags, holds and back presses over the real game, as a
// restless player gives them. The CI test (tests/monkey) and the long run (tools/monkey.cpp)
// share it.
//
//   monkey::Options options;
//   options.seed = 42;
//   options.steps = 300;
//   monkey::Report report = monkey::Play(options);  // headless, the game's own scenes
//   if (!report.ok()) ... report.failure names the log line, report.failureStep the step
//
// Rules:
// - One seed decides everything: the monkey's own choices and the game's random numbers
//   (platform::Random is seeded from it at each start of the game). With the headless fixed
//   time step, the same options replay the same run, step for step, from the same data
//   folder: what a run saves (the accepted privacy notice, say) changes the next run's game.
// - Input goes in only through platform::Input, at points of the view, as a finger would: a
//   button is tapped by pressing at its centre, never clicked from code. A button counts as
//   tappable only when the event system gives a press at its centre to that very button, so
//   nothing covered, switched off or off-screen is ever chosen.
// - Steering: at a seeded rate the monkey taps one of the current scene's ways on (its
//   navigation buttons, NavigationButtons() below) when one is tappable, so that a bounded run
//   reaches every scene; the rest is random.
// - The game quitting (the back key in the main menu) ends a life; the next life is a new
//   launch: the settings store is kept on disk, everything else starts over in the first
//   scene of the scene list.
// - A failure is the first log line that starts with "ERROR:"; the run stops there.
//   Crashes and sanitizer reports end the process by themselves: Play() prints the seed and
//   the start scene to stderr before the first frame, so their output always names them.
// - The caller owns the data and gallery folders (Application::SetDataDirOverride,
//   Gallery::SetFolderOverride): the monkey saves pictures and settings like a player.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "design/GlobalVariables.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "scenes/SceneList.h"
#include "shell/Rate.h"
#include "shell/SoundManager.h"

namespace monkey {

struct Report;

struct Options {
    std::uint32_t seed = 1;
    long steps = 200;
    std::string firstScene;  // "" : the first scene of the scene list
    int width = 540;         // the headless view; input is scaled as on a phone
    int height = 960;
    int renderEvery = 4;           // draw every n-th frame too (0: only those a capture reads)
    double navigationRate = 0.15;  // share of steps that take a way on when one is tappable
    // Called after each step with a one-line account of it (the tool's --verbose).
    std::function<void(long step, const std::string& line)> onStep;
    // Called after each frame (tests look at the game between frames).
    std::function<void()> onFrame;
    // Registers the scenes of a life; the game's own by default (tests use scenes of theirs).
    std::function<void()> registerScenes;
    // Ends the run early, after the step at which it first returns true.
    std::function<bool(const Report&)> until;
};

struct Report {
    static constexpr std::size_t kTraceKept = 40;
    std::uint32_t seed = 0;
    long steps = 0;
    long frames = 0;
    int lives = 0;
    std::map<std::string, long> gestures;  // "tap", "button", "navigate", "drag", ...
    std::set<std::string> scenesVisited;   // active during some frame
    std::vector<std::string> trace;        // the last kTraceKept steps, one line each
    std::string failure;                   // the first ERROR: line, "" when none
    long failureStep = -1;
    long warnings = 0;  // WARNING: lines (reported, not failures)

    bool ok() const { return failure.empty(); }
};

// The ways on, per scene: the buttons a player presses to get somewhere. Paths are from
// the scene's roots; a ':' ends the part of the path that must match exactly, and the rest
// of the name may follow (the hand's five nails are "Nail0" ... "Nail4" and so on).
inline const std::map<std::string, std::vector<std::string>>& NavigationButtons() {
    static const std::map<std::string, std::vector<std::string>> table = {
        {"MainScene",
         {"Canvas/ButtonPlay", "Canvas/PopUps/PopUpHandSelection/AnimationHolder/Body/ButtonChoose",
          "Canvas/PopUps/PanelPrivacy/AnimationHolder/Body/ButtonAccept"}},
        {"GameplayHand", {"Canvas/Hand/Nails/Nail:", "Canvas/Menu/ButtonsHolder/AnimationHolder/TopButtons/ButtonNext"}},
        {"GameplayFinger", {"Canvas/Menu/ButtonsHolder/AnimationHolder/MenuLeft/GameplayHand"}},
        {"FinalScene", {"Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonHome"}},
    };
    return table;
}

// --- Looking at the screen ---------------------------------------------------------------

// The screen point at the centre of a UI rectangle.
inline glm::vec2 CentreOnScreen(const platform::GameObject& object) {
    auto corners = object.transform().GetWorldCorners();
    glm::vec3 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    return glm::vec2(platform::Camera::MainView().WorldToScreenPoint(centre));
}

// The object that would take a click pressed on `hit`: the nearest one, going up, with an
// enabled click handler.
inline platform::GameObject* ClickOwner(platform::GameObject* hit) {
    for (platform::GameObject* o = hit; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<platform::IPointerClickHandler*>(c.get())) return o;
    return nullptr;
}

struct Target {
    platform::GameObject* object = nullptr;
    std::string path;
    glm::vec2 screen{0.0f};
};

// Every button a tap at its centre would press now, in drawing order.
inline std::vector<Target> TappableButtons() {
    std::vector<Target> found;
    auto visit = [&](platform::GameObject& o) {
        if (!o.activeInHierarchy() || !o.transform().isRect) return;
        auto* button = o.GetComponent<platform::Button>();
        if (!button || !button->isActiveAndEnabled() || !button->interactable) return;
        glm::vec2 at = CentreOnScreen(o);
        if (at.x < 0 || at.y < 0 || at.x >= platform::Screen::width() || at.y >= platform::Screen::height()) return;
        if (ClickOwner(platform::EventSystem::Raycast(at)) != &o) return;
        found.push_back({&o, o.path(), at});
    };
    for (platform::Scene* scene : {&platform::SceneManager::GetActiveScene(), &platform::SceneManager::PersistentScene()})
        for (auto& root : scene->roots()) root->ForEachInSubtree(visit);
    return found;
}

inline bool MatchesWay(const std::string& path, const std::string& way) {
    const auto colon = way.find(':');
    if (colon == std::string::npos) return path == way;
    return path.compare(0, colon, way, 0, colon) == 0 && path.find('/', colon) == std::string::npos;
}

// --- The run -------------------------------------------------------------------------------

class MonkeyRun {
public:
    explicit MonkeyRun(Options options) : options_(std::move(options)), rng_(options_.seed) {
        report_.seed = options_.seed;
    }

    Report Go() {
        std::fprintf(stderr, "monkey: seed %u, %ld steps from %s\n", options_.seed, options_.steps,
                     options_.firstScene.empty() ? "the first scene" : options_.firstScene.c_str());
        std::fflush(stderr);
        StartLife(options_.firstScene);
        for (long step = 0; step < options_.steps && report_.ok(); ++step) {
            // The account names the scene the gesture was given in.
            std::string line = "#";
            line += std::to_string(step);
            line += ' ';
            line += platform::SceneManager::GetActiveScene().name;
            line += ": ";
            line += Act();
            while (!pending_.empty() && report_.ok()) Frame();
            report_.steps = step + 1;
            if (!report_.ok()) report_.failureStep = step;
            report_.trace.push_back(line);
            if (report_.trace.size() > Report::kTraceKept) report_.trace.erase(report_.trace.begin());
            if (options_.onStep) options_.onStep(step, line);
            if (options_.until && options_.until(report_)) break;
            if (platform::Application::quitRequested() && report_.ok()) {
                EndLife();
                StartLife("");
            }
        }
        EndLife();
        return report_;
    }

private:
    using Input = std::function<void()>;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    int Pick(int count) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(count)); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }

    glm::vec2 RandomPoint() {
        return {Uniform(0.0f, static_cast<float>(platform::Screen::width() - 1)),
                Uniform(0.0f, static_cast<float>(platform::Screen::height() - 1))};
    }
    static std::string Where(glm::vec2 p) {
        // In reference pixels from the top-left, as scripts write them.
        int x = static_cast<int>(p.x * platform::Screen::kReferenceWidth / platform::Screen::width());
        int y = static_cast<int>(platform::Screen::kReferenceHeight -
                                 p.y * platform::Screen::kReferenceHeight / platform::Screen::height());
        return std::to_string(x) + " " + std::to_string(y);
    }
    int FramesOf(double seconds) const { return std::max(1, static_cast<int>(seconds * 60.0 + 0.5)); }

    void Count(const char* gesture) { ++report_.gestures[gesture]; }

    // Chooses the next gesture and queues its input, one entry per frame.
    std::string Act() {
        const double roll = Uniform(0.0f, 1.0f);
        if (roll < options_.navigationRate) {
            if (auto way = PickWayOn()) return Tap(way->screen, "navigate", way->path);
        }
        if (roll < 0.45) {
            std::vector<Target> buttons = TappableButtons();
            if (!buttons.empty()) {
                const Target& b = buttons[static_cast<std::size_t>(Pick(static_cast<int>(buttons.size())))];
                return Tap(b.screen, "button", b.path);
            }
        }
        if (roll < 0.60) return Tap(RandomPoint(), "tap", "");
        if (roll < 0.82) return Drag();
        if (roll < 0.87) return Hold();
        if (roll < 0.93) {
            Count("back");
            pending_.push_back([] { platform::Input::Back(); });
            pending_.push_back({});
            return "back";
        }
        Count("wait");
        const int frames = FramesOf(Uniform(0.05f, 1.0f));
        for (int i = 0; i < frames; ++i) pending_.push_back({});
        return "wait " + std::to_string(frames) + " frames";
    }

    std::optional<Target> PickWayOn() {
        auto ways = NavigationButtons().find(platform::SceneManager::GetActiveScene().name);
        if (ways == NavigationButtons().end()) return std::nullopt;
        std::vector<Target> open;
        for (Target& t : TappableButtons())
            for (const std::string& way : ways->second)
                if (MatchesWay(t.path, way)) open.push_back(t);
        if (open.empty()) return std::nullopt;
        return open[static_cast<std::size_t>(Pick(static_cast<int>(open.size())))];
    }

    std::string Tap(glm::vec2 at, const char* gesture, const std::string& what) {
        Count(gesture);
        pending_.push_back([at] { platform::Input::PointerDown(at); });
        pending_.push_back([at] { platform::Input::PointerUp(at); });
        // Let the tap's consequences (a pop-up opening, a transition) begin before the next.
        const int settle = FramesOf(Uniform(0.0f, 0.35f));
        for (int i = 0; i < settle; ++i) pending_.push_back({});
        return std::string(gesture) + " " + Where(at) + (what.empty() ? "" : " " + what);
    }

    std::string Drag() {
        Count("drag");
        std::vector<glm::vec2> path{RandomPoint()};
        const int turns = 1 + Pick(3);
        for (int i = 0; i < turns; ++i) {
            // Mostly short moves, like decorations nudged and strokes painted; some long.
            glm::vec2 reach = Chance(0.7) ? glm::vec2(Uniform(-200, 200), Uniform(-200, 200))
                                          : glm::vec2(Uniform(-700, 700), Uniform(-900, 900));
            glm::vec2 next = path.back() + reach * (static_cast<float>(platform::Screen::width()) / 1080.0f);
            next = glm::clamp(next, glm::vec2(0.0f),
                              glm::vec2(platform::Screen::width() - 1, platform::Screen::height() - 1));
            path.push_back(next);
        }
        const int frames = FramesOf(Uniform(0.05f, 0.7f));
        pending_.push_back([p = path.front()] { platform::Input::PointerDown(p); });
        float total = 0;
        for (std::size_t i = 1; i < path.size(); ++i) total += glm::length(path[i] - path[i - 1]);
        for (int f = 1; f <= frames; ++f) {
            glm::vec2 at = Along(path, total * static_cast<float>(f) / static_cast<float>(frames));
            pending_.push_back([at] { platform::Input::PointerMove(at); });
        }
        pending_.push_back([p = path.back()] { platform::Input::PointerUp(p); });
        std::string line = "drag";
        for (glm::vec2 p : path) {
            line += ' ';
            line += Where(p);
        }
        return line + " over " + std::to_string(frames) + " frames";
    }

    static glm::vec2 Along(const std::vector<glm::vec2>& path, float distance) {
        for (std::size_t i = 1; i < path.size(); ++i) {
            float piece = glm::length(path[i] - path[i - 1]);
            if (distance <= piece && piece > 0) return path[i - 1] + (path[i] - path[i - 1]) * (distance / piece);
            distance -= piece;
        }
        return path.back();
    }

    std::string Hold() {
        Count("hold");
        glm::vec2 at = RandomPoint();
        const int frames = FramesOf(Uniform(0.2f, 1.0f));
        pending_.push_back([at] { platform::Input::PointerDown(at); });
        for (int i = 1; i < frames; ++i) pending_.push_back({});
        pending_.push_back([at] { platform::Input::PointerUp(at); });
        return "hold " + Where(at) + " for " + std::to_string(frames) + " frames";
    }

    // One frame with the next queued input; then the log and the scene are looked at.
    void Frame() {
        if (!pending_.empty()) {
            next_ = std::move(pending_.front());
            pending_.erase(pending_.begin());
        }
        if (options_.renderEvery > 0 && report_.frames % options_.renderEvery == 0) platform::Engine::RequestRender();
        // A scene that leaves in its first frame (the start-up scene) was still played.
        report_.scenesVisited.insert(platform::SceneManager::GetActiveScene().name);
        platform::Engine::RunFrame();
        ++report_.frames;
        report_.scenesVisited.insert(platform::SceneManager::GetActiveScene().name);
        ReadLog();
        if (options_.onFrame) options_.onFrame();
        if (platform::Application::quitRequested()) pending_.clear();
    }

    void ReadLog() {
        if (platform::Log::LineCount() < logRead_) logRead_ = 0;  // someone cleared the capture
        for (const std::string& line : platform::Log::LinesSince(logRead_)) {
            if (line.rfind("WARNING:", 0) == 0) ++report_.warnings;
            if (line.rfind("ERROR:", 0) == 0 && report_.failure.empty()) report_.failure = line;
        }
        logRead_ = platform::Log::LineCount();
    }

    static void ResetRunState() {
        lacquerly::GlobalVariables::ResetToLaunchState();
        lacquerly::SoundManager::ResetForNewRun();
        lacquerly::Rate::appStartedNumber = 0;
        lacquerly::Rate::alreadyRated = 0;
    }

    // A launch of the game, in `scene` ("" : the first of the scene list).
    void StartLife(const std::string& scene) {
        ResetRunState();
        platform::Application::ResetQuitRequest();
        platform::Log::ClearCapture();
        logRead_ = 0;
        platform::Engine::Init({.headless = true, .width = options_.width, .height = options_.height});
        platform::Input::Reset();
        platform::Engine::SetInputSource([this] {
            if (next_) next_();
            next_ = nullptr;
        });
        platform::Random::InitState(options_.seed + static_cast<std::uint32_t>(report_.lives));
        platform::SceneManager::ClearRegistry();
        if (options_.registerScenes) options_.registerScenes();
        else scenes::RegisterAll();
        const std::string first = scene.empty() ? platform::SceneManager::SceneNameAt(0) : scene;
        if (first == "GameplayFinger") lacquerly::GlobalVariables::currentFingerIndex = Pick(5);
        platform::SceneManager::LoadNow(first);
        ++report_.lives;
    }

    void EndLife() {
        pending_.clear();
        next_ = nullptr;
        if (platform::Engine::initialized()) platform::Engine::Shutdown();
        platform::SettingsStore::ResetForTests();  // a new launch reads the store from its file
        platform::SceneManager::ClearRegistry();
        platform::Application::ResetQuitRequest();
        ResetRunState();
    }

    Options options_;
    std::mt19937 rng_;
    Report report_;
    std::vector<Input> pending_;
    Input next_;
    std::size_t logRead_ = 0;
};

inline Report Play(Options options) { return MonkeyRun(std::move(options)).Go(); }

}  // namespace monkey
