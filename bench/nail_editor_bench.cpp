// The nail scene ("GameplayFinger") at the reference size, headless:
// - an undo after 10, 100 and 1,000 strokes of 30 points: with the canvas snapshots it
//   should stay flat, repainting at most one snapshot's worth of strokes;
// - the release of a stroke that takes a snapshot (the canvas written to the cache folder),
//   and what the snapshots of 10, 100 and 1,000 strokes take on the disk;
// - one frame of painting a stroke (the pointer held and moving over the nail), without and
//   with the frame drawn (the masked canvas is multiplied again where it changed), and a
//   drawn frame of the idle scene beside it; and both in one benchmark, strokes and idle
//   spells taking turns, with what painting adds to a drawn frame.
// The strokes of the undo benchmark are painted as the live stroke paints them (a dab at
// each point) and handed to the history, without running 31 frames each.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "design/GlobalVariables.h"
#include "nail_editor/PaintUndoManager.h"
#include "nail_editor/paint/Tintwork.h"
#include "nail_editor/paint/VectorBrushesTools.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "scenes/NailLayout.h"
#include "scenes/SceneList.h"

namespace {

using lacquerly::PaintUndoManager;
using lacquerly::Tintwork;
using lacquerly::UStep;

// The nail scene, set up and past its arrival transition, with its history in a folder of
// its own.
struct NailBench {
    Tintwork* paint = nullptr;
    PaintUndoManager* undo = nullptr;
    std::string folder;

    NailBench() {
        platform::Log::SetEcho(false);
        folder = (std::filesystem::temp_directory_path() / ("lq-nail-bench-" + std::to_string(::getpid()))).string();
        platform::FileSystem::CreateDirectories(folder);
        platform::Application::SetDataDirOverride(folder);
        lacquerly::GlobalVariables::ResetToLaunchState();
        platform::Engine::Init({.headless = true});
        platform::SceneManager::ClearRegistry();
        scenes::RegisterAll();
        platform::SceneManager::LoadNow("GameplayFinger");
        platform::Engine::RunSeconds(0.6);
        platform::GameObject* canvas = platform::GameObject::Find("PaintEngine");
        paint = canvas->GetComponent<Tintwork>();
        undo = canvas->GetComponent<PaintUndoManager>();
    }
    ~NailBench() {
        platform::Engine::SetInputSource({});
        platform::Engine::Shutdown();
        platform::SceneManager::ClearRegistry();
        platform::Application::SetDataDirOverride("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // What the snapshot files in the cache folder take on the disk.
    std::uintmax_t CacheBytes() const {
        std::uintmax_t total = 0;
        for (const std::string& file : platform::FileSystem::ListFiles(PaintUndoManager::CacheFolder()))
            total += std::filesystem::file_size(file);
        return total;
    }

    // Stroke i: 30 points zig-zagging over the nail, painted and recorded as a live stroke.
    void AddStroke(int i) {
        auto step = std::make_shared<UStep>();
        step->type = 1;
        step->SetStepPropertiesFromEngine(*paint);
        const float row = 40.0f + static_cast<float>((i * 37) % 300);
        for (int k = 0; k < 30; ++k) {
            const glm::vec2 p{40.0f + 7.5f * static_cast<float>(k),
                              row + 12.0f * std::sin(0.4f * static_cast<float>(k + i))};
            lacquerly::VectorBrushesTools::DrawCircle(static_cast<int>(p.x), static_cast<int>(p.y), *paint);
            step->drawCoordinates.push_back(p);
        }
        paint->UpdateTexture();
        undo->AddStep(step);
    }
};

void BM_UndoAfterStrokes(benchmark::State& state) {
    NailBench nail;
    const int strokes = static_cast<int>(state.range(0));
    for (int i = 0; i < strokes; ++i) nail.AddStroke(i);
    int repainted = 0;
    for (auto _ : state) {
        nail.undo->UndoLastStep();
        repainted = nail.undo->numberOfStepsSinceLastSnapshot;
        state.PauseTiming();
        nail.undo->RedoLastStep();
        state.ResumeTiming();
    }
    state.counters["repainted"] = repainted;
    state.counters["snapshots"] = nail.undo->snapshotCount();
    state.counters["cache_bytes"] = static_cast<double>(nail.CacheBytes());
}
BENCHMARK(BM_UndoAfterStrokes)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The tenth stroke's release: the step is kept and the canvas written to the cache folder.
void BM_StrokeReleaseWithSnapshot(benchmark::State& state) {
    NailBench nail;
    for (int i = 0; i < PaintUndoManager::kStepsPerSnapshot - 1; ++i) nail.AddStroke(i);
    auto step = std::make_shared<UStep>();
    step->type = 1;
    step->SetStepPropertiesFromEngine(*nail.paint);
    step->drawCoordinates.assign(30, glm::vec2(150, 200));
    for (auto _ : state) {
        nail.undo->AddStep(step);
        state.PauseTiming();
        nail.undo->UndoLastStep();
        nail.undo->redoSteps.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StrokeReleaseWithSnapshot)->Unit(benchmark::kMicrosecond);

// One frame of a stroke: the pointer goes round a circle on the nail, one point per frame.
void PaintFrames(benchmark::State& state, bool drawn) {
    NailBench nail;
    const glm::vec2 centre = glm::vec2(540.0f, 960.0f) + scenes::kNailCentreOnScreen;
    int frame = 0;
    platform::Engine::SetInputSource([&] {
        const float a = 0.15f * static_cast<float>(frame++);
        const glm::vec2 p = centre + 120.0f * glm::vec2(std::cos(a), std::sin(a));
        if (frame == 1) platform::Input::PointerDown(p);
        else platform::Input::PointerMove(p);
    });
    for (auto _ : state) {
        if (drawn) platform::Engine::RequestRender();
        platform::Engine::RunFrame();
    }
    platform::Engine::SetInputSource({});
    state.counters["dabs"] = static_cast<double>(frame);
}
// The same scene drawn with nobody painting: what the stroke adds to a drawn frame.
void BM_IdleFrameDrawn(benchmark::State& state) {
    NailBench nail;
    for (auto _ : state) {
        platform::Engine::RequestRender();
        platform::Engine::RunFrame();
    }
}
BENCHMARK(BM_IdleFrameDrawn)->Unit(benchmark::kMicrosecond);

void BM_PaintStrokeFrame(benchmark::State& state) { PaintFrames(state, false); }
void BM_PaintStrokeFrameDrawn(benchmark::State& state) { PaintFrames(state, true); }
BENCHMARK(BM_PaintStrokeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintStrokeFrameDrawn)->Unit(benchmark::kMicrosecond);

// Drawn frames of painting and of the idle scene in turns within one run, so that both
// see the same machine: a stroke of kFrames frames going round the nail (its first frame,
// the press, and its release are not counted), then kFrames frames with nobody touching.
void BM_PaintingFrameAgainstIdle(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kFrames = 30;
    NailBench nail;
    const glm::vec2 centre = glm::vec2(540.0f, 960.0f) + scenes::kNailCentreOnScreen;
    enum class Touch { Down, Move, Up, None };
    Touch touch = Touch::None;
    float angle = 0.0f;
    platform::Engine::SetInputSource([&] {
        const glm::vec2 p = centre + 120.0f * glm::vec2(std::cos(angle), std::sin(angle));
        if (touch == Touch::Down) platform::Input::PointerDown(p);
        if (touch == Touch::Move) platform::Input::PointerMove(p);
        if (touch == Touch::Up) platform::Input::PointerUp(p);
    });
    auto frame = [&](Touch t) {
        touch = t;
        platform::Engine::RequestRender();
        const auto t0 = Clock::now();
        platform::Engine::RunFrame();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    double paintingMs = 0, idleMs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame(Touch::Down);
        for (int i = 0; i < kFrames; ++i) {
            angle += 0.15f;
            paintingMs += frame(Touch::Move);
        }
        frame(Touch::Up);
        for (int i = 0; i < kFrames; ++i) idleMs += frame(Touch::None);
        frames += kFrames;
    }
    platform::Engine::SetInputSource({});
    state.counters["painting_ms"] = paintingMs / static_cast<double>(frames);
    state.counters["idle_ms"] = idleMs / static_cast<double>(frames);
    state.counters["painting_adds_ms"] = (paintingMs - idleMs) / static_cast<double>(frames);
}
BENCHMARK(BM_PaintingFrameAgainstIdle)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
