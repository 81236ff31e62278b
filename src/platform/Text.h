#pragma once
// A text label drawn with the game's font (FontLibrary, SDL2_ttf).
//
// Rules:
// - Sizes are reference units: `fontSize` 40 is 40 reference pixels, whatever the window.
// - The text wraps at the rectangle's width (and at '\n'); lines are aligned left, centre or
//   right, and the block top, middle or bottom, by `alignment`. Text that does not fit
//   runs past the rectangle (nothing is cut).
// - The glyphs are rendered once into a texture, again only when the text, the size, the
//   alignment or the wrap width change; colour and alpha are applied when drawing, so
//   fading a text costs nothing.
// - Drawn as a quad through the object's world transform: rotated or scaled parents show.
// - No font on the machine: FontLibrary logs it once and texts draw nothing.
#include <string>

#include "platform/Canvas.h"
#include "platform/UiGraphic.h"

namespace platform {

class Text : public UiGraphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    std::optional<UiPicture> CurrentPicture() override;
    // The rendered glyphs (white, alpha = coverage); nullptr while there is nothing to show.
    const TexturePtr& renderedTexture();

private:
    struct Key {
        std::string text;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        int wrapWidth = 0;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    void Render(const Key& key);

    Key renderedKey_;
    bool rendered_ = false;
    TexturePtr texture_;
};

}  // namespace platform
