#pragma once
// The real "GameplayFinger" scene on the shared headless engine, one per test, with a data
// folder of its own (the undo history keeps its snapshots there), a bare design, and pointer
// input fed frame by frame. Canvas points are pixels of the 300 x 400 nail canvas from its bottom-left
// corner; screen points are the engine's (pixels from the bottom-left of the view).
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "design/ContentDataAsset.h"
#include "design/GlobalVariables.h"
#include "nail_editor/Deco.h"
#include "nail_editor/FingerSceneManager.h"
#include "nail_editor/PaintSetUp.h"
#include "nail_editor/PaintUndoManager.h"
#include "nail_editor/paint/PaintUtils.h"
#include "nail_editor/paint/Tintwork.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "scenes/NailLayout.h"
#include "scenes/SceneList.h"
#include "support/GameSceneTest.h"

namespace lacquerly::testing {

namespace fs = std::filesystem;

// Canvas bytes as (r, g, b, a) at (x, y) from the bottom-left.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};
inline Rgba8 PixelOf(const std::vector<std::uint8_t>& bytes, int width, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]};
}
inline std::ostream& operator<<(std::ostream& os, const Rgba8& c) {
    return os << '(' << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ')';
}

// How many pixels differ between two canvases of the same size.
inline int DifferingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3];
    return n;
}

class NailScene : public ::testsupport::GameSceneTest {
protected:
    // Opens the nail of `finger` and lets the painting set-up, the decorations' delayed
    // binding and the arrival transition (its cover takes the touches) run.
    void OpenNail(int finger = 0, double settle = 0.5) {
        GlobalVariables::currentFingerIndex = finger;
        OpenScene("GameplayFinger");
        Seconds(settle);
    }

    // --- Scene parts
    static Tintwork& paint() { return *Find("PaintEngine")->GetComponent<Tintwork>(); }
    static PaintUndoManager& undo() { return *Find("PaintEngine")->GetComponent<PaintUndoManager>(); }
    static FingerSceneManager& nail() { return *Find("FingerSceneManager")->GetComponent<FingerSceneManager>(); }
    static PaintSetUp& setUp() { return *Find("PaintSetUpManager")->GetComponent<PaintSetUp>(); }
    static platform::GameObject& decosHolder() { return *nail().decosHolder; }
    static platform::GameObject& tempParent() { return *nail().tempParent; }
    static platform::GameObject* Find(const std::string& path) {
        platform::GameObject* o = platform::GameObject::Find(path);
        EXPECT_NE(o, nullptr) << "no object " << path << " in the nail scene";
        return o;
    }
    // Clicks a button exactly as a tap would.
    static void Click(const std::string& path) {
        platform::GameObject* o = Find(path);
        ASSERT_NE(o, nullptr);
        auto* button = o->GetComponent<platform::Button>();
        ASSERT_NE(button, nullptr) << path << " is no button";
        ASSERT_TRUE(button->InvokeClick()) << path << " did not take the click";
    }
    static std::string Menu(const std::string& rest) { return "Canvas/Menu/ButtonsHolder/AnimationHolder/" + rest; }

    // Shows a catalogue group as the selection pop-up would.
    static void ShowGroup(const std::string& name) {
        GlobalVariables::currentSelectionGroup = ContentDataAsset::Load(name);
        ASSERT_NE(GlobalVariables::currentSelectionGroup, nullptr) << "no catalogue group " << name;
    }
    // A decal from the catalogue, placed at the nail's centre and selected.
    static platform::GameObject* AddDecal(int item = 0) {
        ShowGroup("decals");
        const int before = decosHolder().childCount() + tempParent().childCount();
        nail().InstantiateDeco(item);
        EXPECT_EQ(decosHolder().childCount() + tempParent().childCount(), before + 1);
        return Deco::currentDeco ? &Deco::currentDeco->gameObject() : nullptr;
    }

    // --- Geometry
    // The screen point over the centre of canvas pixel (x, y).
    static glm::vec2 ScreenOf(glm::vec2 canvas) {
        const glm::vec2 fromCentre = (canvas + 0.5f - scenes::kNailCanvasPixels / 2.0f) * scenes::kNailFrameScale;
        return glm::vec2(540.0f, 960.0f) + scenes::kNailCentreOnScreen + fromCentre;
    }
    // The screen point of a world point (the camera shows the 1080 x 1920 canvas exactly).
    static glm::vec2 ScreenOfWorld(glm::vec3 world) { return glm::vec2(world) + glm::vec2(540.0f, 960.0f); }

    // --- Pointer input, one event per frame
    void Queue(std::function<void()> event) { input.push_back(std::move(event)); }
    void RunPending() {
        while (!input.empty()) platform::Engine::RunFrame();
        platform::Engine::RunFrame();  // the release is handled, the upload done
    }
    // A stroke through screen points: press at the first, a move to each next, release.
    void StrokeScreen(const std::vector<glm::vec2>& points) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const glm::vec2 p = points[i];
            Queue([p, i] {
                if (i == 0) platform::Input::PointerDown(p);
                else platform::Input::PointerMove(p);
            });
        }
        const glm::vec2 last = points.back();
        Queue([last] { platform::Input::PointerUp(last); });
        RunPending();
    }
    // A stroke between canvas points over `frames` frames (frames + 1 points).
    void Stroke(glm::vec2 from, glm::vec2 to, int frames = 30) {
        std::vector<glm::vec2> points;
        for (int i = 0; i <= frames; ++i) points.push_back(ScreenOf(from + (to - from) * (float(i) / float(frames))));
        StrokeScreen(points);
    }

    // The colour that colour button i paints (its swatch's colour); the first brush is button 0's.
    static Rgba8 SwatchColour(int i) {
        platform::GameObject* button = setUp().colorsHolder->GetChild(i);
        const platform::Color32 c = PaintUtils::ToColor32(button->GetChild(0)->GetComponent<platform::Image>()->color);
        return {c.r, c.g, c.b, c.a};
    }

    bool InLock(int x, int y) { return paint().lockMaskPixels[paint().PixelIndex(x, y)] == 1; }
    Rgba8 CanvasAt(int x, int y) { return PixelOf(paint().pixels, paint().texWidth, x, y); }
};

}  // namespace lacquerly::testing
