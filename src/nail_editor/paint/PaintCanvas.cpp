/*
 * Keeps the canvas's derived state in step with its bytes: the rectangle to upload, the lock runs
 * and the pattern repeated across the width. Marked rectangles are clipped and merged into one
 * bounding box until TakeChangedRect hands it out and empties it.
 */
#include "nail_editor/paint/PaintCanvas.h"

#include <algorithm>
#include <cstring>

#include "nail_editor/paint/PixelOps.h"

namespace lacquerly {

void PaintCanvas::MarkChanged(const platform::PixelRect& rect) {
    const int x0 = std::max(rect.x, 0);
    const int y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.width, texWidth) - 1;
    const int y1 = std::min(rect.y + rect.height, texHeight) - 1;
    if (x1 < x0 || y1 < y0) return;
    // The first rectangle replaces the bounds, since merging with the empty 0..-1 would stretch it
    // to the canvas's corner.
    if (!HasChanges()) {
        changedMinX_ = x0, changedMinY_ = y0, changedMaxX_ = x1, changedMaxY_ = y1;
        return;
    }
    changedMinX_ = std::min(changedMinX_, x0);
    changedMinY_ = std::min(changedMinY_, y0);
    changedMaxX_ = std::max(changedMaxX_, x1);
    changedMaxY_ = std::max(changedMaxY_, y1);
}

void PaintCanvas::LockRegionChanged(bool rimFromMask) {
    lockRuns.Build(lockMaskPixels, rimFromMask && CoversCanvas(maskPixels) ? &maskPixels : nullptr, texWidth, texHeight);
}

const std::uint8_t* PaintCanvas::PatternAcrossCanvas() {
    const std::size_t pw = static_cast<std::size_t>(std::max(customPatternWidth, 0));
    const std::size_t ph = static_cast<std::size_t>(std::max(customPatternHeight, 0));
    const std::size_t w = static_cast<std::size_t>(std::max(texWidth, 0));
    if (pw == 0 || ph == 0 || w == 0 || patternBrushBytes.size() < pw * ph * 4) return nullptr;
    // Only the size and canvas width are compared, so new pattern bytes of the same height go
    // unnoticed unless PatternChanged has emptied the copy.
    if (patternAcross_.size() == ph * w * 4 && patternAcrossWidth_ == texWidth) return patternAcross_.data();
    patternAcross_.resize(ph * w * 4);
    patternAcrossWidth_ = texWidth;
    patternPaintsEveryPixel_ = true;
    for (std::size_t i = 3; i < pw * ph * 4; i += 4)
        patternPaintsEveryPixel_ &= patternBrushBytes[i] > pixel_ops::kPatternOpaqueAlpha;
    for (std::size_t y = 0; y < ph; ++y) {
        const std::uint8_t* from = patternBrushBytes.data() + y * pw * 4;
        std::uint8_t* to = patternAcross_.data() + y * w * 4;
        // The last copy is cut at the canvas edge: a 128 pixel pattern on a 300 pixel row is
        // copied as 128, 128 and 44.
        for (std::size_t x = 0; x < w; x += pw) std::memcpy(to + x * 4, from, std::min(pw, w - x) * 4);
    }
    return patternAcross_.data();
}

void PaintCanvas::MarkWholeCanvasChanged() { MarkChanged({0, 0, texWidth, texHeight}); }

platform::PixelRect PaintCanvas::TakeChangedRect() {
    if (!HasChanges()) return {};
    const platform::PixelRect rect{changedMinX_, changedMinY_, changedMaxX_ - changedMinX_ + 1,
                                   changedMaxY_ - changedMinY_ + 1};
    // Back to max < min, which HasChanges reads as nothing changed.
    changedMinX_ = changedMinY_ = 0;
    changedMaxX_ = changedMaxY_ = -1;
    return rect;
}

}  // namespace lacquerly
