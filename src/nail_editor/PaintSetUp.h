#pragma once
// The painting set-up on "PaintSetUpManager": prepares the paint engine for the nail and
// turns the player's choices into brushes: a polish colour (the scene's colour buttons), a
// glittery polish or a pattern (tiled over the nail), or a sticker stamped once.
//
// Rules:
// - Shape brushes are circles, solid or patterned, not additive, confined to the lock region;
//   until a colour is chosen strokes paint the first colour button's colour.
// - The brush size (small, medium, large; medium at start) holds for every colour, glitter
//   and pattern until the next SetBrushSize, which also resizes the brush in hand at once.
//   The size buttons (sizeButtons, by BrushSize) show it: the chosen one carries the mark.
// - The button of the brush in use carries its mark (its child "Selected" is active): the
//   colour button, or the glitter or pattern catalogue button after one of those items. A
//   sticker changes no brush and so no mark.
// - The lock region is grown once per scene on the nail-shape mask from pixel (50, 50)
//   counted from the bottom-left, which lies inside the nail on every shape.
// - A sticker is stamped at drawPoint, uploaded at once and recorded for undo (kind 3).
//   Stickers stamped one after another land on a small spiral around drawPoint
//   (PlacementSpiral), each at the next of its points that lies on the nail, so that none
//   hides exactly under the last; each point is an object of its own below drawPoint, which
//   the sticker's undo step names, so every replay stamps it where it was stamped.
//   Afterwards the engine paints exactly as before the stamp: draw mode, brush mode and the
//   lock switches are put back, so strokes stay on the nail.
// - Every choice converts its picture afresh; nothing is cached between choices.
// - The saved nail texture of the design is only read: the engine paints its own copy.
#include <array>
#include <memory>
#include <vector>

#include "design/NailFinish.h"
#include "nail_editor/paint/PaintModes.h"
#include "nail_editor/paint/Tintwork.h"
#include "nail_editor/paint/UStep.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Texture2D.h"

namespace lacquerly {

class PaintSetUp : public platform::Component {
public:
    // drawPoint's height above its parent by nail-shape length (shape index mod 3).
    static constexpr float kStickerHeightMedium = 50.0f;
    static constexpr float kStickerHeightLong = 125.0f;
    static constexpr float kStickerHeightShort = -10.0f;
    static constexpr int kLockSeedX = 50;
    static constexpr int kLockSeedY = 50;
    // The rectangular height of a shape brush exceeds its radius by this much (only
    // rectangular dabs, never selected by the game, would use it).
    static constexpr int kBrushHeightOverRadius = 3;
    static constexpr float kNewStickerSpacing = 32.0f;  // canvas pixels
    static constexpr int kNewStickerSpots = 12;

    // --- Fields set in the scene
    platform::Ref<Tintwork> paintEngine;
    platform::SpritePtr mainTexture;                    // the bare nail; its size is the canvas size
    platform::Ref<platform::GameObject> colorsHolder;   // child i: colour button i; its child 0 shows the colour
    platform::Ref<platform::GameObject> drawPoint;      // where stickers are stamped
    platform::Ref<platform::GameObject> glitterButton;  // the catalogue buttons, marked while their kind paints
    platform::Ref<platform::GameObject> patternButton;
    std::array<platform::Ref<platform::GameObject>, 3> sizeButtons;  // small, medium, large; the chosen one marked

    static constexpr const char* kMarkName = "Selected";  // the child that marks a button chosen

    // --- Operations
    void InitializePaint(const platform::SpritePtr& nailShape);
    void ResetTexture();
    void SetUpPaintColor(int buttonIndex);
    void SetGlitteryNailPolish(int buttonIndex);
    void SetPattern(int buttonIndex);
    void DrawSticker(int buttonIndex);
    void SetDrawEnabled(bool b);
    // The size of every shape brush from now on; the brush in hand takes it at once.
    void SetBrushSize(BrushSize size);
    BrushSize brushSize() const { return brushSize_; }

    // What kinds of polish beyond plain colour the given paint steps were made with: glitter
    // and pattern brushes paint alike, so the brushes this set-up made tell them apart.
    NailFinish FinishOf(const std::vector<UStepPtr>& steps) const;

    // The catalogue picture a brush texture of this set-up was made from; none for another.
    platform::SpritePtr PictureOf(const platform::TexturePtr& texture) const;

    // drawPoint's local height for a nail shape.
    static float StickerHeightFor(int nailShape);

    void RegisterMethods() override;

private:
    void SetShapeBrush(const platform::TexturePtr& pattern);
    // The colour image of colour button `buttonIndex`, or nullptr (logged).
    platform::Image* ColourImage(int buttonIndex) const;
    platform::GameObject* ColourButton(int buttonIndex) const;
    // Shows the mark on `chosen` only (none: no mark).
    void MarkChoice(platform::GameObject* chosen);
    // Shows the mark on the size button of brushSize_ only.
    void MarkSize();
    // The picture of item `buttonIndex` of the group shown last, as a new texture; nullptr
    // (logged) when there is no such item.
    platform::TexturePtr ConvertSelectionItem(int buttonIndex);

    // The point the next sticker is stamped at: drawPoint itself or one of its spiral points.
    platform::GameObject* NextStickerPoint();

    platform::TexturePtr tempTex;
    std::vector<std::weak_ptr<platform::Texture2D>> glitterBrushes_;  // the glitter polishes chosen
    // Each brush texture made, with the catalogue picture it was made from.
    std::vector<std::pair<std::weak_ptr<platform::Texture2D>, platform::SpritePtr>> pictures_;
    int nextStickerSpot_ = 0;
    std::vector<platform::Ref<platform::GameObject>> stickerPoints_;  // by spiral point, made when first used
    DrawMode prevMode = DrawMode::Default;
    BrushProperties prevProperties = BrushProperties::Default;
    BrushSize brushSize_ = BrushSize::Medium;
};

}  // namespace lacquerly
