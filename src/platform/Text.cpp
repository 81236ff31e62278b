#include "platform/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/FontLibrary.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mask.h"

namespace platform {
namespace {

int WrappedAlign(TextAnchor anchor) {
    const float h = HorizontalFraction(anchor);
    if (h < 0.25f) return TTF_WRAPPED_ALIGN_LEFT;
    if (h > 0.75f) return TTF_WRAPPED_ALIGN_RIGHT;
    return TTF_WRAPPED_ALIGN_CENTER;
}

// The glyphs' coverage copied into a texture padded by `pad` pixels all round.
TexturePtr Padded(const SDL_Surface& glyphs, int pad) {
    auto texture = std::make_shared<Texture2D>(glyphs.w + 2 * pad, glyphs.h + 2 * pad, TextureFormat::RGBA32);
    std::vector<std::uint8_t>& bytes = texture->RawData();
    std::fill(bytes.begin(), bytes.end(), 0);
    for (std::size_t i = 0; i < bytes.size(); i += 4) bytes[i] = bytes[i + 1] = bytes[i + 2] = 255;
    const int height = texture->height(), width = texture->width();
    // RGBA32 keeps each pixel's alpha in its fourth byte: read straight, without a call a pixel.
    const bool alphaLast = glyphs.format->format == SDL_PIXELFORMAT_RGBA32;
    for (int y = 0; y < glyphs.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(glyphs.pixels) + static_cast<std::size_t>(y) * glyphs.pitch;
        // Raw bytes are bottom row first; the surface is top row first.
        const int to = height - 1 - (y + pad);
        std::uint8_t* out = bytes.data() + (static_cast<std::size_t>(to) * width + pad) * 4 + 3;
        for (int x = 0; x < glyphs.w; ++x) {
            Uint8 a = 0;
            if (alphaLast) {
                a = row[static_cast<std::size_t>(x) * 4 + 3];
            } else {
                Uint32 pixel = 0;
                std::memcpy(&pixel, row + static_cast<std::size_t>(x) * 4, 4);
                Uint8 r, g, b;
                SDL_GetRGBA(pixel, glyphs.format, &r, &g, &b, &a);
            }
            out[static_cast<std::size_t>(x) * 4] = a;
        }
    }
    texture->Apply();
    return texture;
}

// The coverage of a disc of radius `radius` rolled along the glyphs: for each pixel the
// strongest glyph pixel within reach, its weight falling off over the disc's last pixel.
TexturePtr Dilated(const Texture2D& glyphs, int radius) {
    const int width = glyphs.width(), height = glyphs.height();
    auto outline = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32);
    const std::vector<std::uint8_t>& in = glyphs.RawData();
    std::vector<std::uint8_t>& out = outline->RawData();
    std::fill(out.begin(), out.end(), 255);
    struct Offset {
        int dx, dy;
        float weight;
    };
    std::vector<Offset> disc;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const float weight =
                std::clamp(static_cast<float>(radius) + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
            if (weight > 0.0f) disc.push_back({dx, dy, weight});
        }
    // One pass over the picture for each offset of the disc, row by row over the pixels it
    // reaches: the same products and the same largest one as a disc walked round each pixel,
    // in loops the compiler runs several pixels at a time (a title's outline is drawn in the
    // first frame that shows it).
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::vector<float> coverage(count), best(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) coverage[i] = static_cast<float>(in[i * 4 + 3]);
    for (const Offset& o : disc) {
        const int x0 = std::max(0, -o.dx), x1 = std::min(width, width - o.dx);
        const int y0 = std::max(0, -o.dy), y1 = std::min(height, height - o.dy);
        if (x0 >= x1) continue;
        for (int y = y0; y < y1; ++y) {
            float* to = best.data() + static_cast<std::size_t>(y) * width + x0;
            const float* from = coverage.data() + static_cast<std::size_t>(y + o.dy) * width + (x0 + o.dx);
            const float weight = o.weight;
            for (int k = 0; k < x1 - x0; ++k) to[k] = std::max(to[k], weight * from[k]);
        }
    }
    for (std::size_t i = 0; i < count; ++i) out[i * 4 + 3] = static_cast<std::uint8_t>(best[i] + 0.5f);
    outline->Apply();
    return outline;
}

}  // namespace

Text::Text() = default;

Text::Text(const Text& other)
    : UiGraphic(other),
      text(other.text),
      fontSize(other.fontSize),
      alignment(other.alignment),
      outlineWidth(other.outlineWidth),
      outlineColor(other.outlineColor) {}

Text::~Text() = default;

Text::Key Text::CurrentKey() const {
    const float width = transform().rect().width;
    return {text, fontSize, alignment, width >= 1.0f ? static_cast<int>(std::floor(width)) : 0,
            static_cast<int>(std::ceil(std::max(0.0f, outlineWidth)))};
}

void Text::Render(const Key& key) {
    renderedKey_ = key;
    rendered_ = true;
    texture_.reset();
    outline_.reset();
    if (key.text.empty() || key.fontSize <= 0) return;
    TTF_Font* font = FontLibrary::OpenFont(key.fontSize);
    if (!font) return;  // FontLibrary has said why
    TTF_SetFontWrappedAlign(font, WrappedAlign(key.alignment));
    // White glyphs: the colour is applied per draw.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                         static_cast<Uint32>(key.wrapWidth));
    if (!glyphs) {
        Log::Warning("Text: cannot render \"" + key.text + "\" on " + gameObject().name + ": " + TTF_GetError());
        return;
    }
    if (key.outline > 0) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba) {
            texture_ = Padded(*rgba, key.outline);
            outline_ = Dilated(*texture_, key.outline);
            outline_->name = "text outline " + gameObject().name;
            SDL_FreeSurface(rgba);
        }
    } else {
        texture_ = Texture2D::FromSurface(glyphs, TextureFormat::RGBA32);
    }
    SDL_FreeSurface(glyphs);
    if (texture_) texture_->name = "text " + gameObject().name;
}

const TexturePtr& Text::renderedOutline() {
    renderedTexture();
    return outline_;
}

void Text::Draw(RenderContext& context) {
    if (HiddenByOwnMask()) return;
    std::optional<UiPicture> picture = CurrentPicture();
    if (!picture) return;
    if (const TexturePtr& outline = renderedOutline()) {
        if (!outlineMaskCache_) outlineMaskCache_ = std::make_unique<MaskedPictureCache>();
        UiPicture under = *picture;
        under.texture = outline;
        glm::vec4 colour = outlineColor * tint;
        colour.a *= color.a;  // a fading text fades its outline with it
        DrawPicture(context, under, colour, *outlineMaskCache_);
    }
    UiGraphic::Draw(context);
}

const TexturePtr& Text::renderedTexture() {
    const Key key = CurrentKey();
    if (!rendered_ || !(key == renderedKey_)) Render(key);
    return texture_;
}

std::optional<UiPicture> Text::CurrentPicture() {
    const TexturePtr& glyphs = renderedTexture();
    if (!glyphs) return std::nullopt;
    // The block of lines is placed by the glyphs' own size; an outline's padding lies round it.
    // Its corner is put on a whole unit, so that at the reference scale each glyph pixel is one
    // screen pixel: centred on a half unit, its edges would fall on half pixels, where a row
    // or a column is dropped or kept by float noise.
    const Rect r = transform().rect();
    const float pad = static_cast<float>(renderedKey_.outline);
    const float w = static_cast<float>(glyphs->width()) - 2.0f * pad,
                h = static_cast<float>(glyphs->height()) - 2.0f * pad;
    const Rect block{std::round(r.x + (r.width - w) * HorizontalFraction(alignment)) - pad,
                     std::round(r.y + (r.height - h) * VerticalFraction(alignment)) - pad, w + 2.0f * pad,
                     h + 2.0f * pad};
    return UiPicture{glyphs, {0.0f, 0.0f, 1.0f, 1.0f}, block};
}

}  // namespace platform
