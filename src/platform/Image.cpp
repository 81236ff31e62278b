/*
 * Turns a sprite and its object's rectangle into the texture, coordinates and area to draw.
 * CurrentPicture combines SpriteUv with drawnRect, and HidesView tests that same picture, so the
 * covering test and the picture agree on the area.
 */
#include "platform/Image.h"

#include <algorithm>

namespace platform {
namespace {

// The sprite's rectangle as texture coordinates (v = 0 at the bottom).
glm::vec4 SpriteUv(const Sprite& sprite) {
    const Texture2D& t = *sprite.texture;
    // An empty sprite rectangle stands for the whole texture, here and in SpritePixelSize; the
    // size tests also prevent a division by zero.
    if (sprite.rect.Empty() || t.width() <= 0 || t.height() <= 0) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
    return {sprite.rect.x / w, sprite.rect.y / h, (sprite.rect.x + sprite.rect.width) / w,
            (sprite.rect.y + sprite.rect.height) / h};
}

glm::vec2 SpritePixelSize(const Sprite& sprite) {
    if (!sprite.rect.Empty()) return {sprite.rect.width, sprite.rect.height};
    return {sprite.texture->width(), sprite.texture->height()};
}

}  // namespace

Rect Image::drawnRect() const {
    Rect r = transform().rect();
    if (inset != glm::vec2(0.0f)) {
        r.x += inset.x;
        r.y += inset.y;
        r.width = std::max(0.0f, r.width - 2.0f * inset.x);
        r.height = std::max(0.0f, r.height - 2.0f * inset.y);
    }
    if (!preserveAspect || !sprite || !sprite->texture) return r;
    const glm::vec2 px = SpritePixelSize(*sprite);
    if (px.x <= 0.0f || px.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
    const float spriteAspect = px.x / px.y;
    const glm::vec2 pivot = transform().pivot;
    // The rectangle is wider than the sprite, so height decides: a square sprite in 200 by 100
    // becomes 100 wide, and pivot 0.5 moves it right by 50.
    if (r.width / r.height > spriteAspect) {
        const float width = r.height * spriteAspect;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    } else {
        const float height = r.width / spriteAspect;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    }
    return r;
}

std::optional<UiPicture> Image::CurrentPicture() {
    // The plain fill covers the full rectangle; inset and preserveAspect apply only to a sprite.
    if (!sprite || !sprite->texture) return UiPicture{nullptr, {0.0f, 0.0f, 1.0f, 1.0f}, transform().rect()};
    return UiPicture{sprite->texture, SpriteUv(*sprite), drawnRect()};
}

bool Image::HidesView(RenderContext& context) {
    const std::optional<UiPicture> picture = CurrentPicture();
    return picture && PictureHidesView(context, *picture, drawColor());
}

}  // namespace platform
