/*
 * Turns button presses into brush settings on the paint engine. InitializePaint loads the canvas,
 * picks the first colour and grows the lock region on the nail mask. Colour, glitter and pattern
 * choices then share SetShapeBrush, which reads brushSize_, and MarkChoice. Item pictures come
 * from the selection group in GlobalVariables through ConvertSelectionItem, which remembers their
 * origin so that PictureOf and FinishOf can trace a recorded step's texture. A sticker borrows the
 * engine's settings for one stamp.
 */
#include "nail_editor/PaintSetUp.h"

#include <algorithm>
#include <memory>

#include "design/GlobalVariables.h"
#include "nail_editor/PlacementSpiral.h"
#include "nail_editor/paint/PaintUtils.h"
#include "nail_editor/paint/UStep.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "shell/SoundManager.h"

namespace lacquerly {
namespace {

// Stands in as the colour of a solid brush until SetUpPaintColor writes the real one.
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

// Calls that need an argument are wrapped in lambdas that fix it, one name per value.
void PaintSetUp::RegisterMethods() {
    Method("ResetTexture", &PaintSetUp::ResetTexture);
    Method("EnableDrawing", [this] { SetDrawEnabled(true); });
    Method("DisableDrawing", [this] { SetDrawEnabled(false); });
    Method("SetBrushSizeSmall", [this] { SetBrushSize(BrushSize::Small); });
    Method("SetBrushSizeMedium", [this] { SetBrushSize(BrushSize::Medium); });
    Method("SetBrushSizeLarge", [this] { SetBrushSize(BrushSize::Large); });
}

float PaintSetUp::StickerHeightFor(int nailShape) {
    // A C++ remainder keeps the dividend's sign, so the second step brings negative shapes into
    // 0..2: -1 becomes 2 (short), while 7 becomes 1 (long).
    switch (((nailShape % 3) + 3) % 3) {
        case 0: return kStickerHeightMedium;
        case 1: return kStickerHeightLong;
        default: return kStickerHeightShort;
    }
}

// --- The nail ---------------------------------------------------------------------------------

void PaintSetUp::InitializePaint(const platform::SpritePtr& nailShape) {
    if (!paintEngine) {
        platform::Log::Warning("PaintSetUp: no paint engine to set up");
        return;
    }
    if (drawPoint)
        drawPoint->transform().localPosition = {0.0f, StickerHeightFor(GlobalVariables::currentNailShape), 0.0f};
    // The next sticker tries drawPoint itself first, not a spiral point left from earlier stamps.
    nextStickerSpot_ = 0;

    // A nail painted on an earlier visit is painted on further; the engine works on a copy,
    // so leaving without saving keeps the design's texture as it was.
    const platform::TexturePtr& saved = GlobalVariables::nailTextures[GlobalVariables::currentFingerIndex];
    paintEngine->SetDrawingTexture(saved ? saved : PaintUtils::ConvertSpriteToTexture(mainTexture));

    // The first colour button's colour, so that the first stroke is a colour the player can
    // see among the buttons.
    SetShapeBrush(nullptr);
    // Returns without effect when button 0 has no colour image; the circle set just before then
    // stays in hand.
    SetUpPaintColor(0);
    MarkSize();
    // The lock region is grown on this mask, so the mask has to be set before CreateAreaLockMask.
    paintEngine->SetDrawingMask(PaintUtils::ConvertSpriteToTexture(nailShape));
    paintEngine->useLockArea = true;
    paintEngine->useMaskLayerOnly = true;
    paintEngine->CreateAreaLockMask(kLockSeedX, kLockSeedY);
    paintEngine->drawEnabled = true;
}

// Goes back to the bare nail even when a saved design was loaded. Brush choice, marks and nail
// mask are not set again here.
void PaintSetUp::ResetTexture() {
    if (!paintEngine) return;
    paintEngine->SetDrawingTexture(PaintUtils::ConvertSpriteToTexture(mainTexture));
    paintEngine->drawEnabled = true;
    nextStickerSpot_ = 0;
}

void PaintSetUp::SetDrawEnabled(bool b) {
    if (paintEngine) paintEngine->drawEnabled = b;
}

// --- Brushes ----------------------------------------------------------------------------------

// A circle of the chosen size, not additive, allowed on black, confined to the lock region,
// without brush alpha; solid red, or patterned when given a pattern.
void PaintSetUp::SetShapeBrush(const platform::TexturePtr& pattern) {
    const int radius = BrushRadius(brushSize_);
    paintEngine->SetVectorBrush(VectorBrush::Circle, radius, radius + kBrushHeightOverRadius, kRed, pattern, false,
                                true, true, false);
}

void PaintSetUp::SetBrushSize(BrushSize size) {
    brushSize_ = size;
    platform::Log::Info("PaintSetUp: brush size " + ToString(size));
    // Marks change even without an engine; brushSize_ then counts from the next SetShapeBrush.
    MarkSize();
    if (!paintEngine) return;
    // Only the radius: the colour, glitter or pattern in hand stays, and a stroke already
    // recorded keeps the radius it was painted with.
    // The stamp sizes stay: after a sticker they describe the sticker's bytes.
    paintEngine->brushSize = BrushRadius(size);
}

platform::GameObject* PaintSetUp::ColourButton(int buttonIndex) const {
    return colorsHolder && buttonIndex >= 0 && buttonIndex < colorsHolder->childCount()
               ? colorsHolder->GetChild(buttonIndex)
               : nullptr;
}

platform::Image* PaintSetUp::ColourImage(int buttonIndex) const {
    platform::GameObject* button = ColourButton(buttonIndex);
    // The swatch is found by position, so it must stay the button's first child, ahead of the
    // mark.
    platform::GameObject* swatch = button && button->childCount() > 0 ? button->GetChild(0) : nullptr;
    platform::Image* colour = swatch ? swatch->GetComponent<platform::Image>() : nullptr;
    if (!colour)
        platform::Log::Warning("PaintSetUp: colour button " + std::to_string(buttonIndex) + " has no colour image");
    return colour;
}

void PaintSetUp::SetUpPaintColor(int buttonIndex) {
    if (!paintEngine) return;
    platform::Image* colour = ColourImage(buttonIndex);
    // Checked before anything changes, so a missing swatch leaves brush and marks as they were.
    if (!colour) return;
    SetShapeBrush(nullptr);
    // Has to follow SetShapeBrush, which hands the engine kRed.
    paintEngine->paintColor = PaintUtils::ToColor32(colour->color);
    MarkChoice(ColourButton(buttonIndex));
}

void PaintSetUp::SetGlitteryNailPolish(int buttonIndex) {
    if (!paintEngine) return;
    tempTex = ConvertSelectionItem(buttonIndex);
    // With no such item the brush in hand and the marks stay, though tempTex is now null.
    if (!tempTex) return;
    SetShapeBrush(tempTex);
    // Entries are weak and keep no texture alive; clearing the dead ones stops the list growing
    // with every choice.
    std::erase_if(glitterBrushes_, [](const auto& brush) { return brush.expired(); });
    glitterBrushes_.push_back(tempTex);
    MarkChoice(glitterButton.get());
}

// Same path as a glitter polish except that the texture is not added to glitterBrushes_, which is
// what makes FinishOf count it as a pattern.
void PaintSetUp::SetPattern(int buttonIndex) {
    if (!paintEngine) return;
    tempTex = ConvertSelectionItem(buttonIndex);
    if (!tempTex) return;
    SetShapeBrush(tempTex);
    MarkChoice(patternButton.get());
}

NailFinish PaintSetUp::FinishOf(const std::vector<UStepPtr>& steps) const {
    NailFinish finish;
    for (const UStepPtr& step : steps) {
        // Negative types are decoration steps, and a step without a pattern texture adds no
        // finish.
        if (!step || step->type < 0 || !step->patternTexture) continue;
        // The step itself holds its texture, so a glitter entry cannot expire while its step
        // exists. One glitter and one pattern step set both flags.
        const bool glitter = std::any_of(glitterBrushes_.begin(), glitterBrushes_.end(),
                                         [&](const auto& brush) { return brush.lock() == step->patternTexture; });
        (glitter ? finish.glitter : finish.pattern) = true;
    }
    return finish;
}

// Visits every button, so the previous mark goes off in the same pass; a null choice matches no
// button and clears them all.
void PaintSetUp::MarkChoice(platform::GameObject* chosen) {
    auto mark = [chosen](platform::GameObject* button) {
        if (!button) return;
        if (platform::GameObject* m = button->FindChild(kMarkName)) m->SetActive(button == chosen);
    };
    for (int i = 0; colorsHolder && i < colorsHolder->childCount(); ++i) mark(colorsHolder->GetChild(i));
    mark(glitterButton.get());
    mark(patternButton.get());
}

void PaintSetUp::MarkSize() {
    // The index is compared with the enum's value, so the array order must follow BrushSize.
    for (std::size_t i = 0; i < sizeButtons.size(); ++i) {
        platform::GameObject* button = sizeButtons[i].get();
        if (platform::GameObject* m = button ? button->FindChild(kMarkName) : nullptr)
            m->SetActive(i == static_cast<std::size_t>(brushSize_));
    }
}

// --- Stickers ---------------------------------------------------------------------------------

void PaintSetUp::DrawSticker(int buttonIndex) {
    if (!paintEngine) return;
    Tintwork& paint = *paintEngine;
    // Read before SetBitmapBrush changes the engine. The undo step stores both modes too, because
    // RepeatSticker puts them back after a replay.
    prevMode = paint.drawMode;
    prevProperties = paint.brushMode;
    // The image brush switches the lock flags off; the strokes after the sticker must stay
    // on the nail, so they come back with the modes.
    const bool prevLockArea = paint.useLockArea;
    const bool prevMaskLayerOnly = paint.useMaskLayerOnly;
    const bool prevThreshold = paint.useThreshold;

    tempTex = ConvertSelectionItem(buttonIndex);
    // The engine is still untouched here, so there is nothing to put back.
    if (!tempTex) return;
    paint.SetBitmapBrush(tempTex, BrushProperties::Simple, false, true, paint.paintColor, false, true, nullptr);
    paint.drawMode = DrawMode::CustomBrush;
    platform::GameObject* point = NextStickerPoint();
    const bool stamped = paint.ImmediateDraw(point);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_Stamp();

    // Recorded before the modes are restored, since the step must capture the sticker's own brush
    // settings for its replay.
    if (paint.undoEnabled && paint.undoController) {
        auto step = std::make_shared<UStep>();
        step->type = 3;
        step->SetStepPropertiesFromEngine(paint);
        step->prevBrushMode = prevProperties;
        step->prevDrawMode = prevMode;
        step->immediateDrawPoint = point;
        // Where on the canvas it landed, for a replay that has no scene to find the point in.
        if (stamped) step->drawCoordinates = {paint.pixelUV_t};
        // AddStep may save the canvas as a snapshot that includes this step, so the stamp must
        // already be painted.
        paint.undoController->AddStep(step);
    }

    paint.drawMode = prevMode;
    paint.brushMode = prevProperties;
    paint.useLockArea = prevLockArea;
    paint.useMaskLayerOnly = prevMaskLayerOnly;
    paint.useThreshold = prevThreshold;
}

platform::GameObject* PaintSetUp::NextStickerPoint() {
    if (!drawPoint) return nullptr;
    // Only the first call adds entries, all null. Entry 0 stays null because spot 0 is drawPoint.
    stickerPoints_.resize(kNewStickerSpots);
    auto pointAt = [this](int spot) -> platform::GameObject* {
        if (spot == 0) return drawPoint.get();
        platform::Ref<platform::GameObject>& point = stickerPoints_[static_cast<std::size_t>(spot)];
        // Made once and then reused, since undo steps refer to the object. As a child of drawPoint
        // it moves along when the height changes.
        if (!point) {
            point = platform::GameObject::Create("StickerPoint" + std::to_string(spot), drawPoint.get());
            point->transform().localPosition = glm::vec3(PlacementSpiral::Offset(spot, kNewStickerSpacing), 0.0f);
        }
        return point.get();
    };
    const platform::CameraView view = platform::Camera::MainView();
    // A spot that is probed gets its object even if it is then rejected for lying off the nail.
    const int spot = PlacementSpiral::FirstFitting(kNewStickerSpots, nextStickerSpot_, [&](int i) {
        return paintEngine->IsRaycastInsideMask(glm::vec2(view.WorldToScreenPoint(pointAt(i)->transform().position())));
    });
    // Wraps after the last spot: 4 leads to 5, 11 leads back to 0.
    nextStickerSpot_ = (spot + 1) % kNewStickerSpots;
    return pointAt(spot);
}

platform::TexturePtr PaintSetUp::ConvertSelectionItem(int buttonIndex) {
    const ContentDataAssetPtr& group = GlobalVariables::currentSelectionGroup;
    if (!group || buttonIndex < 0 || buttonIndex >= static_cast<int>(group->content.size())) {
        platform::Log::Warning("PaintSetUp: no item " + std::to_string(buttonIndex) + " in the group shown" +
                               (group ? " (\"" + group->name + "\")" : std::string()));
        return nullptr;
    }
    const platform::SpritePtr& picture = group->content[static_cast<std::size_t>(buttonIndex)];
    platform::TexturePtr texture = PaintUtils::ConvertSpriteToTexture(picture);
    // The texture is held weakly and its picture strongly, so dead entries are removed to let
    // their pictures go.
    std::erase_if(pictures_, [](const auto& made) { return made.first.expired(); });
    if (texture) pictures_.emplace_back(texture, picture);
    return texture;
}

platform::SpritePtr PaintSetUp::PictureOf(const platform::TexturePtr& texture) const {
    // Without this check a null texture would equal the null that an expired entry locks to, and
    // that entry's picture would be returned.
    if (!texture) return nullptr;
    for (const auto& [made, picture] : pictures_)
        if (made.lock() == texture) return picture;
    return nullptr;
}

}  // namespace lacquerly
