#pragma once
// Base of the UI's drawing components (Image, RawImage, Text): what they share for drawing,
// masking, tinting by a button and being hit by the pointer.
//
// Rules:
// - A UI graphic draws one picture: a region of a texture stretched over a rectangle of its
//   object's frame, through the object's full world transform (rotation and scale of every
//   parent show). A picture without a texture fills its rectangle with the colour.
// - The drawn colour is `color` x `tint`; `color` belongs to the game, `tint` to the button
//   that uses this graphic as its target (white when none), so neither overwrites the other.
// - Below a Mask the picture is drawn through the mask (see Mask.h).
// - With `raycastTarget` on, the whole rectangle of the object takes pointer events, even
//   where the picture is transparent (an invisible image blocks touches).
#include <memory>
#include <optional>

#include <glm/vec4.hpp>

#include "platform/Graphic.h"
#include "platform/Texture2D.h"
#include "platform/Transform.h"

namespace engine {

class MaskedPictureCache;

// What a UI graphic shows: `uv` (u0, v0, u1, v1; v = 0 at the bottom) of `texture` over
// `rect` (local to the object, relative to its pivot). A null texture means a plain colour.
struct UiPicture {
    TexturePtr texture;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    Rect rect;
};

class UiGraphic : public Graphic {
public:
    bool raycastTarget = true;
    glm::vec4 tint{1.0f};

    UiGraphic();
    UiGraphic(const UiGraphic& other);
    ~UiGraphic() override;

    glm::vec4 drawColor() const { return color * tint; }
    // The picture as it will be drawn this frame; nothing when there is nothing to draw.
    // (Non-const: a text makes its texture here when its text changed.)
    virtual std::optional<UiPicture> CurrentPicture() = 0;

    void Draw(RenderContext& context) override;

private:
    bool HiddenByOwnMask() const;

    std::unique_ptr<MaskedPictureCache> maskCache_;
};

}  // namespace engine
