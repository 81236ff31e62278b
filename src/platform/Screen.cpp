/*
 * Fits the reference view, centred, into an output and maps points into whichever viewport was set
 * last.
 */
#include "platform/Screen.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Screen::SetOutputSize(int outputWidth, int outputHeight) {
    // The smaller ratio wins: 1920 x 1080 gives 0.5625, so a 608 x 1080 view at x 656, y 0.
    float scale = std::min(outputWidth / kReferenceWidth, outputHeight / kReferenceHeight);
    int w = std::max(1, static_cast<int>(std::lround(kReferenceWidth * scale)));
    int h = std::max(1, static_cast<int>(std::lround(kReferenceHeight * scale)));
    viewport_ = {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

Viewport Screen::ReplaceViewport(const Viewport& view) {
    const Viewport replaced = viewport_;
    viewport_ = view;
    return replaced;
}

// Points in the letterbox bars are not clamped: they come out negative or past the view's size.
glm::vec2 Screen::OutputToScreen(glm::vec2 output) {
    return {output.x - viewport_.x, viewport_.height - (output.y - viewport_.y)};
}

}  // namespace platform
