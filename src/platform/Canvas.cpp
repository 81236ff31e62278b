#include "platform/Canvas.h"

#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace platform {

float HorizontalFraction(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }

float VerticalFraction(TextAnchor anchor) { return 1.0f - static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f; }

GameObject* Canvas::Create(const std::string& name, GameObject* parent) {
    GameObject* canvas = GameObject::Create(name, parent);
    Transform& t = canvas->transform();
    t.isRect = true;
    t.anchorMin = t.anchorMax = t.pivot = glm::vec2(0.5f);
    t.sizeDelta = {Screen::kReferenceWidth, Screen::kReferenceHeight};
    t.localPosition = glm::vec3(0.0f);
    canvas->AddComponent<Canvas>();
    return canvas;
}

GameObject* Canvas::CreateRect(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 anchoredPosition) {
    GameObject* object = GameObject::Create(name, parent);
    Transform& t = object->transform();
    t.isRect = true;
    t.anchorMin = t.anchorMax = t.pivot = glm::vec2(0.5f);
    t.SetSize(size);
    t.SetAnchoredPosition(anchoredPosition);
    return object;
}

namespace {

// Where the line through `point` along `direction` meets the rectangle's plane, in its frame.
// Solving origin + u * x + v * y = point + t * direction leaves out the z scale, which a flat
// UI object may well have at 0.
bool PlanePoint(const Transform& rect, glm::vec3 point, glm::vec3 direction, glm::vec2& local) {
    const glm::mat4 world = rect.localToWorldMatrix();
    const glm::vec3 origin(world[3]);
    const glm::mat3 system{glm::vec3(world[0]), glm::vec3(world[1]), -direction};
    // Edge-on, or collapsed to a line by a zero x or y scale: no point of it is there.
    if (std::abs(glm::determinant(system)) < 1e-9f) return false;
    const glm::vec3 solution = glm::inverse(system) * (point - origin);
    local = {solution.x, solution.y};
    return true;
}

}  // namespace

bool Canvas::ScreenPointToLocalPoint(const Transform& rect, glm::vec2 screen, glm::vec2& local) {
    const Ray ray = Camera::MainView().ScreenPointToRay(screen);
    return PlanePoint(rect, ray.origin, ray.direction, local);
}

bool Canvas::WorldPointToLocalPoint(const Transform& rect, glm::vec3 world, glm::vec2& local) {
    const CameraView view = Camera::MainView();
    return PlanePoint(rect, world, view.rotation * glm::vec3(0.0f, 0.0f, 1.0f), local);
}

bool Canvas::RectContainsScreenPoint(const Transform& rect, glm::vec2 screen) {
    glm::vec2 local;
    return ScreenPointToLocalPoint(rect, screen, local) && rect.rect().Contains(local);
}

}  // namespace platform
