// What keeping a design costs, and where: the autosave's part on the main thread (copying a
// fully dressed hand, its fingerprint for "kept", the records) against the worker's part
// (encoding five canvases and writing the folder), and reading a design back.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "design/ContentDataAsset.h"
#include "design/DesignFiles.h"
#include "design/DesignInProgress.h"
#include "design/DesignStore.h"
#include "design/GlobalVariables.h"
#include "design/StoredDesign.h"
#include "platform/Application.h"
#include "platform/BackgroundWork.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;
using lacquerly::DesignFiles;
using lacquerly::DesignInProgress;
using lacquerly::DesignStore;
using lacquerly::GlobalVariables;
using lacquerly::StoredDesign;

// Five painted nails of the canvas's size (300 x 400) with noise that compresses as paint does
// not, two decorations each, rings, a bracelet and three tattoos.
void DressTheHand() {
    platform::Log::SetEcho(false);
    const std::string data = (fs::temp_directory_path() / "lq-design-bench").string();
    fs::remove_all(data);
    platform::Application::SetDataDirOverride(data);
    GlobalVariables::ResetToLaunchState();
    std::uint32_t x = 12345;
    for (int f = 0; f < GlobalVariables::kFingerCount; ++f) {
        auto canvas = std::make_shared<platform::Texture2D>(300, 400, platform::TextureFormat::RGBA32);
        for (std::uint8_t& byte : canvas->RawData()) {
            x = x * 1664525u + 1013904223u;
            byte = static_cast<std::uint8_t>(x >> 24);
        }
        GlobalVariables::nailTextures[f] = canvas;
        auto list = std::make_shared<lacquerly::NailDecorationList>(2);
        (*list)[0].decoSprite = lacquerly::ContentDataAsset::Load("decals")->content.at(1);
        (*list)[1].decoSprite = lacquerly::ContentDataAsset::Load("rhinestones")->content.at(2);
        GlobalVariables::nailDecoDataPerFinger[f] = list;
        GlobalVariables::savedRings[f] = lacquerly::ContentDataAsset::Load("rings")->content.at(f);
    }
    GlobalVariables::currentBracelet = lacquerly::ContentDataAsset::Load("Bracelets")->content.at(0);
    GlobalVariables::handTattooData->resize(3);
    for (auto& t : *GlobalVariables::handTattooData)
        t.tattooSprite = lacquerly::ContentDataAsset::Load("tattoos")->content.at(1);
}

void Undress() {
    DesignStore::Flush();
    platform::BackgroundWork::Shutdown();
    GlobalVariables::ResetToLaunchState();
    fs::remove_all(fs::temp_directory_path() / "lq-design-bench");
    platform::Application::SetDataDirOverride("");
}

// The frame's share: SaveNow returns once the copy is handed to the worker.
void BM_AutosaveOnTheMainThread(benchmark::State& state) {
    DressTheHand();
    DesignInProgress::ResetForNewRun();
    for (auto _ : state) {
        // A pixel painted since the last save: the fingerprint has a canvas to checksum again.
        GlobalVariables::nailTextures[2]->RawData()[4] ^= 1;
        GlobalVariables::nailTextures[2]->Apply();
        DesignInProgress::SaveNow();
        state.PauseTiming();
        DesignStore::Flush();
        state.ResumeTiming();
    }
    Undress();
}
BENCHMARK(BM_AutosaveOnTheMainThread)->Unit(benchmark::kMillisecond);

// The worker's share: five canvases encoded, the records and the index written atomically.
void BM_AutosaveOnTheWorker(benchmark::State& state) {
    DressTheHand();
    const lacquerly::PreparedDesign prepared = DesignFiles::Prepare({}, StoredDesign::Capture());
    const std::string folder = DesignStore::InProgressPath();
    for (auto _ : state) benchmark::DoNotOptimize(DesignFiles::Write(folder, prepared));
    Undress();
}
BENCHMARK(BM_AutosaveOnTheWorker)->Unit(benchmark::kMillisecond);

// Opening a kept design: every file read, checked and decoded.
void BM_OpenADesign(benchmark::State& state) {
    DressTheHand();
    const std::string id = DesignStore::Keep(StoredDesign::Capture(), nullptr);
    DesignStore::Flush();
    for (auto _ : state) benchmark::DoNotOptimize(DesignStore::Open(id));
    Undress();
}
BENCHMARK(BM_OpenADesign)->Unit(benchmark::kMillisecond);

}  // namespace
