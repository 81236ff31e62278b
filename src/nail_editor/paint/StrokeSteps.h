#pragma once
// How a stroke and a stamp put paint on a canvas, once for every painter: the live stroke
// and immediate stamps of Tintwork, the undo history's repaint, and the time-lapse's replay
// of a design's record. Each works on a PaintCanvas alone, so a replay needs no scene.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "nail_editor/paint/PaintCanvas.h"

namespace lacquerly {

class StrokeSteps {
public:
    // Canvas points are truncated toward zero; anything non-finite or absurd lands far off
    // the canvas, where every dab skips it.
    static int CanvasPixel(float v);
    // One frame of a stroke at canvas point `point`: a fresh start paints there alone,
    // otherwise the way on from `previous`. A point held still paints again only with an
    // additive brush. True when it painted.
    static bool PaintStrokeStep(PaintCanvas& canvas, glm::vec2 previous, glm::vec2 point, bool startsAfresh);
    // Whether the canvas's brush puts vector dabs down (plain or patterned), not image stamps.
    static bool PaintsVectorDabs(const PaintCanvas& canvas);
    // Points [from, to) of a recorded stroke, each as the live stroke painted it, starting
    // afresh at point 0 and at every point `freshStarts` names.
    static void PaintStrokePoints(PaintCanvas& canvas, const std::vector<glm::vec2>& points,
                                  const std::vector<std::uint32_t>& freshStarts, std::size_t from, std::size_t to);
    // One dab or stamp of the canvas's brush at canvas point `point` (an immediate stamp).
    static void StampAt(PaintCanvas& canvas, glm::vec2 point);
};

}  // namespace lacquerly
