#pragma once
// Draws the scenes into the back-end's renderer: the letterbox, the camera's background,
// then the active scene's tree and the tree of objects that survive scene loads.
#include <vector>

#include "platform/Backend.h"
#include "platform/RenderContext.h"

namespace platform {

class GameObject;
class Scene;

class Renderer {
public:
    // `complete`: every picture drawn, waiting for those still being decoded (a frame that is
    // captured); otherwise such pictures show from a later frame on.
    void RenderFrame(Backend& backend, bool complete = false);
    // The pictures a frame of `scene` alone would draw (it need not be the active one).
    std::vector<TexturePtr> PicturesDrawnIn(Backend& backend, Scene& scene);
    TextureCache& cache() { return cache_; }
    // False when the last frame drawn left out pictures still being decoded.
    bool lastFrameComplete() const { return lastComplete_; }

private:
    void DrawTree(RenderContext& context, GameObject& object);
    // The last object, in drawing order, one of whose graphics hides the whole view (the
    // transition cover while it is opaque); nullptr when none does.
    static GameObject* LastHidingView(RenderContext& context);
    static void FindHidingView(RenderContext& context, GameObject& object, GameObject*& found);
    GameObject* hider_ = nullptr;  // this frame's LastHidingView
    TextureCache cache_;
    bool lastComplete_ = true;
};

}  // namespace platform
