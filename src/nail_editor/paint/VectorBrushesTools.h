#pragma once
// Circular dabs and lines of dabs on the canvas bytes. Callers upload afterwards.
//
// Rules:
// - A dab of radius r = brushSize covers the offsets (dx, dy) with dx and dy from -r to r - 1
//   and dx^2 + dy^2 < r^2 strictly, so pixels at distance exactly r stay untouched.
// - With canDrawOnBlack off, a dab whose centre pixel is opaque black paints nothing.
// - With useLockArea, pixels outside the lock region never change (no region = nothing
//   inside it).
// - Additive dabs blend each channel: trunc(d + (t - d) * f), f within 0..1.
// - Coordinates off the canvas are fine: only the on-canvas part of a dab is painted.
#include <glm/vec2.hpp>

#include "nail_editor/paint/PaintCanvas.h"

namespace lacquerly {

class VectorBrushesTools {
public:
    // A solid dab in paintColor; additive with f = brushAlphaStrength * paintColor.a / 255.
    static void DrawCircle(int x, int y, PaintCanvas& engine);
    // A dab of the tiled pattern: not additive, pattern pixels with alpha above 100 replace
    // the canvas pixel; additive, each blends with f = brushAlphaStrength * p.a / 255.
    static void DrawPatternCircle(int x, int y, PaintCanvas& engine);

    // Bresenham from `from` to `to` (truncated, both ends included), one dab each time the
    // count of walked points exceeds brushSize / 2; the count then restarts.
    static void DrawLine(glm::vec2 from, glm::vec2 to, PaintCanvas& engine);
    static void DrawLineWithPattern(glm::vec2 from, glm::vec2 to, PaintCanvas& engine);
};

}  // namespace lacquerly
