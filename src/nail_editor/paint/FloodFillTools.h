#pragma once
// The lock region: the canvas pixels that confined brushes may change, grown once per nail
// scene from the nail-shape mask.
//
// Rules:
// - Grown on maskPixels when useMaskLayerOnly, otherwise on the canvas pixels, from the seed
//   colour s = the source pixel at the seed.
// - An opaque black seed with canDrawOnBlack off keeps the previous region; any other seed
//   starts from an all-zero region.
// - First in, first out; neighbours in the order (x, y-1), (x+1, y), (x-1, y), (x, y+1).
//   A neighbour joins (and is queued) when every channel matches s or paintColor: equal
//   without useThreshold, within paintThreshold with it. The seed joins only when a
//   neighbour reaches it.
// - The grown region is laid out as runs per row (lockRuns); grown on the mask, the runs
//   carry the mask's soft rim around the region.
// - Each growth logs its name: "LockAreaFill" (canvas), "LockMaskFillWithTreshold" (canvas
//   with tolerance), "LockAreaFillWithThresholdMaskOnly" (mask with tolerance); the mask
//   without tolerance, the game's growth, logs nothing.
#include "nail_editor/paint/PaintCanvas.h"

namespace lacquerly {

class FloodFillTools {
public:
    static void CreateAreaLockMask(int x, int y, PaintCanvas& engine);
};

}  // namespace lacquerly
