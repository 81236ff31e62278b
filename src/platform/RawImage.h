#pragma once
// Shows a texture (a nail's painted texture, the paint canvas) over its object's rectangle.
//
// Rules:
// - `uvRect` picks the part of the texture shown: x, y, width, height in 0..1 from the
//   bottom-left corner; the default shows the whole texture.
// - The drawn colour is the texture's pixels times `color`; without a texture the rectangle
//   is filled with `color`.
// - A texture changed by the game shows once it has been applied (Texture2D::Apply).
#include "platform/UiGraphic.h"

namespace platform {

class RawImage : public UiGraphic {
public:
    TexturePtr texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    std::optional<UiPicture> CurrentPicture() override;
};

}  // namespace platform
