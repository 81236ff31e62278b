#include "platform/Text.h"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/FontLibrary.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace platform {
namespace {

int WrappedAlign(TextAnchor anchor) {
    const float h = HorizontalFraction(anchor);
    if (h < 0.25f) return TTF_WRAPPED_ALIGN_LEFT;
    if (h > 0.75f) return TTF_WRAPPED_ALIGN_RIGHT;
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

Text::Key Text::CurrentKey() const {
    const float width = transform().rect().width;
    return {text, fontSize, alignment, width >= 1.0f ? static_cast<int>(std::floor(width)) : 0};
}

void Text::Render(const Key& key) {
    renderedKey_ = key;
    rendered_ = true;
    texture_.reset();
    if (key.text.empty() || key.fontSize <= 0) return;
    TTF_Font* font = FontLibrary::OpenFont(key.fontSize);
    if (!font) return;  // FontLibrary has said why
    TTF_SetFontWrappedAlign(font, WrappedAlign(key.alignment));
    // White glyphs: the colour is applied per draw.
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(key.wrapWidth));
    if (!glyphs) {
        Log::Warning("Text: cannot render \"" + key.text + "\" on " + gameObject().name + ": " + TTF_GetError());
        return;
    }
    texture_ = Texture2D::FromSurface(glyphs, TextureFormat::RGBA32);
    SDL_FreeSurface(glyphs);
    if (texture_) texture_->name = "text " + gameObject().name;
}

const TexturePtr& Text::renderedTexture() {
    const Key key = CurrentKey();
    if (!rendered_ || !(key == renderedKey_)) Render(key);
    return texture_;
}

std::optional<UiPicture> Text::CurrentPicture() {
    const TexturePtr& glyphs = renderedTexture();
    if (!glyphs) return std::nullopt;
    // The block of lines is placed in the rectangle by the alignment.
    const Rect r = transform().rect();
    const float w = static_cast<float>(glyphs->width()), h = static_cast<float>(glyphs->height());
    const Rect block{r.x + (r.width - w) * HorizontalFraction(alignment), r.y + (r.height - h) * VerticalFraction(alignment),
                     w, h};
    return UiPicture{glyphs, {0.0f, 0.0f, 1.0f, 1.0f}, block};
}

}  // namespace platform
