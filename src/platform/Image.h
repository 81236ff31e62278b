#pragma once
// Shows a sprite (a rectangle of a texture) stretched over its object's rectangle.
//
// Rules:
// - The drawn colour is the sprite's pixels times `color` (and a button's tint).
// - Without a sprite the rectangle is filled with `color`: white unless set, as a UI
//   toolkit's default image looks.
// - `preserveAspect` fits the sprite inside the rectangle without stretching it; the spare
//   room is split by the pivot (pivot 0.5: centred). Pointer events still use the whole
//   rectangle.
// - `inset` draws the sprite that far inside the rectangle on each side (x left and right,
//   y top and bottom), before `preserveAspect` fits it; pointer events still use the whole
//   rectangle (an item drawn inside its slot, the slot's whole area answering a tap).
// - `enabled` (the component's switch) shows or hides it; a hidden image takes no events.
#include "platform/UiGraphic.h"

namespace platform {

class Image : public UiGraphic {
public:
    SpritePtr sprite;
    bool preserveAspect = false;
    glm::vec2 inset{0.0f};

    // The rectangle the sprite covers, in the object's frame.
    Rect drawnRect() const;
    std::optional<UiPicture> CurrentPicture() override;
    bool HidesView(RenderContext& context) override;
};

}  // namespace platform
