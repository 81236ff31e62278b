/*
 * Cuts a sprite's rectangle out of its picture into a new RGBA texture, and converts pixels and
 * colours between formats. The cutting goes through ReadPixels32 when the picture isn't RGBA, so
 * the row copy deals with four-byte pixels only.
 */
#include "nail_editor/paint/PaintUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/Log.h"

namespace lacquerly {

platform::TexturePtr PaintUtils::ConvertSpriteToTexture(const platform::SpritePtr& sprite) {
    if (!sprite) {
        platform::Log::Warning("PaintUtils: no sprite to convert to a texture");
        return nullptr;
    }
    return ConvertSpriteToTexture(*sprite);
}

platform::TexturePtr PaintUtils::ConvertSpriteToTexture(const platform::Sprite& sprite) {
    if (!sprite.texture || sprite.rect.Empty()) {
        platform::Log::Warning("PaintUtils: sprite \"" + sprite.name + "\" has no pixels to convert to a texture");
        return nullptr;
    }
    const platform::PixelRect& r = sprite.rect;
    auto result = std::make_shared<platform::Texture2D>(r.width, r.height, platform::TextureFormat::RGBA32);
    result->name = sprite.name;
    // RGBA pictures are copied straight from their bytes; others are widened first.
    std::vector<std::uint8_t> widened;
    if (sprite.texture->format() != platform::TextureFormat::RGBA32) widened = ReadPixels32(*sprite.texture);
    // An empty `widened` means the picture was RGBA already and its own bytes are read without a
    // copy.
    const std::vector<std::uint8_t>& source = widened.empty() ? std::as_const(*sprite.texture).RawData() : widened;
    const int srcWidth = sprite.texture->width(), srcHeight = sprite.texture->height();
    // Only the part of the rectangle that lies on the picture is copied, row by row.
    const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.width, srcWidth);
    const int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.height, srcHeight);
    std::vector<std::uint8_t>& out = result->RawData();
    // The x0 < x1 test matters for a rectangle wholly beside the picture, where the negative width
    // would turn into a huge byte count.
    for (int y = y0; y < y1 && x0 < x1; ++y) {
        const std::size_t from = (static_cast<std::size_t>(y) * srcWidth + x0) * 4;
        // Places are counted from the rectangle's own corner: with r.x = -2, picture column 0
        // lands in column 2 of the result.
        const std::size_t to = (static_cast<std::size_t>(y - r.y) * r.width + (x0 - r.x)) * 4;
        std::memcpy(out.data() + to, source.data() + from, static_cast<std::size_t>(x1 - x0) * 4);
    }
    result->Apply();
    return result;
}

std::vector<std::uint8_t> PaintUtils::ReadPixels32(const platform::Texture2D& texture) {
    const std::vector<std::uint8_t>& raw = texture.RawData();
    if (texture.format() == platform::TextureFormat::RGBA32) return raw;
    // Anything other than RGBA32 is read as three bytes a pixel; leftover bytes that don't fill a
    // pixel are dropped.
    const std::size_t count = raw.size() / 3;
    std::vector<std::uint8_t> out(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        out[i * 4 + 0] = raw[i * 3 + 0];
        out[i * 4 + 1] = raw[i * 3 + 1];
        out[i * 4 + 2] = raw[i * 3 + 2];
        out[i * 4 + 3] = 255;
    }
    return out;
}

namespace {
std::uint8_t ToByte(float v) {
    // Written so that a NaN fails the first comparison and becomes 0 instead of reaching lround.
    const float clamped = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    // Rounds to the nearest step, so 0.5 gives 127.5 and then 128; truncating could lose a step on
    // colours that ToColor divided by 255.
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}
}  // namespace

platform::Color32 PaintUtils::ToColor32(glm::vec4 c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

glm::vec4 PaintUtils::ToColor(platform::Color32 c) { return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f; }

}  // namespace lacquerly
