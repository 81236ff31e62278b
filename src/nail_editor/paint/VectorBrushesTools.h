#pragma once
// Circular and patterned dabs, strokes of dabs and lines of dabs on the canvas bytes.
// Callers upload afterwards.
//
// Rules:
// - A dab of radius r = brushSize is a soft disc (DabShape): pixels within r - 1.5 of its
//   centre are painted whole, the rim out to r in part, and pixels at distance r or more
//   stay untouched.
// - With canDrawOnBlack off, a dab whose centre pixel is opaque black paints nothing.
// - With useLockArea, only the lock region and the nail's soft rim around it change (no
//   region = nothing inside it); a rim pixel is painted in part, by the mask's alpha.
// - Painting in part blends toward the dab's colour (or pattern pixel) by the coverage.
//   Additive dabs blend each channel: trunc(d + (t - d) * f), f within 0..1; on the rim, f
//   in 1/256 steps scaled by the coverage, blended as a solid rim is (rounded).
// - A stroke is a chain of dabs: where its dabs overlap, a pixel keeps the highest coverage
//   any of them gave it, so the rim stays as soft however close the dabs lie. (Additive
//   strokes add up, as additive dabs do.)
// - Coordinates off the canvas are fine: only the on-canvas part of a dab is painted.
#include <glm/vec2.hpp>

#include "nail_editor/paint/PaintCanvas.h"

namespace lacquerly {

class VectorBrushesTools {
public:
    // Where a stroke's dabs lie apart at most, as a share of the brush radius.
    static constexpr float kStrokeSpacing = 0.25f;

    // One dab centred on pixel (x, y), a stroke of its own.
    // A solid dab in paintColor; additive with f = brushAlphaStrength * paintColor.a / 255.
    static void DrawCircle(int x, int y, PaintCanvas& engine);
    // A dab of the tiled pattern: not additive, pattern pixels with alpha above 100 replace
    // the canvas pixel; additive, each blends with f = brushAlphaStrength * p.a / 255.
    static void DrawPatternCircle(int x, int y, PaintCanvas& engine);

    // --- Strokes. Points are canvas points as the pointer gives them: pixel (x, y) covers
    //     x..x+1, y..y+1, so a point at a pixel's middle centres the dab on that pixel;
    //     centres are placed to a quarter of a pixel.
    // Starts a stroke: the coverage of the strokes before no longer counts.
    static void BeginStroke(PaintCanvas& engine);
    // One dab of the stroke at `point`, solid or patterned.
    static void DrawStrokeDab(glm::vec2 point, bool pattern, PaintCanvas& engine);
    // Dabs from `from` (already painted) to `to`, evenly spaced at most kStrokeSpacing *
    // brushSize apart, the last one at `to`. A segment of length 0 paints one dab at `to`
    // when additive (a held pointer keeps adding) and nothing otherwise.
    static void DrawStrokeSegment(glm::vec2 from, glm::vec2 to, bool pattern, PaintCanvas& engine);

    // Bresenham from `from` to `to` (truncated, both ends included), one dab each time the
    // count of walked points exceeds brushSize / 2; the count then restarts.
    static void DrawLine(glm::vec2 from, glm::vec2 to, PaintCanvas& engine);
    static void DrawLineWithPattern(glm::vec2 from, glm::vec2 to, PaintCanvas& engine);

    // Dabs blend eight pixels at a time where the processor can (AVX2), four otherwise;
    // off, they take four on any processor, so that tests check both ways on one machine.
    static void UseWideLanes(bool on);
};

}  // namespace lacquerly
