// What the making-of record costs the main thread: turning a saved visit's undo history into
// the record's steps and keeping them (once per save), per step, and a hand step (a ring).
// The goal is under 10 us a step; the per-step figure is the "per_step" column.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "design/GlobalVariables.h"
#include "design/MakingOf.h"
#include "design/NailDecorationData.h"
#include "nail_editor/NailVisitRecord.h"
#include "nail_editor/paint/UStep.h"
#include "platform/Log.h"

namespace {

using lacquerly::GlobalVariables;
using lacquerly::MakingOf;
using lacquerly::MakingStep;
using lacquerly::NailVisitRecord;
using lacquerly::UStep;
using lacquerly::UStepPtr;

// `count` polish strokes of a medium brush, each a swipe of 60 frames' points across the canvas.
std::vector<UStepPtr> Strokes(int count) {
    std::vector<UStepPtr> strokes;
    for (int s = 0; s < count; ++s) {
        auto step = std::make_shared<UStep>();
        step->type = 1;  // a vector stroke: solid dabs, the game's polish brush
        step->madeAt = 1'700'000'000'000 + s;
        step->brushSize = 30;
        step->paintColor = {0.9f, 0.2f, 0.4f, 1.0f};
        for (int p = 0; p < 60; ++p) step->drawCoordinates.push_back({20.0f + 4.0f * p, 40.0f + (s % 300)});
        step->freshStarts.push_back(0);
        strokes.push_back(std::move(step));
    }
    return strokes;
}

void PerStep(benchmark::State& state, double steps) {
    state.counters["per_step"] =
        benchmark::Counter(steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MakingOfKeepsASavedVisit(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const int count = static_cast<int>(state.range(0));
    const std::vector<UStepPtr> kept = Strokes(count);
    const lacquerly::NailDecorationList saved;
    MakingOf::StartAfresh();
    NailVisitRecord visit;
    visit.Begin(0, nullptr);
    for (auto _ : state) {
        std::vector<MakingStep> steps;
        if (!visit.Steps(kept, nullptr, saved, steps)) state.SkipWithError("the visit could not be recorded");
        MakingOf::KeepVisit(0, nullptr, std::move(steps));
        benchmark::DoNotOptimize(GlobalVariables::makingOf->nails[0]);
    }
    PerStep(state, count);
    GlobalVariables::makingOf.reset();
}
BENCHMARK(BM_MakingOfKeepsASavedVisit)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_MakingOfAddsAHandStep(benchmark::State& state) {
    platform::Log::SetEcho(false);
    MakingOf::StartAfresh();
    int finger = 0;
    for (auto _ : state) {
        MakingOf::Ring(finger, nullptr);
        finger = (finger + 1) % GlobalVariables::kFingerCount;
        if (GlobalVariables::makingOf->hand.size() >= 1000) {
            state.PauseTiming();
            GlobalVariables::makingOf->hand.clear();
            state.ResumeTiming();
        }
    }
    PerStep(state, 1);
    GlobalVariables::makingOf.reset();
}
BENCHMARK(BM_MakingOfAddsAHandStep);

}  // namespace
