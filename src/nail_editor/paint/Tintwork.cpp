#include "nail_editor/paint/Tintwork.h"

#include <cmath>
#include <cstring>

#include "nail_editor/paint/BitmapBrushesTools.h"
#include "nail_editor/paint/FloodFillTools.h"
#include "nail_editor/paint/PaintUtils.h"
#include "nail_editor/paint/StrokeSteps.h"
#include "nail_editor/paint/VectorBrushesTools.h"
#include "platform/Camera.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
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
           static_cast<std::size_t>(index) < lockMaskPixels.size() && lockMaskPixels[static_cast<std::size_t>(index)] == 1;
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
        return;
    }
    PointerSample pointer;
    pointer.pressed = platform::Input::pointerDown();
    // A tap shorter than a frame goes down and up in the same frame: it still paints once.
    pointer.held = platform::Input::pointerHeld() || pointer.pressed;
    pointer.released = platform::Input::pointerUp();
    pointer.screenPosition = platform::Input::pointerPosition();
    // A touch that goes down on the UI (a button, an open pop-up, a decoration) belongs to
    // the UI until it is lifted: it never paints the nail beneath, however short. The press
    // is asked, not the pointer's place now: a quick tap on a delete control has hidden the
    // control before this update runs.
    if (!platform::EventSystem::PressBeganOverUI()) HandlePointer(pointer);
    if (textureNeedsUpdate) UpdateTexture();
}

void Tintwork::HandlePointer(const PointerSample& pointer) {
    if (pointer.pressed || pointer.held) {
        const CanvasHit hit = Raycast(StrokeScreenPoint(pointer));
        if (pointer.pressed && !HandlePress(hit)) return;
        if (pointer.held) HandleHold(hit, pointer.pressed);
        if (pointer.pressed && hit.kind == CanvasHit::Kind::Canvas) pixelUVOld = pixelUV;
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
    pixelUVOld = pixelUV;
    pixelUV = CanvasPoint(hit);
    if (startsAfresh) pixelUVOld = pixelUV;
    wentOutside = false;

    if (PaintStrokeStep(pixelUVOld, pixelUV, startsAfresh)) {
        textureNeedsUpdate = true;
        strokePaintFrame_ = platform::Time::frameCount();
    }
    if (undoEnabled) {
        if (!drawUndoStep) drawUndoStep = NewStrokeStep();
        std::vector<glm::vec2>& points = drawUndoStep->drawCoordinates;
        if (startsAfresh && !points.empty()) drawUndoStep->freshStarts.push_back(static_cast<std::uint32_t>(points.size()));
        points.push_back(pixelUV);
    }
}

void Tintwork::HandleRelease() {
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
    if (!platform::Physics::Raycast(platform::Camera::MainView().ScreenPointToRay(screenPoint), hit, paintLayerMask))
        return {};
    if (hit.gameObject() != &gameObject()) return {CanvasHit::Kind::OtherCollider, {}};
    return {CanvasHit::Kind::Canvas, hit.textureCoord};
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
