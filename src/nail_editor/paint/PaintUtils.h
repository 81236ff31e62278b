#pragma once
// Turning pictures into readable textures and texture pixels into canvas bytes. Used by the
// nail, hand and final scenes for catalogue images, and by the paint engine itself.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Texture2D.h"

namespace lacquerly {

class PaintUtils {
public:
    // A new RGBA texture of the sprite rectangle's size holding that rectangle's pixels
    // (rectangle parts outside the picture come out transparent). A sprite without a
    // picture or with an empty rectangle logs a warning and gives nullptr.
    static platform::TexturePtr ConvertSpriteToTexture(const platform::Sprite& sprite);
    static platform::TexturePtr ConvertSpriteToTexture(const platform::SpritePtr& sprite);

    // The texture's pixels as four bytes per pixel (r, g, b, a), bottom row first, with
    // the texture's width as the row length; RGB textures read as opaque.
    static std::vector<std::uint8_t> ReadPixels32(const platform::Texture2D& texture);

    // Colours between 0..1 floats and 8 bits per channel. To 8 bits rounds (and clamps),
    // so a colour that came from 8 bits goes back to exactly the same bytes.
    static platform::Color32 ToColor32(glm::vec4 colour);
    static glm::vec4 ToColor(platform::Color32 colour);
};

}  // namespace lacquerly
