#pragma once
// Draws the scenes into the back-end's renderer: the letterbox, the camera's background,
// then the active scene's tree and the tree of objects that survive scene loads.
#include "platform/Backend.h"
#include "platform/RenderContext.h"

namespace engine {

class GameObject;

class Renderer {
public:
    void RenderFrame(Backend& backend);
    TextureCache& cache() { return cache_; }

private:
    void DrawTree(RenderContext& context, GameObject& object);
    TextureCache cache_;
};

}  // namespace engine
