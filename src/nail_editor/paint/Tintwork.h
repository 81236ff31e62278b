#pragma once
// The paint engine on "PaintEngine": the nail canvas (PaintCanvas) with the player's
// single-pointer strokes, immediate stamps and the upload to the visible texture.
//
// Rules:
// - Nothing paints before SetDrawingTexture. The given texture is only read: the engine
//   paints its own copy (`pixels`) and shows its own texture (`tex`).
// - Rays go from the main camera through a screen point against paintLayerMask; only a
//   first hit on the engine object's own collider is the canvas. Its texture coordinate
//   (u, v) is canvas point (u * texWidth, v * texHeight); dabs take it truncated.
// - The canvas shows on the engine object's MeshRenderer, or on its RawImage (the mesh
//   renderer switched off) when createCanvasMesh is set.
// - While drawEnabled, each frame: the stroke (press, hold, release), then at most one
//   upload of the rectangle that changed. Immediate stamps and UpdateTexture upload at once.
// - A frame with two or more fingers on the screen paints nothing. A stroke ends, and is
//   recorded, at its release, at the first frame with painting switched off, or at the
//   first frame with two or more fingers.
// - A touch that goes down over a UI graphic taking events (EventSystem::PressBeganOverUI)
//   is the UI's until it is lifted: no stroke, however short. HandlePointer does not look.
// - A stroke joins each frame's point to the last one with dabs at most a quarter of the
//   brush radius apart (vector brushes; image stamps go at the points only). A press, or a
//   return onto the canvas after leaving it, starts afresh with a dab at its point.
// - A vector stroke that leaves the canvas between two frames (the ray meets nothing) goes
//   on toward where the ray meets the canvas's plane, as far as a dab can still touch the
//   canvas; one that comes back starts afresh where it crossed that reach on its way in,
//   and so does one pressed beside the canvas. A quick swipe from beside the nail to
//   beside it thus paints the nail up to both edges, also when its press and first move,
//   or its last move and lift, share a frame (the press's and the lift's places count).
// - Strokes with undoEnabled build drawUndoStep (kind 1 vector, 0 stamp, 2 flood fill, one
//   point per frame on the canvas and one where it crossed the reach, the fresh starts
//   marked) and hand it to undoController on release. The history repaints them through
//   PaintStrokeStep, exactly as painted.
// - Misses and misuse are logged, never raised.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "nail_editor/paint/PaintCanvas.h"
#include "nail_editor/paint/PaintModes.h"
#include "nail_editor/paint/PaintUndoHistory.h"
#include "nail_editor/paint/UStep.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Texture2D.h"

namespace platform {
class GameObject;
}

namespace lacquerly {

// What a ray from the main camera met first: nothing, another collider, or the canvas's
// own collider (on the engine's object) at a texture coordinate.
struct CanvasHit {
    enum class Kind { Nothing, OtherCollider, Canvas };
    Kind kind = Kind::Nothing;
    glm::vec2 textureCoord{0.0f};  // (u, v) on the canvas, when kind is Canvas
    // When the ray met nothing: where it meets the plane of the canvas's own mesh collider,
    // as a canvas point (off the canvas), if it does.
    bool onPlane = false;
    glm::vec2 planePoint{0.0f};
};

// The pointer as one frame of stroke handling sees it.
struct PointerSample {
    bool pressed = false;   // went down this frame
    bool held = false;      // down this frame, the press frame included
    bool released = false;  // went up this frame
    glm::vec2 screenPosition{0.0f};
    // Where it went down, when it went down this frame (a quick swipe's press and first
    // move may share a frame).
    glm::vec2 pressPosition{0.0f};
};

class Tintwork : public platform::Component, public PaintCanvas {
public:
    // --- Fields the scene and the other nail-scene components use (the brush and canvas
    //     fields are PaintCanvas's).
    bool drawEnabled = false;
    platform::Ref<PaintUndoHistory> undoController;
    int paintLayerMask = ~0;                 // layers every canvas raycast considers (scene: "Paint")
    bool createCanvasMesh = false;           // show the canvas through the raw image, not the mesh
    std::string targetTexture = "_MainTex";  // the mesh renderer has one texture: its own
    bool undoEnabled = false;
    UStepPtr drawUndoStep;
    std::vector<std::uint8_t> undoPixels;  // the canvas at the last SetDrawingTexture
    platform::TexturePtr tex;
    glm::vec2 pixelUV{0.0f};
    glm::vec2 pixelUVOld{0.0f};
    bool wentOutside = false;
    bool textureNeedsUpdate = false;
    platform::Ref<platform::GameObject> raySource;
    bool useAlternativeRay = false;  // follow raySource's screen position, not the pointer
    bool multitouchEnabled = false;  // the multi-pointer mode is not provided
    glm::vec2 pixelUV_t{0.0f};

    // The toast of a stroke that misses every collider; the toast service sets it when it
    // runs (empty: no toast).
    std::function<void(std::string_view message)> showToast;

    // --- Canvas, mask and brushes. Each returns true when it did its work.
    bool SetDrawingTexture(const platform::TexturePtr& source);
    bool SetDrawingMask(const platform::TexturePtr& mask);
    // Solid or (with a pattern) patterned vector dabs of radius sizeX.
    bool SetVectorBrush(VectorBrush shape, int sizeX, int sizeY, glm::vec4 colour, const platform::TexturePtr& pattern,
                        bool additive, bool canDrawOnBlack, bool usesLockMasks, bool useBrushAlpha);
    // An image stamp; drawMode is left for the caller to set.
    bool SetBitmapBrush(const platform::TexturePtr& brush, BrushProperties mode, bool additive, bool canDrawOnBlack,
                        platform::Color32 colour, bool usesLockMasks, bool useBrushAlpha,
                        const platform::TexturePtr& pattern);
    void ReadCurrentCustomBrush();
    void ReadCurrentCustomPattern(const platform::TexturePtr& pattern);
    void CreateAreaLockMask(int x, int y);

    // --- Queries and one-off painting.
    bool IsRaycastInsideMask(glm::vec2 screenPoint);
    // One dab or stamp at the screen position of `point`, uploaded at once; false when the
    // point is off the canvas (nothing stamped). The canvas point stamped is pixelUV_t.
    bool ImmediateDraw(platform::GameObject* point);
    // Uploads the canvas now: the rectangle changed since the last upload, or all of it
    // when nothing was tracked (after a direct write to `pixels`).
    void UpdateTexture();
    // Copies the undo base into `destination` (the undo history passes `pixels`).
    void CopyUndoPixels(std::vector<std::uint8_t>& destination);
    // One frame of a stroke at canvas point `point`: a fresh start paints there alone,
    // otherwise the way on from `previous`. A point held still paints again only with an
    // additive brush. True when it painted.
    bool PaintStrokeStep(glm::vec2 previous, glm::vec2 point, bool startsAfresh);
    // True in a frame whose stroke put paint on the canvas (stamps and replays do not count):
    // what the brush sound and the first-stroke hint listen to.
    bool strokePaintedThisFrame() const;

    // --- Frames.
    void Update() override;
    // One frame of the single-pointer stroke; Update feeds it the engine's pointer.
    void HandlePointer(const PointerSample& pointer);

private:
    glm::vec2 StrokeScreenPoint(const PointerSample& pointer) const;
    CanvasHit Raycast(glm::vec2 screenPoint) const;
    void ShowCanvasTexture();
    glm::vec2 CanvasPoint(const CanvasHit& hit) const;
    bool PlanePoint(glm::vec2 screenPoint, glm::vec2& point) const;
    bool HandlePress(const CanvasHit& hit);
    void HandleHold(const CanvasHit& hit, bool pressed);
    void HandleRelease();
    // The stroke's next point: painted from the last one (or alone, fresh) and recorded.
    void StrokeTo(glm::vec2 point, bool fresh);
    // The last point from `inside` (on the canvas) toward `outside` where a dab of the brush
    // still touches the canvas.
    glm::vec2 ReachToward(glm::vec2 inside, glm::vec2 outside) const;
    bool ReachesOverTheEdge() const;
    UStepPtr NewStrokeStep() const;

    long strokePaintFrame_ = -1;  // the last frame a stroke painted in
    // Where the stroke's last frame met the canvas's plane off the canvas (none: it was on
    // the canvas, or nowhere on the plane).
    bool outsideKnown_ = false;
    glm::vec2 outsidePoint_{0.0f};
};

}  // namespace lacquerly
