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
// - An outline (`outlineWidth` reference pixels, in `outlineColor`) is drawn under the glyphs
//   all round them, so the text reads on any backdrop. It is rendered with the glyphs (a
//   change of its width re-renders); its colour, as the text's, applies when drawing.
#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/UiGraphic.h"

namespace platform {

class Text : public UiGraphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

    Text();
    // A copy (a template's instance) renders its own glyphs when first drawn.
    Text(const Text& other);
    ~Text() override;

    std::optional<UiPicture> CurrentPicture() override;
    // The rendered glyphs (white, alpha = coverage); nullptr while there is nothing to show.
    // With an outline it is padded by the outline's width all round, as is the outline's.
    const TexturePtr& renderedTexture();
    const TexturePtr& renderedOutline();  // white, alpha = the outline's coverage; or nullptr

    void Draw(RenderContext& context) override;

private:
    struct Key {
        std::string text;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        int wrapWidth = 0;
        int outline = 0;  // whole pixels
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    void Render(const Key& key);

    Key renderedKey_;
    bool rendered_ = false;
    TexturePtr texture_;
    TexturePtr outline_;
    std::unique_ptr<MaskedPictureCache> outlineMaskCache_;
};

}  // namespace platform
