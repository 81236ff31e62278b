#pragma once
// Glints on glitter, as the tests see them: nail canvases glittered in part, and whether a
// canvas pixel is one the glitter brush laid.
#include <cstdint>
#include <memory>
#include <vector>

#include "nail_editor/GlitterGlints.h"
#include "platform/Texture2D.h"

namespace lacquerly::testing {

// Whether canvas pixel (x, y) is `tile`'s pixel there, as the glitter brush lays it.
inline bool LaidFromTile(const std::vector<std::uint8_t>& canvas, int width, int x, int y,
                         const platform::Texture2D& tile) {
    const platform::Color32 t = tile.GetPixel(x % tile.width(), y % tile.height());
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return t.a > 100 && canvas[i] == t.r && canvas[i + 1] == t.g && canvas[i + 2] == t.b && canvas[i + 3] == t.a;
}

// A 300 x 400 nail of one plain colour, glittered with `tile` from row `glitterFrom` up (to
// row glitterTo - 1).
inline platform::TexturePtr NailGlitteredFrom(const platform::Texture2D& tile, int glitterFrom,
                                              platform::Color32 plain = {232, 186, 166, 255}, int glitterTo = 400) {
    auto texture = std::make_shared<platform::Texture2D>(300, 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 300; ++x) {
            const platform::Color32 t = tile.GetPixel(x % tile.width(), y % tile.height());
            texture->SetPixel(x, y, y >= glitterFrom && y < glitterTo && t.a > 100 ? t : plain);
        }
    texture->Apply();
    return texture;
}

// Every glint point `glints` shows now, with the canvas they lie on.
struct ShownGlint {
    glm::ivec2 point;
    const GlitterGlints* on;
};
inline std::vector<ShownGlint> ShownGlints(const std::vector<const GlitterGlints*>& glints) {
    std::vector<ShownGlint> shown;
    for (const GlitterGlints* g : glints)
        if (g)
            for (glm::ivec2 p : g->ShownPoints()) shown.push_back({p, g});
    return shown;
}

}  // namespace lacquerly::testing
