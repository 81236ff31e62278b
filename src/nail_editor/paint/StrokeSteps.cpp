/*
 * Turns canvas points into calls of the vector and bitmap brush tools. DabOf picks the kind of dab
 * from the canvas's modes, and strokes, single stamps and PaintsVectorDabs all ask it, so they
 * agree. PaintStrokePoints replays a recorded range by handing each point and its predecessor to
 * PaintStrokeStep. Nothing is kept here between calls.
 */
#include "nail_editor/paint/StrokeSteps.h"

#include <cmath>

#include "nail_editor/paint/BitmapBrushesTools.h"
#include "nail_editor/paint/VectorBrushesTools.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

// What one dab of the drawing and brush modes puts down, decided once for a tap and a stroke:
// a vector dab, plain or patterned, or the image stamp; flood fill paints none.
enum class Dab { Circle, PatternCircle, Stamp, None };
// brushMode counts only in the Default draw mode: CustomBrush stamps even when brushMode is
// Pattern.
Dab DabOf(DrawMode drawMode, BrushProperties brushMode) {
    switch (drawMode) {
        case DrawMode::Default: return brushMode == BrushProperties::Pattern ? Dab::PatternCircle : Dab::Circle;
        case DrawMode::Pattern: return Dab::PatternCircle;
        case DrawMode::CustomBrush: return Dab::Stamp;
        default: return Dab::None;
    }
}

}  // namespace

int StrokeSteps::CanvasPixel(float v) {
    constexpr float kFar = 1 << 30;
    if (!std::isfinite(v)) return -(1 << 30);
    // Clamped before the cast, since converting a float beyond int's range is undefined. So 12.9
    // gives 12, -0.5 gives 0 and 5e9 gives 1073741824.
    return static_cast<int>(v > kFar ? kFar : (v < -kFar ? -kFar : v));
}

bool StrokeSteps::PaintsVectorDabs(const PaintCanvas& canvas) {
    const Dab dab = DabOf(canvas.drawMode, canvas.brushMode);
    return dab == Dab::Circle || dab == Dab::PatternCircle;
}

bool StrokeSteps::PaintStrokeStep(PaintCanvas& canvas, glm::vec2 previous, glm::vec2 point, bool startsAfresh) {
    // A fresh start skips this test, as its previous point may be a mere placeholder.
    if (!startsAfresh && !canvas.useAdditiveColors && point == previous) return false;
    const Dab dab = DabOf(canvas.drawMode, canvas.brushMode);
    switch (dab) {
        case Dab::Circle:
        case Dab::PatternCircle: {
            const bool pattern = dab == Dab::PatternCircle;
            if (startsAfresh) {
                VectorBrushesTools::BeginStroke(canvas);
                VectorBrushesTools::DrawStrokeDab(point, pattern, canvas);
            } else {
                VectorBrushesTools::DrawStrokeSegment(previous, point, pattern, canvas);
            }
            break;
        }
        case Dab::Stamp:
            BitmapBrushesTools::DrawCustomBrush2(CanvasPixel(point.x), CanvasPixel(point.y), canvas);
            break;
        case Dab::None: break;  // flood-fill strokes are never selected by the game
    }
    return true;
}

void StrokeSteps::PaintStrokePoints(PaintCanvas& canvas, const std::vector<glm::vec2>& points,
                                    const std::vector<std::uint32_t>& freshStarts, std::size_t from, std::size_t to) {
    to = std::min(to, points.size());
    // One cursor walks freshStarts beside the points, so the list must ascend. With from = 5 and
    // starts {3, 7}, the 3 is skipped and point 7 starts afresh.
    std::size_t nextFresh = 0;
    while (nextFresh < freshStarts.size() && freshStarts[nextFresh] < from) ++nextFresh;
    for (std::size_t i = from; i < to; ++i) {
        bool fresh = i == 0;
        while (nextFresh < freshStarts.size() && freshStarts[nextFresh] <= i) fresh |= freshStarts[nextFresh++] == i;
        // The predecessor may lie before `from`, so a stroke replayed in consecutive ranges still
        // joins up. Point 0 is always fresh, so its zero is never drawn from.
        const glm::vec2 previous = i == 0 ? glm::vec2(0.0f) : points[i - 1];
        PaintStrokeStep(canvas, previous, points[i], fresh);
    }
}

void StrokeSteps::StampAt(PaintCanvas& canvas, glm::vec2 point) {
    // Unlike stroke dabs, vector stamps are placed on whole pixels.
    const int x = CanvasPixel(point.x), y = CanvasPixel(point.y);
    switch (DabOf(canvas.drawMode, canvas.brushMode)) {
        case Dab::Circle: VectorBrushesTools::DrawCircle(x, y, canvas); break;
        case Dab::PatternCircle: VectorBrushesTools::DrawPatternCircle(x, y, canvas); break;
        case Dab::Stamp:
            platform::Log::Info("Drawing custom brush from immediate draw");
            BitmapBrushesTools::DrawCustomBrush2(x, y, canvas);
            break;
        case Dab::None: platform::Log::Info("TWK: Unknown drawing mode:" + ToString(canvas.drawMode)); break;
    }
}

}  // namespace lacquerly
