#pragma once
// A picture of one colour for tests that need a sprite but not its art.
#include <memory>
#include <string>

#include "platform/Texture2D.h"

namespace testsupport {

// A picture of one colour, `name` for messages.
inline platform::SpritePtr Picture(const std::string& name, platform::Color32 colour = {255, 255, 255, 255},
                                   int width = 8, int height = 8) {
    auto texture = std::make_shared<platform::Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, colour);
    texture->Apply();
    return platform::Sprite::Create(texture, name);
}

}  // namespace testsupport
