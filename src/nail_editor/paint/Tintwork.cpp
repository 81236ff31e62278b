#include "nail_editor/paint/Tintwork.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "nail_editor/paint/BitmapBrushesTools.h"
#include "nail_editor/paint/FloodFillTools.h"
#include "nail_editor/paint/PaintUtils.h"
#include "nail_editor/paint/StrokeSteps.h"
#include "nail_editor/paint/VectorBrushesTools.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/RawImage.h"
#include "platform/Time.h"

namespace lacquerly {
namespace {

using CanvasPixelOf = int (*)(float);
constexpr CanvasPixelOf CanvasPixel = &StrokeSteps::CanvasPixel;

int StepKindOf(DrawMode mode) {
    switch (mode) {
        case DrawMode::CustomBrush: return 0;
        case DrawMode::FloodFill: return 2;
        default: return 1;  // Default and Pattern: vector dabs
    }
}

}  // namespace

// --- Canvas, mask and brushes -------------------------------------------------------------

bool Tintwork::SetDrawingTexture(const platform::TexturePtr& source) {
    if (!source) {
        platform::Log::Warning("TWK: SetDrawingTexture without a texture; the canvas stays as it was");
        return false;
    }
    texWidth = source->width();
    texHeight = source->height();
    tex = std::make_shared<platform::Texture2D>(texWidth, texHeight, platform::TextureFormat::RGBA32);
    tex->name = "PaintCanvas";
    pixels = PaintUtils::ReadPixels32(*source);
    pixels.resize(ByteCount());  // a texture's bytes always match its size; this keeps it so
    std::memcpy(tex->RawData().data(), pixels.data(), pixels.size());
    tex->Apply();
    TakeChangedRect();  // the whole canvas has just been uploaded
    textureNeedsUpdate = false;
    ShowCanvasTexture();
    if (undoEnabled) undoPixels = pixels;
    return true;
}

bool Tintwork::SetDrawingMask(const platform::TexturePtr& mask) {
    if (!mask) {
        platform::Log::Warning("TWK: SetDrawingMask without a texture");
        return false;
    }
    if (mask->width() != texWidth || mask->height() != texHeight)
        platform::Log::Warning("TWK: paint mask is " + std::to_string(mask->width()) + "x" +
                               std::to_string(mask->height()) + ", the canvas " + std::to_string(texWidth) + "x" +
                               std::to_string(texHeight) + "; the lock region cannot grow on it");
    maskPixels = PaintUtils::ReadPixels32(*mask);
    return true;
}

bool Tintwork::SetVectorBrush(VectorBrush shape, int sizeX, int sizeY, glm::vec4 colour,
                              const platform::TexturePtr& pattern, bool additive, bool drawOnBlack, bool usesLockMasks,
                              bool useBrushAlpha) {
    vectorBrushType = shape;
    if (pattern) {
        drawMode = DrawMode::Pattern;
        ReadCurrentCustomPattern(pattern);
        brushMode = BrushProperties::Pattern;
    } else {
        drawMode = DrawMode::Default;
        paintColor = PaintUtils::ToColor32(colour);
        brushMode = BrushProperties::Default;
    }
    useAdditiveColors = additive;
    canDrawOnBlack = drawOnBlack;
    useCustomBrushAlpha = useBrushAlpha;
    useLockArea = usesLockMasks;
    brushSize = sizeX;
    // Rectangular dabs would use these; the stamp sizes are read again with the next stamp.
    customBrushWidth = sizeY;
    customBrushHeight = sizeX;
    isLinePaint = false;
    return true;
}

bool Tintwork::SetBitmapBrush(const platform::TexturePtr& brush, BrushProperties mode, bool additive, bool drawOnBlack,
                              platform::Color32 colour, bool usesLockMasks, bool useBrushAlpha,
                              const platform::TexturePtr& pattern) {
    customBrush = brush;
    ReadCurrentCustomBrush();
    useAdditiveColors = additive;
    brushMode = mode;
    canDrawOnBlack = drawOnBlack;
    paintColor = colour;
    useLockArea = useMaskLayerOnly = useThreshold = usesLockMasks;
    useCustomBrushAlpha = useBrushAlpha;
    if (pattern) ReadCurrentCustomPattern(pattern);
    isLinePaint = false;
    return true;
}

void Tintwork::ReadCurrentCustomBrush() { BitmapBrushesTools::ReadCurrentCustomBrush(*this); }

void Tintwork::ReadCurrentCustomPattern(const platform::TexturePtr& pattern) {
    BitmapBrushesTools::ReadCurrentCustomPattern(*this, pattern);
}

void Tintwork::CreateAreaLockMask(int x, int y) { FloodFillTools::CreateAreaLockMask(x, y, *this); }

// --- Queries and one-off painting ---------------------------------------------------------

bool Tintwork::IsRaycastInsideMask(glm::vec2 screenPoint) {
    const CanvasHit hit = Raycast(screenPoint);
    if (hit.kind != CanvasHit::Kind::Canvas) return false;
    const std::int64_t row = CanvasPixel(hit.textureCoord.y * static_cast<float>(texHeight));
    const std::int64_t column = CanvasPixel(hit.textureCoord.x * static_cast<float>(texWidth));
    const std::int64_t index = (std::int64_t{texWidth} * row + column) * 4;
    return index >= 0 && static_cast<std::size_t>(index) < pixels.size() &&
           static_cast<std::size_t>(index) < lockMaskPixels.size() &&
           lockMaskPixels[static_cast<std::size_t>(index)] == 1;
}

bool Tintwork::ImmediateDraw(platform::GameObject* point) {
    if (!point) {
        platform::Log::Warning("TWK: ImmediateDraw without an object to stamp under");
        return false;
    }
    const glm::vec3 screen = platform::Camera::MainView().WorldToScreenPoint(point->transform().position());
    const CanvasHit hit = Raycast({screen.x, screen.y});
    if (hit.kind == CanvasHit::Kind::Nothing) {
        platform::Log::Info("WENT OUTSIDE COLLIDER");
        return false;
    }
    if (hit.kind == CanvasHit::Kind::OtherCollider) {
        platform::Log::Info("HIT SOME OTHER COLLIDER");
        return false;
    }
    pixelUV_t = CanvasPoint(hit);
    StrokeSteps::StampAt(*this, pixelUV_t);
    textureNeedsUpdate = true;
    UpdateTexture();
    return true;
}

void Tintwork::UpdateTexture() {
    textureNeedsUpdate = false;
    if (!tex || tex->width() != texWidth || tex->height() != texHeight || !CoversCanvas(pixels)) return;
    platform::PixelRect rect = TakeChangedRect();
    if (rect.Empty()) rect = {0, 0, texWidth, texHeight};
    // Row by row: the changed rectangle is usually a dab wide, the canvas much wider.
    std::uint8_t* out = tex->RawData().data();
    const std::size_t rowBytes = static_cast<std::size_t>(rect.width) * 4;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        const std::size_t at = PixelIndex(rect.x, y);
        std::memcpy(out + at, pixels.data() + at, rowBytes);
    }
    tex->ApplyRect(rect);
}

void Tintwork::CopyUndoPixels(std::vector<std::uint8_t>& destination) {
    if (!CoversCanvas(undoPixels)) {
        platform::Log::Warning("TWK: no undo base for this canvas; nothing copied");
        return;
    }
    destination = undoPixels;
    if (&destination == &pixels) MarkWholeCanvasChanged();
}

// --- Frames -------------------------------------------------------------------------------

void Tintwork::Update() {
    // Painting switched off mid-stroke (a decoration selecting itself) ends the stroke here:
    // what it painted becomes its undo step, so no paint is left outside the history.
    if (!drawEnabled) {
        if (drawUndoStep) HandleRelease();
        return;
    }
    // Two or more fingers are no stroke: such a frame paints and records nothing. A stroke
    // under way ends with what it painted, and a finger left on the nail starts afresh.
    if (platform::Input::touchCount() >= 2) {
        if (drawUndoStep) HandleRelease();
        wentOutside = true;
        outsideKnown_ = false;
        return;
    }
    PointerSample pointer;
    pointer.pressed = platform::Input::pointerDown();
    // A tap shorter than a frame goes down and up in the same frame: it still paints once.
    pointer.held = platform::Input::pointerHeld() || pointer.pressed;
    pointer.released = platform::Input::pointerUp();
    pointer.screenPosition = platform::Input::pointerPosition();
    pointer.pressPosition = pointer.pressed ? platform::Input::pointerDownPosition() : pointer.screenPosition;
    // A touch that goes down on the UI (a button, an open pop-up, a decoration) belongs to
    // the UI until it is lifted: it never paints the nail beneath, however short. The press
    // is asked, not the pointer's place now: a quick tap on a delete control has hidden the
    // control before this update runs.
    if (!platform::EventSystem::PressBeganOverUI()) HandlePointer(pointer);
    if (textureNeedsUpdate) UpdateTexture();
}

void Tintwork::HandlePointer(const PointerSample& pointer) {
    if (pointer.pressed && pointer.held && !useAlternativeRay && pointer.pressPosition != pointer.screenPosition) {
        // Pressed and moved on in one frame: the press first, as a frame of its own would
        // have it, then the move.
        PointerSample press = pointer;
        press.screenPosition = pointer.pressPosition;
        press.released = false;
        HandlePointer(press);
        PointerSample moved = pointer;
        moved.pressed = false;
        moved.pressPosition = pointer.screenPosition;
        HandlePointer(moved);
        return;
    }
    if (pointer.released && !pointer.held && !wentOutside && (drawUndoStep || !undoEnabled) && ReachesOverTheEdge() &&
        !useAlternativeRay) {
        // Lifted off the canvas in the frame that moved there: the stroke reaches the edge.
        const CanvasHit hit = Raycast(pointer.screenPosition);
        if (hit.kind == CanvasHit::Kind::Nothing && hit.onPlane) StrokeTo(ReachToward(pixelUV, hit.planePoint), false);
    }
    if (pointer.pressed || pointer.held) {
        const CanvasHit hit = Raycast(StrokeScreenPoint(pointer));
        if (pointer.pressed) outsideKnown_ = false;
        const bool begun = !pointer.pressed || HandlePress(hit);
        if (begun && pointer.held) HandleHold(hit, pointer.pressed);
        if (begun && pointer.pressed && hit.kind == CanvasHit::Kind::Canvas) pixelUVOld = pixelUV;
        // Remembered for the frame that comes back onto the canvas.
        outsideKnown_ = hit.kind == CanvasHit::Kind::Nothing && hit.onPlane;
        outsidePoint_ = hit.planePoint;
        if (!begun) return;
    }
    if (pointer.released) HandleRelease();
}

// False when the frame ends here: a confined stroke must start on the canvas.
bool Tintwork::HandlePress(const CanvasHit& hit) {
    wentOutside = false;
    if (!useLockArea) return true;
    if (hit.kind != CanvasHit::Kind::Canvas) {
        // The stroke has not begun: wherever it first reaches the canvas, it starts afresh
        // there rather than joining the last stroke's end.
        wentOutside = true;
        return false;
    }
    // The engine's input has a single pointer, so there is no multi-touch to switch off.
    if (undoEnabled) drawUndoStep = NewStrokeStep();
    return true;
}

void Tintwork::HandleHold(const CanvasHit& hit, bool pressed) {
    platform::Log::Info("In Mouse Paint");
    if (hit.kind == CanvasHit::Kind::Nothing) {
        if (showToast) showToast("In Mouse Paint by use camera type");
        // Leaving the canvas since the last frame: the stroke goes on to the edge it crossed.
        if (!pressed && !wentOutside && hit.onPlane && ReachesOverTheEdge() && (!undoEnabled || drawUndoStep))
            StrokeTo(ReachToward(pixelUV, hit.planePoint), false);
        wentOutside = true;
        return;
    }
    if (hit.kind == CanvasHit::Kind::OtherCollider) {
        wentOutside = true;
        return;
    }
    // A press or a return onto the canvas starts afresh at this point, so its first dab is
    // always painted; so does the first point of a recorded step, as its replay will.
    const bool stepIsEmpty = undoEnabled && (!drawUndoStep || drawUndoStep->drawCoordinates.empty());
    const bool startsAfresh = pressed || wentOutside || stepIsEmpty;
    const glm::vec2 point = CanvasPoint(hit);
    // Back from beside the canvas (or pressed there): the stroke starts where it came in.
    const bool cameIn = !pressed && wentOutside && outsideKnown_ && ReachesOverTheEdge();
    wentOutside = false;
    if (cameIn) {
        StrokeTo(ReachToward(point, outsidePoint_), true);
        StrokeTo(point, false);
    } else {
        StrokeTo(point, startsAfresh);
    }
}

void Tintwork::StrokeTo(glm::vec2 point, bool fresh) {
    pixelUVOld = fresh ? point : pixelUV;
    pixelUV = point;
    if (PaintStrokeStep(pixelUVOld, pixelUV, fresh)) {
        textureNeedsUpdate = true;
        strokePaintFrame_ = platform::Time::frameCount();
    }
    if (undoEnabled) {
        if (!drawUndoStep) drawUndoStep = NewStrokeStep();
        std::vector<glm::vec2>& points = drawUndoStep->drawCoordinates;
        if (fresh && !points.empty()) drawUndoStep->freshStarts.push_back(static_cast<std::uint32_t>(points.size()));
        points.push_back(pixelUV);
    }
}

// Vector dabs only: an image stamp put down at the edge would be one the finger never chose.
bool Tintwork::ReachesOverTheEdge() const { return StrokeSteps::PaintsVectorDabs(*this); }

glm::vec2 Tintwork::ReachToward(glm::vec2 inside, glm::vec2 outside) const {
    // A dab centred a radius off the canvas paints nothing on it.
    const float reach = static_cast<float>(std::max(brushSize, 0) + 1);
    const glm::vec2 lo{-reach}, hi{static_cast<float>(texWidth) + reach, static_cast<float>(texHeight) + reach};
    const glm::vec2 along = outside - inside;
    float t = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        if (along[axis] > 0.0f && outside[axis] > hi[axis]) t = std::min(t, (hi[axis] - inside[axis]) / along[axis]);
        if (along[axis] < 0.0f && outside[axis] < lo[axis]) t = std::min(t, (lo[axis] - inside[axis]) / along[axis]);
    }
    return inside + along * std::max(t, 0.0f);
}

void Tintwork::HandleRelease() {
    outsideKnown_ = false;
    if (drawUndoStep && undoEnabled) {
        if (undoController) undoController->AddStep(drawUndoStep);
        else platform::Log::Warning("TWK: a stroke finished with no undo history to take it");
    }
    drawUndoStep.reset();
}

bool Tintwork::strokePaintedThisFrame() const { return strokePaintFrame_ == platform::Time::frameCount(); }

bool Tintwork::PaintStrokeStep(glm::vec2 previous, glm::vec2 point, bool startsAfresh) {
    return StrokeSteps::PaintStrokeStep(*this, previous, point, startsAfresh);
}

UStepPtr Tintwork::NewStrokeStep() const {
    auto step = std::make_shared<UStep>();
    step->type = StepKindOf(drawMode);
    step->SetStepPropertiesFromEngine(*this);
    return step;
}

// --- Raycasts and display -----------------------------------------------------------------

glm::vec2 Tintwork::StrokeScreenPoint(const PointerSample& pointer) const {
    if (useAlternativeRay && raySource) {
        const glm::vec3 s = platform::Camera::MainView().WorldToScreenPoint(raySource->transform().position());
        return {s.x, s.y};
    }
    return pointer.screenPosition;
}

CanvasHit Tintwork::Raycast(glm::vec2 screenPoint) const {
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(platform::Camera::MainView().ScreenPointToRay(screenPoint), hit, paintLayerMask)) {
        CanvasHit miss;
        miss.onPlane = PlanePoint(screenPoint, miss.planePoint);
        return miss;
    }
    if (hit.gameObject() != &gameObject()) return {CanvasHit::Kind::OtherCollider, {}};
    return {CanvasHit::Kind::Canvas, hit.textureCoord};
}

// The canvas's mesh collider's first triangle spans its plane; its texture coordinates go on
// evenly past the mesh's edge, as a flat picture's do.
bool Tintwork::PlanePoint(glm::vec2 screenPoint, glm::vec2& point) const {
    const auto* collider = gameObject().GetComponent<platform::MeshCollider>();
    if (!collider || !collider->mesh() || !collider->mesh()->IsValid() || collider->mesh()->triangles.size() < 3)
        return false;
    const platform::Mesh& mesh = *collider->mesh();
    const platform::Ray ray = platform::Camera::MainView().ScreenPointToRay(screenPoint);
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    const int a = mesh.triangles[0], b = mesh.triangles[1], c = mesh.triangles[2];
    const glm::vec3 w0 = glm::vec3(toWorld * glm::vec4(mesh.vertices[a], 1.0f));
    const glm::vec3 e1 = glm::vec3(toWorld * glm::vec4(mesh.vertices[b], 1.0f)) - w0;
    const glm::vec3 e2 = glm::vec3(toWorld * glm::vec4(mesh.vertices[c], 1.0f)) - w0;
    const glm::vec3 normal = glm::cross(e1, e2);
    const float facing = glm::dot(ray.direction, normal);
    if (!(std::fabs(facing) > 0.0f)) return false;  // along the plane, or not a number
    const float distance = glm::dot(w0 - ray.origin, normal) / facing;
    if (!(distance >= 0.0f)) return false;
    const glm::vec3 q = ray.origin + ray.direction * distance - w0;
    const float d11 = glm::dot(e1, e1), d12 = glm::dot(e1, e2), d22 = glm::dot(e2, e2);
    const float q1 = glm::dot(q, e1), q2 = glm::dot(q, e2);
    const float det = d11 * d22 - d12 * d12;
    if (!(std::fabs(det) > 0.0f)) return false;
    const float s = (d22 * q1 - d12 * q2) / det, t = (d11 * q2 - d12 * q1) / det;
    const glm::vec2 uv = mesh.uv[a] + s * (mesh.uv[b] - mesh.uv[a]) + t * (mesh.uv[c] - mesh.uv[a]);
    point = {uv.x * static_cast<float>(texWidth), uv.y * static_cast<float>(texHeight)};
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// The canvas shows on the engine's own object: its mesh, or its raw image instead.
void Tintwork::ShowCanvasTexture() {
    auto* mesh = gameObject().GetComponent<platform::MeshRenderer>();
    if (mesh) mesh->texture = tex;
    if (!createCanvasMesh) {
        if (!mesh) platform::Log::Warning("TWK: \"" + gameObject().name + "\" has no mesh renderer to show the canvas");
        return;
    }
    if (mesh) mesh->SetEnabled(false);
    auto* image = gameObject().GetComponent<platform::RawImage>();
    if (!image) {
        platform::Log::Warning("TWK: \"" + gameObject().name + "\" has no raw image to show the canvas");
        return;
    }
    image->texture = tex;
    image->SetEnabled(true);
}

glm::vec2 Tintwork::CanvasPoint(const CanvasHit& hit) const {
    return {hit.textureCoord.x * static_cast<float>(texWidth), hit.textureCoord.y * static_cast<float>(texHeight)};
}

}  // namespace lacquerly
