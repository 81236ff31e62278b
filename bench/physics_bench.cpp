// The cost of one raycast: against the nail canvas alone, and against a busy scene.
#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include "bench/BenchScene.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/Physics.h"
#include "platform/SceneManager.h"

namespace {

using platform::GameObject;

// `quads` turned and scaled mesh quads stacked along the camera's view, each under a chain
// of three parents as UI objects are, so every raycast visits all of them.
void BuildScene(int quads, int boxes) {
    platform::Log::SetEcho(false);
    platform::Engine::Init({.headless = true, .width = 270, .height = 480});
    platform::SceneManager::Register("PhysicsBench", [quads, boxes](platform::Scene&) {
        GameObject* canvas = GameObject::Create("Canvas");
        GameObject* holder = GameObject::Create("Holder", GameObject::Create("Menu", canvas));
        holder->transform().localScale = {1.2f, 0.8f, 1};
        for (int i = 0; i < quads; ++i) {
            GameObject* q = GameObject::Create("Quad", holder);
            q->transform().localPosition = {0, 0, static_cast<float>(i)};
            q->transform().localRotation = glm::angleAxis(glm::radians(3.0f * i), glm::vec3(0, 0, 1));
            q->transform().localScale = {300, 200, 1};
            q->AddComponent<platform::MeshCollider>()->SetMesh(platform::Mesh::Quad(2, 1));
        }
        for (int i = 0; i < boxes; ++i) {
            GameObject* b = GameObject::Create("Box", holder);
            b->transform().localPosition = {0, 0, 100.0f + i};
            b->AddComponent<platform::BoxCollider>()->size = {400, 400, 0.5f};
        }
    });
    platform::SceneManager::LoadNow("PhysicsBench");
}

void BM_RaycastFromScreenPoint(benchmark::State& state) {
    BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const platform::Ray ray = platform::Camera::MainView().ScreenPointToRay({140, 250});
    platform::RaycastHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::Physics::Raycast(ray, hit));
        benchmark::DoNotOptimize(hit.textureCoord);
    }
    if (!hit.collider) state.SkipWithError("the ray missed the scene");
    bench::EndBenchScene();
}
BENCHMARK(BM_RaycastFromScreenPoint)->ArgNames({"quads", "boxes"})->Args({1, 0})->Args({50, 0})->Args({25, 25});

}  // namespace
