/*
 * Builds the splash scene in code: a camera, a canvas with its pictures, label and progress bar,
 * and one object that carries both splash components. All bar segments are laid out here; nothing
 * in this code hides or moves them. Last come the objects for the whole run, where a design holder
 * is made only if a search of the persistent scene finds none.
 */
#include "scenes/SplashSceneFile.h"

#include "design/GlobalVariables.h"
#include "platform/Camera.h"
#include "platform/SceneManager.h"
#include "scenes/ShellLayout.h"
#include "shell/SplashScene.h"
#include "shell/SplashSceneSwitches.h"

namespace scenes {
namespace {

using platform::GameObject;

// The progress bar frame holds 12 segments side by side: segment i sits 36 + 64 i units from
// the frame's left edge and 21 below its top (ui/splash, see assets/README.md).
constexpr int kSegments = 12;
constexpr glm::vec2 kFrame{840, 120};
constexpr glm::vec2 kSegment{64, 72};

void BuildProgressBar(GameObject* canvas) {
    platform::Image* frame = Picture("ProgressFrame", canvas, "ui/splash/progress_frame.svg", kFrame, {0, -520});
    // The bar has the frame's size and centre, so offsets worked out from kFrame hold inside it.
    GameObject* bar = Rect("ProgressBar", &frame->gameObject(), kFrame);
    for (int i = 0; i < kSegments; ++i) {
        // Positions run from centre to centre with y up, so half a frame and half a segment
        // convert the art's top-left offsets. Segment 0 gets x = -420 + 36 + 32 = -352, segment 11
        // gets 352, and y is 60 - 21 - 36 = 3.
        const glm::vec2 at{-kFrame.x / 2 + 36 + 64.0f * i + kSegment.x / 2, kFrame.y / 2 - 21 - kSegment.y / 2};
        Picture("Segment" + std::to_string(i), bar, "ui/splash/progress_segment.svg", kSegment, at);
    }
}

bool DesignHolderExists() {
    for (auto& root : platform::SceneManager::PersistentScene().roots())
        if (root->GetComponentInChildren<lacquerly::GlobalVariables>(true)) return true;
    return false;
}

}  // namespace

void BuildSplashScene(platform::Scene&) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<platform::Camera>();
    camera->transform().localPosition = {0.0f, 0.0f, -10.0f};

    GameObject* canvas = platform::Canvas::Create("SplashCanvas");
    Picture("Background", canvas, "ui/backgrounds/bg_splash.svg", {1080, 1920});
    Picture("Logo", canvas, "ui/logo.svg", {900, 480}, {0, 200});
    Label("TextLoading", canvas, "Loading...", 48, {700, 80}, {0, -640});
    BuildProgressBar(canvas);

    GameObject* splash = GameObject::Create("Splash");
    splash->AddComponent<lacquerly::SplashScene>();
    // The wipe is a developer's switch: off in the game.
    splash->AddComponent<lacquerly::splashScene>()->PrefsDeleteAll = false;

    EnsureSoundManager();
    if (!DesignHolderExists()) GameObject::Create("GlobalVariables")->AddComponent<lacquerly::GlobalVariables>();
}

}  // namespace scenes
