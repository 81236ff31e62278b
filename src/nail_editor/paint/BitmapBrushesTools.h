#pragma once
// Image stamps on the canvas bytes, and reading the stamp and pattern images into bytes.
// Callers upload afterwards.
//
// Rules:
// - A stamp lays the image with its bottom-left corner at (x - width / 2, y - height / 2).
// - Skipped: canvas pixels off the canvas, image pixels with alpha 0, opaque black canvas
//   pixels when canDrawOnBlack is off, pixels outside the lock region when useLockArea.
// - By brushMode, a pixel becomes clearColor (Clear), paintColor (Default), the image pixel
//   (Simple; with useCustomBrushAlpha only where its alpha is above 100) or the tiled
//   pattern pixel (Pattern). Additive stamps blend toward that colour instead, with
//   f = b.a / 255 (useCustomBrushAlpha) or brushAlphaStrength * paintColor.a / 255.
// - A stamp needs its image read (ReadCurrentCustomBrush); one without logs and paints
//   nothing.
#include "nail_editor/paint/PaintCanvas.h"

namespace lacquerly {

class BitmapBrushesTools {
public:
    static void DrawCustomBrush2(int x, int y, PaintCanvas& engine);

    // customBrush into customBrushBytes, customBrushWidth/Height/WidthHalf.
    static void ReadCurrentCustomBrush(PaintCanvas& engine);
    // `pattern` into pattenTexture, patternBrushBytes, customPatternWidth/Height. Pattern
    // pixel for canvas pixel (x, y) is (x mod width, y mod height).
    static void ReadCurrentCustomPattern(PaintCanvas& engine, const platform::TexturePtr& pattern);
};

}  // namespace lacquerly
