#include "platform/Renderer.h"

#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Mask.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SurfaceFade.h"

namespace platform {

void Renderer::RenderFrame(Backend& backend, bool complete) {
    SDL_Renderer* r = backend.renderer();
    SDL_RenderSetClipRect(r, nullptr);
    const bool letterboxed = Screen::viewport().width != backend.outputWidth() ||
                             Screen::viewport().height != backend.outputHeight();
    if (letterboxed) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);  // the bars
        SDL_RenderClear(r);
    }
    glm::vec4 bg = Camera::Main() ? Camera::Main()->backgroundColor : glm::vec4(0.96f, 0.93f, 0.95f, 1.0f);
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255),
                           static_cast<Uint8>(bg.b * 255), 255);
    const Viewport& vp = Screen::viewport();
    SDL_Rect view{vp.x, vp.y, vp.width, vp.height};
    cache_.SetWaitForPictures(complete);
    RenderContext context(r, cache_, Camera::MainView());
    // What an opaque picture over the whole view hides (the scene under the transition cover
    // while it is opaque) is made ready but not drawn: the frame's pixels are the same, and
    // the pictures below are there for the frame that shows them (and counted missing while
    // they are still decoding, so the cover waits for them).
    hider_ = LastHidingView(context);
    if (!hider_) {
        // The background is opaque: filling without blending is much cheaper in software.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(r, &view);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    context.SetPrepareOnly(hider_ != nullptr);
    // Drawn into a texture (a picture captured off the screen), SDL draws everything.
    SurfaceFade::SetTarget(SDL_GetRenderTarget(r) ? nullptr : backend.drawSurface());
    context.PushClip(view);
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
        for (std::size_t i = 0; i < scene->roots().size(); ++i) DrawTree(context, *scene->roots()[i]);
    context.PopClip();
    context.SetPrepareOnly(false);
    SurfaceFade::SetTarget(nullptr);
    hider_ = nullptr;
    cache_.SetWaitForPictures(false);
    lastComplete_ = cache_.picturesMissed() == 0;
    cache_.DropUnused();
}

GameObject* Renderer::LastHidingView(RenderContext& context) {
    GameObject* found = nullptr;
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
        for (std::size_t i = 0; i < scene->roots().size(); ++i) FindHidingView(context, *scene->roots()[i], found);
    return found;
}

// Walks the tree as DrawTree draws it. A drawing scale or a mask changes where and how far
// what lies under it is drawn: nothing under one is taken to hide the view.
void Renderer::FindHidingView(RenderContext& context, GameObject& object, GameObject*& found) {
    if (!object.activeSelf() || object.transform().drawScale != 1.0f) return;
    bool masks = false;
    for (const auto& c : object.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        if (dynamic_cast<Mask*>(g)) masks = true;
        else if (g->HidesView(context)) found = &object;
    }
    if (masks) return;
    for (int i = 0; i < object.childCount(); ++i) FindHidingView(context, *object.GetChild(i), found);
}

std::vector<TexturePtr> Renderer::PicturesDrawnIn(Backend& backend, Scene& scene) {
    std::vector<TexturePtr> pictures;
    RenderContext context(backend.renderer(), cache_, Camera::MainView());
    context.NoteOnly(&pictures);
    const Viewport& vp = Screen::viewport();
    context.PushClip({vp.x, vp.y, vp.width, vp.height});
    for (std::size_t i = 0; i < scene.roots().size(); ++i) DrawTree(context, *scene.roots()[i]);
    context.PopClip();
    return pictures;
}

void Renderer::DrawTree(RenderContext& context, GameObject& object) {
    if (!object.activeSelf()) return;
    if (&object == hider_) context.SetPrepareOnly(false);
    const Transform& t = object.transform();
    const bool scaled = t.drawScale != 1.0f;
    if (scaled) context.PushScale(t.TransformPoint(glm::vec3(t.rect().center(), 0.0f)), t.drawScale);
    std::vector<Graphic*> graphics;
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) graphics.push_back(g);
    for (Graphic* g : graphics) g->Draw(context);
    for (Graphic* g : graphics) g->BeginChildren(context);
    for (int i = 0; i < object.childCount(); ++i) DrawTree(context, *object.GetChild(i));
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) (*it)->EndChildren(context);
    if (scaled) context.PopScale();
}

}  // namespace platform
