#include "nail_editor/paint/UStep.h"

#include <cmath>

namespace lacquerly {
namespace {

glm::vec4 ToFloatColor(engine::Color32 c) { return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f; }

// Rounded, so that a colour captured from 8 bits comes back exactly.
std::uint8_t ToByte(float v) {
    const float clamped = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}
engine::Color32 ToColor32(glm::vec4 c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace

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
    paintColor = ToFloatColor(e.paintColor);
    brushAlphaStrength = e.brushAlphaStrength;
    vectorBrushType = e.vectorBrushType;
    brushWidth = e.customBrushWidth;
    brushHeight = e.customBrushHeight;
    isLine = e.isLinePaint;
    isPatternLine = e.isPatternLine;
    lineEgdeSize = e.lineEdgeSize;
}

void UStep::SetPropertiesFromStep(PaintCanvas& e) const {
    e.brushMode = brushMode;
    e.drawMode = drawMode;
    e.brushSize = brushSize;
    e.customBrush = brushTexture;
    e.pattenTexture = patternTexture;
    e.useAdditiveColors = useAdditiveColors;
    e.canDrawOnBlack = canDrawOnBlack;
    e.useLockArea = useLockArea;
    e.useCustomBrushAlpha = useCustomBrushAlpha;
    e.connectBrushStokes = connectBrushStrokes;
    e.useMaskLayerOnly = useMaskLayerOnly;
    e.useThreshold = useTreshold;
    e.useMaskImage = useMaskImage;
    e.paintColor = ToColor32(paintColor);
    e.brushAlphaStrength = brushAlphaStrength;
    e.vectorBrushType = vectorBrushType;
    e.customBrushWidth = brushWidth;
    e.customBrushHeight = brushHeight;
    e.isLinePaint = isLine;
    e.isPatternLine = isPatternLine;
    e.lineEdgeSize = lineEgdeSize;
}

}  // namespace lacquerly
