// The hand scene's costs: the skin test that runs on every drag event of a tattoo, the
// search for skin when a tattoo is dragged off the hand (one raycast per pixel walked), and
// building a dressed hand when the scene starts.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchScene.h"
#include "design/ContentDataAsset.h"
#include "design/GlobalVariables.h"
#include "hand_editor/Tattoo.h"
#include "hand_editor/TattooControll.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "scenes/SceneList.h"

namespace {

using lacquerly::GlobalVariables;
using lacquerly::TattooControll;

// Returns null when the scene has no such object or the object lacks the component. The engine is
// running by then either way, so a caller that gets null still has to call Close.
TattooControll* OpenHand() {
    platform::Log::SetEcho(false);
    platform::Engine::Init({.headless = true});
    scenes::RegisterAll();
    platform::SceneManager::LoadNow("GameplayHand");
    // Components start in a frame and not in the load itself, so the controller is handed out only
    // after frames have run.
    platform::Engine::RunFrames(2);
    platform::GameObject* layer = platform::GameObject::Find("Canvas/TattooControll");
    return layer ? layer->GetComponent<TattooControll>() : nullptr;
}

// GlobalVariables outlives the engine, so without the reset the tattoos and selection of one
// benchmark would carry over into the next.
void Close() {
    bench::EndBenchScene();
    GlobalVariables::ResetToLaunchState();
}

// The skin test and the pointer both take screen points, so the world position is projected and
// its depth dropped.
glm::vec2 ControllerOnScreen(const TattooControll& controller) {
    return glm::vec2(platform::Camera::MainView().WorldToScreenPoint(controller.transform().position()));
}

void BM_TattooSkinTest(benchmark::State& state) {
    TattooControll* controller = OpenHand();
    if (!controller) {
        state.SkipWithError("no tattoo controller");
        // SkipWithError only marks the run as failed and does not leave the function, hence the
        // explicit clean-up and return.
        Close();
        return;
    }
    const glm::vec3 point(ControllerOnScreen(*controller), 0.0f);
    bool onSkin = false;
    for (auto _ : state) benchmark::DoNotOptimize(onSkin = controller->IsRaycastInsideMask(point));
    // The point is the same in every iteration, so the last answer is enough to show that the
    // timing was of a hit.
    if (!onSkin) state.SkipWithError("the controller's point is not on the skin");
    Close();
}
BENCHMARK(BM_TattooSkinTest);

// The touch `range(0)` pixels to the right of the hand's edge, level with the controller.
void BM_TattooSearchFromOffTheHand(benchmark::State& state) {
    TattooControll* controller = OpenHand();
    if (!controller) {
        state.SkipWithError("no tattoo controller");
        Close();
        return;
    }
    GlobalVariables::currentSelectionGroup = lacquerly::ContentDataAsset::Load("tattoos");
    controller->InstantiateTattoo(0);
    platform::GameObject* tattoo = controller->lastCreated();
    // Walks right one pixel at a time and stops on the first pixel off the skin, so an argument of
    // 100 puts the touch 100 pixels beyond that one.
    glm::vec2 edge = ControllerOnScreen(*controller);
    while (controller->IsRaycastInsideMask(glm::vec3(edge, 0.0f))) edge.x += 1.0f;
    // No frame runs inside the loop, so the pointer is placed once and stays put for each search.
    platform::Input::PointerMove(edge + glm::vec2(static_cast<float>(state.range(0)), 0.0f));
    for (auto _ : state) {
        controller->AproxPosition(*tattoo);
        benchmark::DoNotOptimize(tattoo->transform().localPosition);
    }
    state.counters["pixels"] = static_cast<double>(state.range(0));
    Close();
}
BENCHMARK(BM_TattooSearchFromOffTheHand)->ArgName("off")->Arg(10)->Arg(100)->Arg(400);

// Five painted nails with ten decorations each, and twenty tattoos.
void BM_DressedHandStart(benchmark::State& state) {
    // OpenHand is not used because the records must be in place before the scene loads, and the
    // load belongs to the timed loop.
    platform::Log::SetEcho(false);
    platform::Engine::Init({.headless = true});
    scenes::RegisterAll();
    const auto decals = lacquerly::ContentDataAsset::Load("decals");
    const auto tattoos = lacquerly::ContentDataAsset::Load("tattoos");
    for (int finger = 0; finger < 5; ++finger) {
        GlobalVariables::nailTextures[finger] = std::make_shared<platform::Texture2D>(300, 400);
        auto list = std::make_shared<lacquerly::NailDecorationList>();
        for (int d = 0; d < 10; ++d) {
            lacquerly::NailDecorationData record;
            // The modulo reuses sprites when there are fewer than ten: with four, decoration 5
            // takes sprite 1. The content must not be empty.
            record.decoSprite = decals->content[static_cast<std::size_t>(d) % decals->content.size()];
            // Spreads the ten along a diagonal, from (-100, -150) to (80, 120).
            record.decoPosition = {d * 20.0f - 100.0f, d * 30.0f - 150.0f, 0.0f};
            record.decoSizeDelta = {80, 80};
            list->push_back(record);
        }
        GlobalVariables::nailDecoDataPerFinger[finger] = list;
    }
    for (int t = 0; t < 20; ++t) {
        lacquerly::HandTattooData record;
        record.tattooSprite = tattoos->content[static_cast<std::size_t>(t) % tattoos->content.size()];
        record.tattooPosition = {t * 8.0f - 80.0f, t * 5.0f - 50.0f, 0.0f};
        record.tattooSizeDelta = {60, 60};
        // Appends, and the library may call this function several times to settle its iteration
        // count, so the figure of twenty relies on the reset in Close.
        GlobalVariables::handTattooData->push_back(record);
    }
    for (auto _ : state) {
        platform::SceneManager::LoadNow("GameplayHand");
        platform::Engine::RunFrame();  // the components start
    }
    Close();
}
BENCHMARK(BM_DressedHandStart)->Unit(benchmark::kMillisecond);

}  // namespace
