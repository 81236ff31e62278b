#pragma once
// Where frames go: a window with a GPU renderer, or an off-screen surface (headless).
// Both draw through SDL_Renderer, so every scene looks the same in both.
#include <memory>
#include <string>

#include <SDL.h>

#include "platform/Texture2D.h"

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Init() = 0;
    // Feeds Input and the app's trips to the background; false when the player closed the window.
    virtual bool PollEvents() = 0;
    // Called instead of a frame while the app is in the background.
    virtual void IdleInBackground() {}
    virtual SDL_Renderer* renderer() = 0;
    virtual void Present() = 0;
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
    // Fixed-step back-ends give every frame the same duration; others measure it.
    virtual bool fixedStep() const = 0;
    // Headless only draws frames that something looks at.
    virtual bool rendersEveryFrame() const = 0;
    // The surface the renderer draws into when code may write into it too (after a flush of
    // SDL's drawing); nullptr when SDL keeps it (a window's).
    virtual SDL_Surface* drawSurface() { return nullptr; }
    // The current output as an RGB24 texture (row 0 at the bottom), the viewport only.
    TexturePtr ReadPixels();
};

class WindowBackend : public Backend {
public:
    WindowBackend(int width, int height) : width_(width), height_(height) {}
    ~WindowBackend() override;
    bool Init() override;
    bool PollEvents() override;
    void IdleInBackground() override;
    SDL_Renderer* renderer() override { return renderer_; }
    void Present() override;
    int outputWidth() const override;
    int outputHeight() const override;
    bool fixedStep() const override { return false; }
    bool rendersEveryFrame() const override { return true; }

private:
    int width_, height_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int width, int height) : width_(width), height_(height) {}
    ~HeadlessBackend() override;
    bool Init() override;
    bool PollEvents() override;
    SDL_Renderer* renderer() override { return renderer_; }
    void Present() override {}
    int outputWidth() const override { return width_; }
    int outputHeight() const override { return height_; }
    bool fixedStep() const override { return true; }
    bool rendersEveryFrame() const override { return false; }
    SDL_Surface* drawSurface() override { return surface_; }

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform
