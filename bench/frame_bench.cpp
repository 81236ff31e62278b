// One frame of the loop, headless at the reference size, with a busy scene: every object
// has a small per-frame component and half of them draw a textured image. Measured with the
// frame drawn (as when a screenshot or a capture looks at it) and without (as the headless
// runner skips drawing frames nobody looks at). The empty scene gives the fixed cost of
// clearing the reference-sized surface.
#include <benchmark/benchmark.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "bench/BenchScene.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace {

using platform::GameObject;

// Sways its object a little each frame, so world placements change between frames.
class Sway : public platform::Component {
public:
    float phase = 0;
    void Update() override {
        phase += platform::Time::deltaTime();
        transform().localRotation = glm::angleAxis(0.2f * std::sin(phase), glm::vec3(0, 0, 1));
    }
};

platform::SpritePtr CheckerSprite() {
    auto texture = std::make_shared<platform::Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            texture->SetPixel(
                x, y, (x / 8 + y / 8) % 2 ? platform::Color32{230, 80, 140, 255} : platform::Color32{250, 240, 245, 255});
    texture->Apply();
    return platform::Sprite::Create(texture, "checker");
}

// `count` objects in rows across the canvas, under a holder as UI objects are.
void BuildScene(int count) {
    platform::Log::SetEcho(false);
    platform::Engine::Init({.headless = true});
    platform::SceneManager::Register("FrameBench", [count](platform::Scene&) {
        platform::SpritePtr sprite = CheckerSprite();
        GameObject* canvas = platform::Canvas::Create("Canvas");
        GameObject* holder = platform::Canvas::CreateRect("Holder", canvas, {1080, 1920});
        const int perRow = 40;
        for (int i = 0; i < count; ++i) {
            glm::vec2 at{-520.0f + 26.0f * (i % perRow), 900.0f - 26.0f * (i / perRow)};
            GameObject* o = platform::Canvas::CreateRect("Item", holder, {24, 24}, at);
            auto* sway = o->AddComponent<Sway>();
            sway->phase = 0.01f * i;
            if (i % 2 == 0) o->AddComponent<platform::Image>()->sprite = sprite;
        }
    });
    platform::SceneManager::LoadNow("FrameBench");
    platform::Engine::RunFrames(2);  // starts, first upload of the texture
}

void BM_FrameUpdateAndRender(benchmark::State& state) {
    BuildScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        platform::Engine::RequestRender();
        platform::Engine::RunFrame();
    }
    state.SetItemsProcessed(state.iterations());
    bench::EndBenchScene();
}
BENCHMARK(BM_FrameUpdateAndRender)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_FrameUpdateOnly(benchmark::State& state) {
    BuildScene(static_cast<int>(state.range(0)));
    for (auto _ : state) platform::Engine::RunFrame();
    state.SetItemsProcessed(state.iterations());
    bench::EndBenchScene();
}
BENCHMARK(BM_FrameUpdateOnly)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
