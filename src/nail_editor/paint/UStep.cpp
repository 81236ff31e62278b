/*
 * Carries brush settings between the paint engine and an undo step: one method captures them, the
 * other writes the same fields back for a repaint. Canvas points and sticker data are left alone.
 */
#include "nail_editor/paint/UStep.h"

#include "nail_editor/paint/PaintUtils.h"

namespace lacquerly {

// A setting added here needs its mirror in SetPropertiesFromStep, or a replay paints with whatever
// the engine then holds.
void UStep::SetStepPropertiesFromEngine(const PaintCanvas& e) {
    brushMode = e.brushMode;
    drawMode = e.drawMode;
    brushSize = e.brushSize;
    brushTexture = e.customBrush;
    patternTexture = e.pattenTexture;
    useAdditiveColors = e.useAdditiveColors;
    canDrawOnBlack = e.canDrawOnBlack;
    useLockArea = e.useLockArea;
    useCustomBrushAlpha = e.useCustomBrushAlpha;
    connectBrushStrokes = e.connectBrushStokes;
    useMaskLayerOnly = e.useMaskLayerOnly;
    useTreshold = e.useThreshold;
    useMaskImage = e.useMaskImage;
    paintColor = PaintUtils::ToColor(e.paintColor);
    brushAlphaStrength = e.brushAlphaStrength;
    vectorBrushType = e.vectorBrushType;
    brushWidth = e.customBrushWidth;
    brushHeight = e.customBrushHeight;
    isLine = e.isLinePaint;
    isPatternLine = e.isPatternLine;
    lineEgdeSize = e.lineEdgeSize;
}

// Overwrites the live brush without saving it, so a caller that needs it back must capture it
// first.
void UStep::SetPropertiesFromStep(PaintCanvas& e) const {
    e.brushMode = brushMode;
    e.drawMode = drawMode;
    e.brushSize = brushSize;
    e.customBrush = brushTexture;
    // Pattern dabs read patternBrushBytes, which this assignment leaves unchanged.
    e.pattenTexture = patternTexture;
    e.useAdditiveColors = useAdditiveColors;
    e.canDrawOnBlack = canDrawOnBlack;
    // Only the flag travels: confined vector dabs use the engine's current lockMaskPixels and
    // paint nothing if those do not cover the canvas.
    e.useLockArea = useLockArea;
    e.useCustomBrushAlpha = useCustomBrushAlpha;
    e.connectBrushStokes = connectBrushStrokes;
    e.useMaskLayerOnly = useMaskLayerOnly;
    e.useThreshold = useTreshold;
    e.useMaskImage = useMaskImage;
    e.paintColor = PaintUtils::ToColor32(paintColor);
    e.brushAlphaStrength = brushAlphaStrength;
    e.vectorBrushType = vectorBrushType;
    e.customBrushWidth = brushWidth;
    e.customBrushHeight = brushHeight;
    e.isLinePaint = isLine;
    e.isPatternLine = isPatternLine;
    e.lineEdgeSize = lineEgdeSize;
}

}  // namespace lacquerly
