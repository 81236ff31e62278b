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
// - Below a Mask the picture is drawn through the mask (see Mask.h). `clipMask`, when set
//   and masking, takes the place of that mask: a picture can follow a shape it does not lie
//   below (a decoration over a nail, whose controls must not be clipped). It changes the
//   drawing only; pointer events still see the whole rectangle.
// - With `raycastTarget` on, the whole rectangle of the object takes pointer events, even
//   where the picture is transparent (an invisible image blocks touches).
#include <array>
#include <memory>
#include <optional>

#include <glm/vec4.hpp>

#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Texture2D.h"
#include "platform/Transform.h"

namespace platform {

class Mask;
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
    Ref<Mask> clipMask;  // none: the nearest mask above

    UiGraphic();
    UiGraphic(const UiGraphic& other);
    ~UiGraphic() override;

    glm::vec4 drawColor() const { return color * tint; }
    // The picture as it will be drawn this frame; nothing when there is nothing to draw.
    // (Non-const: a text makes its texture here when its text changed.)
    virtual std::optional<UiPicture> CurrentPicture() = 0;

    void Draw(RenderContext& context) override;

protected:
    // Draws `picture` in `colour` as Draw does, through this graphic's mask; `cache` keeps
    // the masked copy of that picture (one per picture a graphic draws).
    void DrawPicture(RenderContext& context, const UiPicture& picture, glm::vec4 colour, MaskedPictureCache& cache);
    bool HiddenByOwnMask() const;
    // Whether DrawPicture would draw `picture` in `colour` opaque over the whole view.
    bool PictureHidesView(const RenderContext& context, const UiPicture& picture, glm::vec4 colour) const;

public:
    // A copy of a template keeps a clip mask outside the template; one inside it becomes the copy's.
    void OnCloned(const CloneMap& map) override;

private:
    // The mask the picture is drawn through, or nullptr.
    const Mask* DrawingMask() const;
    // The corners of `r` (the object's frame) in the world, as RenderContext::DrawQuad takes them.
    std::array<glm::vec3, 4> WorldCorners(const Rect& r) const;

    std::unique_ptr<MaskedPictureCache> maskCache_;
};

}  // namespace platform
