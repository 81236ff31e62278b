#include "platform/Canvas.h"

#include <cmath>

#include <glm/mat4x4.hpp>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace engine {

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

GameObject* Canvas::CreateRect(const std::string& name, GameObject* parent, glm::vec2 size,
                               glm::vec2 anchoredPosition) {
    GameObject* object = GameObject::Create(name, parent);
    Transform& t = object->transform();
    t.isRect = true;
    t.anchorMin = t.anchorMax = t.pivot = glm::vec2(0.5f);
    t.SetSize(size);
    t.SetAnchoredPosition(anchoredPosition);
    return object;
}

bool Canvas::ScreenPointToLocalPoint(const Transform& rect, glm::vec2 screen, glm::vec2& local) {
    const glm::mat4 world = rect.localToWorldMatrix();
    // A zero scale anywhere above collapses the rectangle: nothing can be under the pointer.
    if (std::abs(glm::determinant(world)) < 1e-12f) return false;
    const glm::mat4 toLocal = glm::inverse(world);
    const Ray ray = Camera::MainView().ScreenPointToRay(screen);
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    if (std::abs(direction.z) < 1e-6f) return false;
    const float along = -origin.z / direction.z;
    local = glm::vec2(origin + direction * along);
    return true;
}

bool Canvas::RectContainsScreenPoint(const Transform& rect, glm::vec2 screen) {
    glm::vec2 local;
    return ScreenPointToLocalPoint(rect, screen, local) && rect.rect().Contains(local);
}

}  // namespace engine
