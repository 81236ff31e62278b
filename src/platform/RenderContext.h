#pragma once
// What a drawing component gets: world-to-pixel mapping through the main camera, the GPU
// copies of textures, and quad / mesh drawing with SDL_RenderGeometry (so rotation and
// scale of every parent show).
#include <array>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/Texture2D.h"

namespace engine {

class TextureCache {
public:
    ~TextureCache();
    // The GPU copy of `texture`, uploading what changed since last time.
    SDL_Texture* Get(SDL_Renderer* renderer, const TexturePtr& texture);
    void DropUnused();          // frees copies of textures that no longer exist
    void Clear();

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        SDL_Texture* gpu = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
    };
    std::unordered_map<const Texture2D*, Entry> entries_;
    std::vector<std::uint8_t> upload_;  // rows reordered for one upload
};

class RenderContext {
public:
    RenderContext(SDL_Renderer* renderer, TextureCache& cache, CameraView view);

    SDL_Renderer* renderer() const { return renderer_; }
    const CameraView& view() const { return view_; }
    // World point → output pixel (SDL's top-left origin).
    glm::vec2 ToOutput(glm::vec3 world) const;

    // A textured quad. Corners in the order bottom-left, top-left, top-right, bottom-right;
    // uv: (u0, v0, u1, v1) in 0..1 with v = 0 at the bottom. A null texture fills with colour.
    void DrawQuad(const TexturePtr& texture, const std::array<glm::vec3, 4>& corners, glm::vec4 uv, glm::vec4 color);
    void DrawMesh(const TexturePtr& texture, const std::vector<glm::vec3>& worldPositions,
                  const std::vector<glm::vec2>& uvs, const std::vector<int>& indices, glm::vec4 color);

    // Axis-aligned clipping in output pixels, nested by intersection.
    void PushClip(SDL_Rect rect);
    void PopClip();

    TextureCache& cache() { return cache_; }

private:
    SDL_Renderer* renderer_;
    TextureCache& cache_;
    CameraView view_;
    std::vector<SDL_Rect> clips_;
};

}  // namespace engine
