// The game's own scenes, headless at the reference size (1080 x 1920): one frame, updated
// and drawn, in each scene once its arrival has settled; the time from start to the first
// drawn frame; and the peak memory of the real game over the typical road.
//
// The hand is dressed before the scene loads as a busy player leaves it: five painted nails
// with twenty decorations each (decals and rhinestones), a ring on every finger, a bracelet
// and twenty tattoos. The main menu clears the design when it arrives, as it does in play.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "design/ContentDataAsset.h"
#include "design/GlobalVariables.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/AssetLoader.h"
#include "platform/Engine.h"
#include "platform/Gallery.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "scenes/SceneList.h"
#include "shell/Rate.h"
#include "shell/SoundManager.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using lacquerly::GlobalVariables;

// A data and gallery folder of the benchmark's own, removed with it.
class Scratch {
public:
    Scratch() {
        path_ = fs::temp_directory_path() / ("lq-scene-bench-" + std::to_string(::getpid()));
        fs::create_directories(path_ / "gallery");
        platform::Application::SetDataDirOverride(path_.string());
        platform::Gallery::SetFolderOverride((path_ / "gallery").string());
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

const Scratch& Folder() {
    // The headless game has no window and no sound card (main() does the same).
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    static Scratch scratch;
    return scratch;
}

void ResetRunState() {
    GlobalVariables::ResetToLaunchState();
    lacquerly::SoundManager::ResetForNewRun();
    lacquerly::Rate::appStartedNumber = 0;
    lacquerly::Rate::alreadyRated = 0;
}

platform::SpritePtr Item(const lacquerly::ContentDataAssetPtr& group, int i) {
    return group->content[static_cast<std::size_t>(i) % group->content.size()];
}

// A nail texture with colour everywhere, as a painted nail is.
platform::TexturePtr PaintedNail(int finger) {
    auto texture = std::make_shared<platform::Texture2D>(300, 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 300; ++x)
            texture->SetPixel(x, y,
                              {static_cast<std::uint8_t>(200 + finger * 10), static_cast<std::uint8_t>(x % 256),
                               static_cast<std::uint8_t>(y % 256), 255});
    texture->Apply();
    return texture;
}

// Five nails × twenty decorations, five rings, a bracelet and twenty tattoos.
void DressTheHand() {
    const auto decals = lacquerly::ContentDataAsset::Load("decals");
    const auto stones = lacquerly::ContentDataAsset::Load("rhinestones");
    const auto rings = lacquerly::ContentDataAsset::Load("rings");
    const auto bracelets = lacquerly::ContentDataAsset::Load("bracelets");
    const auto tattoos = lacquerly::ContentDataAsset::Load("tattoos");
    for (int finger = 0; finger < GlobalVariables::kFingerCount; ++finger) {
        GlobalVariables::nailTextures[finger] = PaintedNail(finger);
        auto list = std::make_shared<lacquerly::NailDecorationList>();
        for (int d = 0; d < 20; ++d) {
            lacquerly::NailDecorationData record;
            record.decoSprite = d % 2 ? Item(stones, d) : Item(decals, d);
            // Spread over the nail's frame (480 × 640, centred), turned a little each.
            record.decoPosition = {(d % 4) * 90.0f - 135.0f, (d / 4) * 110.0f - 220.0f, 0.0f};
            record.decoRotation = glm::angleAxis(glm::radians(d * 17.0f), glm::vec3(0, 0, 1));
            record.decoSizeDelta = {90.0f, 90.0f};
            list->push_back(record);
        }
        GlobalVariables::nailDecoDataPerFinger[finger] = list;
        GlobalVariables::savedRings[finger] = Item(rings, finger);
    }
    GlobalVariables::currentBracelet = Item(bracelets, 0);
    for (int t = 0; t < 20; ++t) {
        lacquerly::HandTattooData record;
        record.tattooSprite = Item(tattoos, t);
        record.tattooPosition = {(t % 5) * 40.0f - 80.0f, (t / 5) * 60.0f - 120.0f, 0.0f};
        record.tattooSizeDelta = {90.0f, 90.0f};
        GlobalVariables::handTattooData->push_back(record);
    }
}

bool StartEngine() {
    Folder();
    platform::Log::SetEcho(false);
    ResetRunState();
    if (!platform::Engine::Init({.headless = true})) return false;
    scenes::RegisterAll();
    return true;
}

void StopEngine() {
    platform::Engine::Shutdown();
    platform::SceneManager::ClearRegistry();
    platform::SettingsStore::ResetForTests();
    ResetRunState();
}

// Loads `scene` on a dressed hand and lets its arrival (transition, pop-ups, the nail
// editor's delayed set-up) finish.
void ArriveIn(const std::string& scene) {
    DressTheHand();
    GlobalVariables::currentFingerIndex = 2;
    platform::SceneManager::LoadNow(scene);
    platform::Engine::RunSeconds(scene == "Splash" ? 0.2 : 2.5);
}

// One frame, updated and drawn, in `range`'s scene.
void BM_SceneFrame(benchmark::State& state, const std::string& scene) {
    if (!StartEngine()) {
        state.SkipWithError("the headless engine did not start");
        return;
    }
    ArriveIn(scene);
    if (platform::SceneManager::GetActiveScene().name != scene) {
        state.SkipWithError(("the scene left for " + platform::SceneManager::GetActiveScene().name).c_str());
        StopEngine();
        return;
    }
    long reloads = 0;
    for (auto _ : state) {
        platform::Engine::RequestRender();
        platform::Engine::RunFrame();
        // The splash hands over to the main menu after a while: start it again.
        if (platform::SceneManager::GetActiveScene().name != scene) {
            state.PauseTiming();
            platform::SceneManager::LoadNow(scene);
            platform::Engine::RunFrames(2);
            ++reloads;
            state.ResumeTiming();
        }
    }
    state.counters["reloads"] = static_cast<double>(reloads);
    StopEngine();
}
// With --benchmark_repetitions, "min" is the figure to quote on a busy machine.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
BENCHMARK_CAPTURE(BM_SceneFrame, Splash, std::string("Splash"))
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(BM_SceneFrame, MainScene, std::string("MainScene"))
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(BM_SceneFrame, GameplayHand, std::string("GameplayHand"))
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(BM_SceneFrame, GameplayFinger, std::string("GameplayFinger"))
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(BM_SceneFrame, FinalScene, std::string("FinalScene"))
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

// One frame of a scene change in `scene`, against the scene's own frame in the same run: the
// transition cover lies over the settled scene at the alphas of its fade (a frame of each in
// turn, as a fade plays them), or opaque as it stays while the next scene's pictures come.
// "x_steady" is the cover frame's mean over the scene's frame without it (goal: 1.5 at most).
void BM_TransitionFrame(benchmark::State& state, const std::string& scene) {
    if (!StartEngine()) {
        state.SkipWithError("the headless engine did not start");
        return;
    }
    ArriveIn(scene);
    platform::GameObject* cover = platform::GameObject::Find("Canvas/TransitionScreen");
    auto* image = cover ? cover->GetComponent<platform::Image>() : nullptr;
    auto* animator = cover ? cover->GetComponent<platform::Animator>() : nullptr;
    if (platform::SceneManager::GetActiveScene().name != scene || !image || !animator) {
        state.SkipWithError("the scene or its transition cover is missing");
        StopEngine();
        return;
    }
    const bool opaque = state.range(0) != 0;
    auto frame = [] {
        platform::Engine::RequestRender();
        platform::Engine::RunFrame();
    };
    using Clock = std::chrono::steady_clock;
    auto timed = [&](int frames) {
        const auto begin = Clock::now();
        for (int i = 0; i < frames; ++i) frame();
        return std::chrono::duration<double, std::milli>(Clock::now() - begin).count() / frames;
    };
    for (int i = 0; i < 5; ++i) frame();
    const glm::vec3 away = cover->transform().localPosition;
    constexpr int kFadeFrames = 27;  // 0.45 s at 60 frames a second
    // The scene's own frame, measured between the cover's rounds so that load drifts alike.
    std::vector<double> steady, covered;
    long fadeFrame = 0;
    animator->SetEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        cover->transform().localPosition = away;
        image->color.a = 1.0f;
        steady.push_back(timed(3));
        cover->transform().localPosition = glm::vec3(0.0f);
        image->color.a = opaque ? 1.0f : static_cast<float>(1 + fadeFrame++ % (kFadeFrames - 1)) / kFadeFrames;
        state.ResumeTiming();
        const auto begin = Clock::now();
        frame();
        covered.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["steady_ms"] = median(steady);
    state.counters["cover_ms"] = median(covered);
    state.counters["x_steady"] = median(steady) > 0 ? median(covered) / median(steady) : 0.0;
    StopEngine();
}
BENCHMARK_CAPTURE(BM_TransitionFrame, MainScene, std::string("MainScene"))
    ->ArgName("opaque")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TransitionFrame, GameplayHand, std::string("GameplayHand"))
    ->ArgName("opaque")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TransitionFrame, GameplayFinger, std::string("GameplayFinger"))
    ->ArgName("opaque")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TransitionFrame, FinalScene, std::string("FinalScene"))
    ->ArgName("opaque")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// One frame updated but not drawn, as the headless runner plays frames nobody looks at.
void BM_SceneUpdateOnly(benchmark::State& state, const std::string& scene) {
    if (!StartEngine()) {
        state.SkipWithError("the headless engine did not start");
        return;
    }
    ArriveIn(scene);
    for (auto _ : state) platform::Engine::RunFrame();
    StopEngine();
}
BENCHMARK_CAPTURE(BM_SceneUpdateOnly, GameplayHand, std::string("GameplayHand"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneUpdateOnly, GameplayFinger, std::string("GameplayFinger"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneUpdateOnly, FinalScene, std::string("FinalScene"))->Unit(benchmark::kMillisecond);

// From nothing to the first drawn frame: the engine starts, the scene list is registered,
// the first scene loads and its first frame is drawn; then on until the splash, the first
// scene a player sees, has drawn its first frame. Pictures are loaded afresh each time, as
// at a launch.
void BM_StartToFirstFrame(benchmark::State& state) {
    Folder();
    platform::Log::SetEcho(false);
    long framesToSplash = 0;
    for (auto _ : state) {
        platform::AssetLoader::ClearCache();
        ResetRunState();
        platform::Engine::Init({.headless = true});
        scenes::RegisterAll();
        platform::SceneManager::LoadNow(platform::SceneManager::SceneNameAt(0));
        platform::Engine::RequestRender();
        platform::Engine::RunFrame();
        long frames = 1;
        while (platform::SceneManager::GetActiveScene().name != "Splash" && frames < 600) {
            platform::Engine::RunFrame();
            ++frames;
        }
        platform::Engine::RequestRender();
        platform::Engine::RunFrame();
        framesToSplash = frames + 1;
        state.PauseTiming();
        StopEngine();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(framesToSplash);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The typical road, played by the real game from its first scene with the pointer and the
// back key only: the main menu, a hand, nail 2 painted, a sticker and a decal, back to the
// hand, a ring, the showcase with a picture saved, home. Each SHOT is a screenshot: the
// headless game draws only the frames something looks at, and a player sees them all.
constexpr const char* kTypicalRoad = R"(wait-log "MenuMusic Played" 20
scene MainScene
SHOT
click Canvas/PopUps/PanelPrivacy/AnimationHolder/Body/ButtonAccept
click Canvas/ButtonPlay
wait 1
click Canvas/PopUps/PopUpHandSelection/AnimationHolder/Body/ButtonChoose
wait 2
scene GameplayHand
SHOT
click Canvas/Hand/Nails/Nail2
wait 2
scene GameplayFinger
SHOT
drag 360 750 540 745 720 750 over 0.5
click Canvas/Menu/ButtonsHolder/AnimationHolder/ColorsPanel/colorsHolder/Color6
drag 360 957 720 957 over 0.5
click Canvas/Menu/ButtonsHolder/AnimationHolder/CatalogueButtons/Button_stickers
wait 0.8
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item5
wait 1.4
click Canvas/Menu/ButtonsHolder/AnimationHolder/CatalogueButtons/Button_decals
wait 0.8
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item0
wait 1.4
drag 540 830 570 760 600 700 over 0.5
SHOT
click Canvas/Menu/ButtonsHolder/AnimationHolder/MenuRight/ButtonUndo
click Canvas/Menu/ButtonsHolder/AnimationHolder/MenuRight/ButtonRedo
click Canvas/Menu/ButtonsHolder/AnimationHolder/MenuLeft/GameplayHand
wait 2
scene GameplayHand
SHOT
click Canvas/Menu/ButtonsHolder/AnimationHolder/BottomButtons/ButtonRings
wait 0.8
click Canvas/PopUps/SelectionPopUp/AnimationHolder/Body/ScrollView/ItemsHolder/Item1
wait 1.4
click Canvas/Menu/ButtonsHolder/AnimationHolder/TopButtons/ButtonNext
wait 2
scene FinalScene
click Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonBackground
click Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonSparkles
wait 0.5
SHOT
click Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonCamera
wait 1
click Canvas/PopUps/PopUpDialogSavePicture/AnimationHolder/Body/ButtonsHolder/ButtonYes
wait 1.5
click Canvas/Menu/ButtonsHolder/AnimationHolder/ButtonHome
wait 2
scene MainScene
SHOT
)";

fs::path GameBinary() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path().parent_path() / "lacquerly";
}

// Peak resident memory of the real game (`lacquerly --headless --script`) over the road,
// at the reference size: the child's ru_maxrss.
void BM_TypicalRoadPeakMemory(benchmark::State& state) {
    const fs::path game = GameBinary();
    if (!fs::exists(game)) {
        state.SkipWithError("no lacquerly program next to the benchmarks' folder");
        return;
    }
    const fs::path folder = Folder().path() / "road";
    fs::create_directories(folder / "data");
    const fs::path script = folder / "road.txt";
    {
        std::string road = kTypicalRoad;
        int shot = 0;
        for (std::size_t at = road.find("SHOT"); at != std::string::npos; at = road.find("SHOT", at)) {
            const std::string line = "screenshot " + (folder / ("shot" + std::to_string(shot++) + ".png")).string();
            road.replace(at, 4, line);
            at += line.size();
        }
        std::ofstream(script) << road;
    }
    double peakMiB = 0;
    int failures = 0;
    for (auto _ : state) {
        // A first launch each time: the road accepts the privacy notice that only it shows.
        fs::remove_all(folder / "data");
        fs::remove_all(folder / "gallery");
        fs::create_directories(folder / "data");
        std::vector<std::string> args = {game.string(),   "--headless",
                                         "--script",      script.string(),
                                         "--data-dir",    (folder / "data").string(),
                                         "--gallery-dir", (folder / "gallery").string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string output = (folder / "output.txt").string();
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            state.SkipWithError("cannot start lacquerly");
            return;
        }
        int status = 0;
        struct rusage usage {};
        ::wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
        peakMiB = std::max(peakMiB, static_cast<double>(usage.ru_maxrss) / 1024.0);  // kilobytes on Linux
    }
    if (failures) {
        // The scratch folder goes with the benchmark: say here what the game said last.
        std::ifstream in(folder / "output.txt");
        std::string line, last;
        while (std::getline(in, line))
            if (!line.empty()) last = line;
        state.SkipWithError(("the road's script failed: " + last).c_str());
    }
    state.counters["peak_MiB"] = peakMiB;
}
BENCHMARK(BM_TypicalRoadPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
