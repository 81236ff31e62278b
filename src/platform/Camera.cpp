/*
 * Converts between world, viewport and screen positions for an orthographic view, and finds the
 * main camera. Cameras enter a shared list when enabled and leave it when disabled, so the one
 * enabled longest comes first. A CameraView is a snapshot: it doesn't follow later moves of its
 * camera.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace platform {
namespace {
std::vector<Ref<Camera>>& Cameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
}  // namespace

// orthographicSize is half the view's height. With size 5 and aspect 0.5, halfW is 2.5, so a local
// x of 2.5 gives 1 and 0 gives 0.5. Points outside the view fall outside 0..1; nothing is clamped.
glm::vec2 CameraView::WorldToViewport(glm::vec3 world) const {
    glm::vec3 local = glm::inverse(rotation) * (world - position);
    float halfW = orthographicSize * aspect;
    return {(local.x / halfW + 1.0f) * 0.5f, (local.y / orthographicSize + 1.0f) * 0.5f};
}

glm::vec3 CameraView::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec2 v = WorldToViewport(world);
    glm::vec3 local = glm::inverse(rotation) * (world - position);
    return {v.x * Screen::width(), v.y * Screen::height(), local.z};
}

glm::vec3 CameraView::ScreenToWorldPoint(glm::vec3 screen) const {
    float halfW = orthographicSize * aspect;
    glm::vec3 local{(screen.x / Screen::width() * 2.0f - 1.0f) * halfW,
                    (screen.y / Screen::height() * 2.0f - 1.0f) * orthographicSize, screen.z};
    return position + rotation * local;
}

Ray CameraView::ScreenPointToRay(glm::vec2 screen) const {
    // Rays of an orthographic view are parallel: only the origin varies with the screen point.
    return {ScreenToWorldPoint({screen.x, screen.y, 0.0f}), rotation * glm::vec3(0.0f, 0.0f, 1.0f)};
}

void Camera::OnEnable() { Cameras().emplace_back(this); }

void Camera::OnDisable() {
    std::erase_if(Cameras(), [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.orthographicSize = orthographicSize;
    v.aspect = aspect();
    return v;
}

Camera* Camera::Main() {
    // Destroyed cameras must go first, since the loop below dereferences every entry.
    std::erase_if(Cameras(), [](const Ref<Camera>& c) { return !c; });
    for (auto& c : Cameras())
        if (c->isActiveAndEnabled()) return c.get();
    return nullptr;
}

CameraView Camera::MainView() {
    if (Camera* c = Main()) return c->view();
    // Without a camera, callers get the default view, fitted to the screen's shape.
    CameraView v;
    v.aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    return v;
}

}  // namespace platform
