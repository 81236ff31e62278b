#pragma once
// The game's view in device pixels. The UI is laid out for a 1080 x 1920 portrait reference
// and scaled to fit the window with letterboxing; "screen" coordinates are pixels of that
// fitted view, from its bottom-left corner.
#include <glm/vec2.hpp>

namespace platform {

struct Viewport {
    int x = 0, y = 0, width = 1080, height = 1920;  // inside the output, top-left origin
};

class Screen {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    static int width() { return viewport_.width; }
    static int height() { return viewport_.height; }
    static const Viewport& viewport() { return viewport_; }
    // Fits the reference aspect into an output of the given size.
    static void SetOutputSize(int outputWidth, int outputHeight);
    // Output (window) pixel, top-left origin → screen pixel, bottom-left origin.
    static glm::vec2 OutputToScreen(glm::vec2 output);
    // Puts the view somewhere else for a while (a picture drawn off the screen) and gives the
    // one it replaced, to put back afterwards.
    static Viewport ReplaceViewport(const Viewport& view);

private:
    static inline Viewport viewport_;
};

}  // namespace platform
