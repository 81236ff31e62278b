#include "platform/Engine.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/Animator.h"
#include "platform/AppLifecycle.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/BackgroundWork.h"
#include "platform/EventSystem.h"
#include "platform/FileSystem.h"
#include "platform/FontLibrary.h"
#include "platform/Input.h"
#include "platform/Lifecycle.h"
#include "platform/Log.h"
#include "platform/PictureDecoding.h"
#include "platform/SceneManager.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/ScriptRunner.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"

namespace platform {
namespace {

constexpr int kOwnMappingBytes = 256 * 1024;

struct State {
    EngineOptions options;
    std::unique_ptr<Backend> backend;
    Renderer renderer;
    std::function<void()> inputSource;
    ScriptRunner* script = nullptr;
    bool renderRequested = false;
    bool wholeRequested = false;
    bool renderedThisFrame = false;
    bool inFrame = false;
    long lastWholeFrame = -1;  // the last frame drawn with no picture left out
    bool stop = false;
    int exitCode = 0;
    Uint64 lastTicks = 0;
};

std::unique_ptr<State>& EngineState() {
    static std::unique_ptr<State> state;
    return state;
}

void Render(bool complete = false) {
    auto& s = *EngineState();
    s.renderer.RenderFrame(*s.backend, complete);
    s.renderedThisFrame = true;
    if (s.renderer.lastFrameComplete()) s.lastWholeFrame = Time::frameCount();
}

double FrameDuration() {
    auto& s = *EngineState();
    if (s.backend->fixedStep()) return s.options.fixedStep;
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = s.lastTicks ? static_cast<double>(now - s.lastTicks) / SDL_GetPerformanceFrequency()
                            : s.options.fixedStep;
    s.lastTicks = now;
    return dt > 0.1 ? 0.1 : dt;  // a stall (dragging the window) must not make the game jump
}

}  // namespace

bool Engine::Init(const EngineOptions& options) {
    if (EngineState()) return true;
#ifdef __GLIBC__
    // Pictures' pixels are large: each gets a mapping of its own, which goes back to the system
    // as soon as it is freed, whichever thread decoded it. Left to itself glibc raises this
    // threshold as large blocks are freed and keeps them in per-thread heaps.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
    EngineState() = std::make_unique<State>();
    auto& s = *EngineState();
    s.options = options;
    if (options.headless) {
        s.backend = std::make_unique<HeadlessBackend>(options.width, options.height);
    } else {
        s.backend = std::make_unique<WindowBackend>(options.width, options.height);
    }
    if (!s.backend->Init()) {
        EngineState().reset();
        return false;
    }
    Time::Reset();
    Input::Reset();
    EventSystem::Reset();
    // The pictures of a scene that ended go before the next scene's come.
    SceneManager::SetOnSceneEnded([] { EngineState()->renderer.cache().DropOrphans(); });
    return true;
}

void Engine::Shutdown() {
    if (!EngineState()) return;
    SceneManager::SetOnSceneEnded({});
    SceneManager::UnloadAll();
    // What the scenes asked to be written as they ended is written before the game goes.
    BackgroundWork::Shutdown();
    PictureDecoding::Shutdown();
    Scheduler::Clear();
    Lifecycle::Reset();
    SettingsStore::Save();
    AppLifecycle::Uninstall();
    EngineState()->renderer.cache().Clear();
    FontLibrary::CloseAll();
    AudioSystem::Shutdown();
    EngineState().reset();
}

bool Engine::initialized() { return static_cast<bool>(EngineState()); }

void Engine::RunFrame() {
    auto& s = *EngineState();
    s.renderedThisFrame = false;

    // 1. Input: the back-end's events (the app's trips to the background among them), the
    //    frame's time, then a test's or a tool's input and the script's commands. In the
    //    background nothing runs and no time passes; the first frame back lasts one
    //    ordinary step.
    Input::BeginFrame();
    if (!s.backend->PollEvents()) Application::Quit();
    if (AppLifecycle::inBackground()) {
        s.lastTicks = 0;
        s.backend->IdleInBackground();
        return;
    }
    s.inFrame = true;
    Time::BeginFrame(FrameDuration());
    if (s.inputSource) s.inputSource();
    if (s.script) s.script->RunCommands();
    // 2. Start of components that became active since the last frame.
    Lifecycle::RunStarts();
    // 3. Pointer events to the UI and the script's button click (where a tap's click runs),
    //    then every component's Update.
    EventSystem::ProcessPointer();
    if (s.script) s.script->RunQueuedClick();
    Lifecycle::RunUpdates();
    // 4. Routines waiting for a frame, a time, a condition or a load; due delayed calls;
    //    background loads advance; animations step.
    Scheduler::ResumeAfterUpdate();
    SceneManager::AdvanceBackgroundLoads(
        {.waitForPictures = s.backend->fixedStep() && !s.options.picturesInRealTime,
         .picturesDrawnIn = [&s](Scene& scene) { return s.renderer.PicturesDrawnIn(*s.backend, scene); },
         .drawable = [&s](const TexturePtr& t) { return s.renderer.cache().DrawableNow(t); }});
    Animator::StepAll();
    // 5. LateUpdate, then sources hand their volume and mute changes to the mixer.
    Lifecycle::RunLateUpdates();
    AudioSystem::Update();
    // 6. Render (headless: only when something will look at this frame).
    const bool waitForPictures = s.wholeRequested && s.backend->fixedStep() && !s.options.picturesInRealTime;
    if (s.backend->rendersEveryFrame() || s.renderRequested) Render(waitForPictures);
    s.renderRequested = false;
    s.wholeRequested = false;
    // 7. Routines waiting for the end of the frame (screen captures read the frame here).
    Scheduler::ResumeEndOfFrame();
    if (s.renderedThisFrame) s.backend->Present();
    // 8. Objects destroyed during the frame go.
    Lifecycle::FlushDestroys();
    // 9. A pending scene load replaces the scene.
    SceneManager::ApplyPendingLoad();
    // 10. Settings changed in this frame reach the disk: a process ended from outside (as
    //     Android ends a background app) keeps every answer the player gave.
    SettingsStore::Save();
    s.inFrame = false;

    if (s.options.maxFrames >= 0 && Time::frameCount() >= s.options.maxFrames) s.stop = true;
}

int Engine::Run() {
    auto& s = *EngineState();
    while (!s.stop && !Application::quitRequested()) RunFrame();
    return s.exitCode;
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !EngineState()->stop; ++i) RunFrame();
}

void Engine::RunSeconds(double seconds) {
    RunFrames(static_cast<int>(seconds / EngineState()->options.fixedStep + 0.5));
}

void Engine::RequestRender() {
    if (EngineState()) EngineState()->renderRequested = true;
}

void Engine::RequestWholeFrame() {
    if (!EngineState()) return;
    EngineState()->renderRequested = true;
    EngineState()->wholeRequested = true;
}

bool Engine::DrawnWholeSince(long sinceFrame) { return EngineState() && EngineState()->lastWholeFrame >= sinceFrame; }

TexturePtr Engine::CaptureFrame() {
    auto& s = *EngineState();
    // Inside a frame the picture is the frame's own; between frames (tests, tools) the scene
    // may have changed since, so it is drawn afresh.
    // A capture shows every picture: one still being decoded is waited for.
    if (!s.renderedThisFrame || !s.inFrame || !s.renderer.lastFrameComplete()) Render(true);
    return s.backend->ReadPixels();
}

TexturePtr Engine::CapturePicture(int minWidth) {
    auto& s = *EngineState();
    const Viewport view = Screen::viewport();
    const int width = std::max(minWidth, view.width);
    const int height = static_cast<int>(std::lround(width * Screen::kReferenceHeight / Screen::kReferenceWidth));
    SDL_Renderer* r = s.backend->renderer();
    // The headless surface's own format: drawn at the screen's size, the picture is the
    // screen's frame pixel for pixel (blending rounds alike).
    SDL_Texture* target = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height)
                            : nullptr;
    SDL_Texture* previous = r ? SDL_GetRenderTarget(r) : nullptr;
    if (!target || SDL_SetRenderTarget(r, target) != 0) {
        Log::Warning(std::string("Engine: cannot draw a picture off the screen (") + SDL_GetError() +
                     "); the picture has the screen's size");
        if (target) SDL_DestroyTexture(target);
        return CaptureFrame();
    }
    Screen::ReplaceViewport({0, 0, width, height});
    // Every picture in it, as in a captured frame: one still being decoded is waited for.
    s.renderer.RenderFrame(*s.backend, /*complete=*/true);
    TexturePtr picture = s.backend->ReadPixels();
    Screen::ReplaceViewport(view);
    SDL_SetRenderTarget(r, previous);
    SDL_DestroyTexture(target);
    return picture;
}

bool Engine::SaveScreenshot(const std::string& path) {
    TexturePtr frame = CaptureFrame();
    std::vector<std::uint8_t> png = frame->EncodeToPNG();
    if (png.empty()) return false;
    // Replaced whole or not at all: a run killed mid-write must not leave half a picture.
    if (!FileSystem::WriteFileAtomic(path, png)) {
        Log::Warning("Cannot write screenshot " + path);
        return false;
    }
    return true;
}

Backend* Engine::backend() { return EngineState() ? EngineState()->backend.get() : nullptr; }
Renderer& Engine::renderer() { return EngineState()->renderer; }
const EngineOptions& Engine::options() { return EngineState()->options; }
void Engine::SetInputSource(std::function<void()> source) { EngineState()->inputSource = std::move(source); }
void Engine::SetScript(ScriptRunner* script) { EngineState()->script = script; }

void Engine::RequestStop(int code) {
    if (!EngineState()) return;
    EngineState()->stop = true;
    EngineState()->exitCode = code;
}

bool Engine::stopRequested() { return EngineState() && EngineState()->stop; }
int Engine::exitCode() { return EngineState() ? EngineState()->exitCode : 0; }

}  // namespace platform
