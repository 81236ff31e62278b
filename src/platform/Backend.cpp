#include "platform/Backend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/AppIdentity.h"
#include "platform/AppLifecycle.h"
#include "platform/FileSystem.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Screen.h"

namespace platform {

TexturePtr Backend::ReadPixels() {
    const Viewport& vp = Screen::viewport();
    auto texture = std::make_shared<Texture2D>(vp.width, vp.height, TextureFormat::RGB24);
    texture->name = "screen capture";
    SDL_Rect rect{vp.x, vp.y, vp.width, vp.height};
    // Read straight into the texture, then its rows turned round in place: a capture costs one
    // screen's pixels, not two.
    std::vector<std::uint8_t>& pixels = texture->RawData();
    if (SDL_RenderReadPixels(renderer(), &rect, SDL_PIXELFORMAT_RGB24, pixels.data(), vp.width * 3) != 0) {
        Log::Warning(std::string("ReadPixels failed: ") + SDL_GetError());
        std::fill(pixels.begin(), pixels.end(), std::uint8_t{0});
        return texture;
    }
    const std::size_t stride = static_cast<std::size_t>(vp.width) * 3;
    for (int top = 0, bottom = vp.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * stride),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
    texture->Apply();
    return texture;
}

namespace {
// Translates SDL events into the engine's one pointer and back key.
bool HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Input::PointerDown(Screen::OutputToScreen({e.button.x, e.button.y}));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Input::PointerUp(Screen::OutputToScreen({e.button.x, e.button.y}));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::PointerMove(Screen::OutputToScreen({e.motion.x, e.motion.y}));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Every finger is counted; only the first one is the pointer. Its position arrives
            // normalised to the window.
            if (e.type == SDL_FINGERDOWN) Input::TouchDown();
            else if (e.type == SDL_FINGERUP) Input::TouchUp();
            if (e.tfinger.fingerId != 0) break;
            int w = 0, h = 0;
            SDL_Window* window = SDL_GetWindowFromID(e.tfinger.windowID);
            if (window) SDL_GetWindowSize(window, &w, &h);
            glm::vec2 p = Screen::OutputToScreen({e.tfinger.x * w, e.tfinger.y * h});
            if (e.type == SDL_FINGERDOWN) Input::PointerDown(p);
            else if (e.type == SDL_FINGERUP) Input::PointerUp(p);
            else Input::PointerMove(p);
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE)) Input::Back();
            break;
        default: AppLifecycle::HandleEvent(e); break;
    }
    return true;
}

constexpr int kWindowIconPixels = 64;  // the window manager scales it for title bars and switchers

// The window's icon, rasterised from its SVG; without one the window keeps the system's.
void SetWindowIcon(SDL_Window* window, const std::string& assetPath) {
    if (assetPath.empty()) return;
    SDL_Surface* icon = nullptr;
    if (std::optional<std::vector<std::uint8_t>> svg = FileSystem::ReadAsset(assetPath)) {
        if (SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()))) {
            icon = IMG_LoadSizedSVG_RW(rw, kWindowIconPixels, kWindowIconPixels);
            SDL_RWclose(rw);
        }
    }
    if (!icon) {
        Log::Warning("Window: no icon from '" + assetPath + "' (" + SDL_GetError() + "); the window shows the system's");
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

WindowBackend::~WindowBackend() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool WindowBackend::Init() {
    // The desktop matches a window to its menu entry (and so its icon) by this name, read as the video system starts.
    if (const std::string id = AppIdentity::appId(); !id.empty()) {
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", id.c_str(), /*overwrite=*/0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", id.c_str(), /*overwrite=*/0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
        return false;
    }
    // The Android back key arrives as a key event instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A portrait phone screen is taller than most desktops: fit the window to the display.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        double scale = std::min({1.0, 0.9 * usable.w / width_, 0.9 * usable.h / height_});
        width_ = std::max(1, static_cast<int>(width_ * scale));
        height_ = std::max(1, static_cast<int>(height_ * scale));
    }
    window_ = SDL_CreateWindow("Lacquerly", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return false;
    }
    SetWindowIcon(window_, AppIdentity::iconAsset());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Screen::SetOutputSize(outputWidth(), outputHeight());
    AppLifecycle::Install();
    return true;
}

bool WindowBackend::PollEvents() {
    SDL_Event e;
    bool running = true;
    while (SDL_PollEvent(&e)) running = HandleEvent(e) && running;
    Screen::SetOutputSize(outputWidth(), outputHeight());
    return running;
}

// Nothing to draw in the background: sleep until the system has news (or a moment has passed).
void WindowBackend::IdleInBackground() { SDL_WaitEventTimeout(nullptr, 100); }

void WindowBackend::Present() { SDL_RenderPresent(renderer_); }

int WindowBackend::outputWidth() const {
    int w = width_, h = height_;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int WindowBackend::outputHeight() const {
    int w = width_, h = height_;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

HeadlessBackend::~HeadlessBackend() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool HeadlessBackend::Init() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Log::Error(std::string("Cannot create the off-screen surface: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("Cannot create the software renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Screen::SetOutputSize(width_, height_);
    return true;
}

bool HeadlessBackend::PollEvents() {
    // No window: input comes only from the script runner and tests. The app's own events
    // (a test sending the app to the background) are taken from SDL's queue, if it runs, and
    // so is the quit SDL posts on SIGTERM or SIGINT: the run ends as a window's close does.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return true;
    // The pump turns a caught signal into its quit event; nothing else here reads the rest
    // of the queue, so it is dropped rather than left to fill it.
    SDL_PumpEvents();
    SDL_Event e;
    bool running = true;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_APP_DIDENTERFOREGROUND) > 0) {
        if (e.type == SDL_QUIT) running = false;
        else AppLifecycle::HandleEvent(e);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return running;
}

}  // namespace platform
