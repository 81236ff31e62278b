#pragma once
// What the drawing tests draw: a graphic that puts its texture into its rectangle, as a UI
// image does, and a 2 x 2 texture whose four colours show which way a picture lands.
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/RenderContext.h"
#include "platform/Texture2D.h"

namespace rendertest {

class QuadGraphic : public platform::Graphic {
public:
    platform::TexturePtr texture;  // none: a plain colour
    glm::vec4 uv{0, 0, 1, 1};      // a range running backwards mirrors the picture
    void Draw(platform::RenderContext& context) override {
        context.DrawQuad(texture, transform().GetWorldCorners(), uv, color);
    }
};

inline constexpr platform::Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
inline constexpr platform::Color32 R{255, 0, 0, 255}, G{0, 255, 0, 255}, B{0, 0, 255, 255}, W{255, 255, 255, 255};

// Bottom row red, green; top row blue, white (row 0 is the bottom).
inline platform::TexturePtr Quadrants() {
    auto t = std::make_shared<platform::Texture2D>(2, 2);
    t->SetPixel(0, 0, R);
    t->SetPixel(1, 0, G);
    t->SetPixel(0, 1, B);
    t->SetPixel(1, 1, W);
    t->Apply();
    return t;
}

// A w x h picture of one colour.
inline platform::TexturePtr Filled(int w, int h, platform::Color32 c) {
    auto t = std::make_shared<platform::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    t->Apply();
    return t;
}

// A UI rectangle `name` of `size`, at `position` from the view's centre, showing `texture`.
inline QuadGraphic* CreateQuad(const std::string& name, glm::vec2 size, platform::TexturePtr texture,
                               glm::vec3 position = {}) {
    platform::GameObject* o = platform::GameObject::Create(name);
    o->transform().isRect = true;
    o->transform().sizeDelta = size;
    o->transform().localPosition = position;
    auto* quad = o->AddComponent<QuadGraphic>();
    quad->texture = std::move(texture);
    return quad;
}

}  // namespace rendertest
