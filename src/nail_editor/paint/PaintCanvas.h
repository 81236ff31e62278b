#pragma once
// The paint engine's canvas and brush: the nail texture as bytes in memory, the paint mask,
// the lock region and every brush setting the dab tools read. `Tintwork` is this state plus
// the engine wiring (pointer, raycast, visible texture); the dab tools take a PaintCanvas so
// that they run, and are tested, without a scene.
//
// Rules:
// - Every byte array holds four bytes (r, g, b, a) per pixel, row 0 at the BOTTOM; pixel
//   (x, y) starts at byte (y * texWidth + x) * 4. pixels, maskPixels and lockMaskPixels all
//   have the canvas's size; the lock region is byte 0 of each pixel's four (1 = inside).
// - Dabs never write outside the canvas and record the rectangle they may have changed, so
//   an upload copies only that rectangle (TakeChangedRect).
// - Fields keep the names and initial values the scenes and the undo history use.
// - Dabs read the lock region through lockRuns, built from lockMaskPixels when the region is
//   grown; a writer that changes lockMaskPixels in place calls LockRegionChanged.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "nail_editor/paint/LockRuns.h"
#include "nail_editor/paint/PaintModes.h"
#include "platform/Texture2D.h"

namespace lacquerly {

class PaintCanvas {
public:
    // Brush.
    BrushProperties brushMode = BrushProperties::Default;
    bool connectBrushStokes = true;  // copied into undo steps only
    platform::Color32 paintColor{255, 0, 0, 255};
    int brushSize = 24;  // radius of vector dabs, canvas pixels
    bool useAdditiveColors = true;
    float brushAlphaStrength = 0.5f;
    DrawMode drawMode = DrawMode::CustomBrush;

    // Lock region.
    bool useLockArea = false;
    bool useMaskLayerOnly = false;  // grow the region on maskPixels instead of pixels
    bool useThreshold = false;
    std::uint8_t paintThreshold = 128;
    std::vector<std::uint8_t> lockMaskPixels;
    LockRuns lockRuns;  // lockMaskPixels as runs per row, with the mask's soft rim
    bool canDrawOnBlack = true;
    platform::Color32 clearColor{255, 255, 255, 255};

    // Stamp image, as read by ReadCurrentCustomBrush.
    platform::TexturePtr customBrush;
    bool useCustomBrushAlpha = true;
    std::vector<std::uint8_t> customBrushBytes;
    int customBrushWidth = 0;
    int customBrushHeight = 0;
    int customBrushWidthHalf = 0;

    // Pattern image, as read by ReadCurrentCustomPattern.
    platform::TexturePtr pattenTexture;
    std::vector<std::uint8_t> patternBrushBytes;
    int customPatternWidth = 0;
    int customPatternHeight = 0;
    // The pattern repeated across the canvas's width: row r holds pattern row r's pixels
    // for canvas columns 0..texWidth-1, so that a dab reads the pattern under any span of a
    // canvas row y as one straight run at row y % customPatternHeight. Made on first use
    // after the pattern or the canvas's width changed; null without a pattern. A writer of
    // patternBrushBytes calls PatternChanged.
    const std::uint8_t* PatternAcrossCanvas();
    void PatternChanged() { patternAcross_.clear(); }
    // Whether every pixel of that pattern paints (alpha above the pattern's threshold), as
    // the catalogue's patterns do: then a dab copies its rows instead of choosing per
    // pixel. Read after PatternAcrossCanvas gave the pattern.
    bool PatternPaintsEveryPixel() const { return patternPaintsEveryPixel_; }

    // Canvas.
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> maskPixels;
    int texWidth = 0;
    int texHeight = 0;

    // Dab shape and line settings. Line painting and rectangular dabs are never selected by
    // the game; the values are kept because undo steps capture and restore them.
    bool isLinePaint = false;
    VectorBrush vectorBrushType = VectorBrush::Circle;
    bool isPatternLine = false;
    int lineEdgeSize = 2;
    bool useMaskImage = false;

    // Pixel addressing.
    bool IsOnCanvas(int x, int y) const { return x >= 0 && y >= 0 && x < texWidth && y < texHeight; }
    std::size_t PixelIndex(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(texWidth) + static_cast<std::size_t>(x)) * 4;
    }
    std::size_t ByteCount() const {
        return static_cast<std::size_t>(texWidth) * static_cast<std::size_t>(texHeight) * 4;
    }
    // True when the array holds a full canvas worth of pixels (the lock region and the mask
    // may be missing or left over from a canvas of another size).
    bool CoversCanvas(const std::vector<std::uint8_t>& bytes) const { return bytes.size() == ByteCount(); }

    // Rebuilds lockRuns from lockMaskPixels, with the rim from the mask's alpha when
    // `rimFromMask` and the mask covers the canvas.
    void LockRegionChanged(bool rimFromMask);

    // The stroke in progress: the coverage its dabs gave the pixels they painted in part,
    // so that where dabs overlap a pixel keeps the highest coverage instead of a sum (see
    // VectorBrushesTools). Each cell is the stroke's number << 8 | coverage.
    struct StrokeCoverage {
        std::vector<std::uint16_t> cells;
        std::uint16_t stroke = 0;  // 0: none begun on this canvas
    } strokeCoverage;

    // Change tracking for uploads.
    void MarkChanged(const platform::PixelRect& rect);  // clipped to the canvas
    void MarkWholeCanvasChanged();
    bool HasChanges() const { return changedMaxX_ >= changedMinX_; }
    // The rectangle changed since the last call (empty when nothing changed); forgets it.
    platform::PixelRect TakeChangedRect();

private:
    std::vector<std::uint8_t> patternAcross_;
    int patternAcrossWidth_ = 0;
    bool patternPaintsEveryPixel_ = false;
    int changedMinX_ = 0, changedMinY_ = 0;
    int changedMaxX_ = -1, changedMaxY_ = -1;  // inclusive; max < min means nothing changed
};

}  // namespace lacquerly
