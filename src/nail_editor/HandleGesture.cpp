#include "nail_editor/HandleGesture.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/Camera.h"

namespace lacquerly {

namespace {
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
}  // namespace

float HandleGesture::DistanceOnScreen(const platform::Transform& object, glm::vec2 touch) {
    const glm::vec3 centre = platform::Camera::MainView().WorldToScreenPoint(object.position());
    return glm::distance(touch, glm::vec2(centre));
}

glm::vec3 HandleGesture::TouchFromCentre(const platform::Transform& object, glm::vec2 touch) {
    return platform::Camera::MainView().ScreenToWorldPoint({touch, 0.0f}) - object.position();
}

float HandleGesture::Ratio(float size, float distance) { return size / std::max(distance, 1.0f); }

float HandleGesture::ClampedSize(float ratio, float distance) {
    return std::clamp(ratio * std::trunc(distance), kMinSize, kMaxSize);
}

glm::quat HandleGesture::TurnToward(glm::vec3 offset) {
    const float theta = std::atan2(offset.y, offset.x);
    // R keeps the forward axis on +z and turns the up axis (+y, at 90 degrees) toward the
    // offset; Q, applied first, turns the bottom-right corner (-45 degrees) onto the up axis.
    const glm::quat r = glm::angleAxis(theta - glm::half_pi<float>(), kForward);
    const glm::quat q = glm::angleAxis(glm::radians(kHandleTurnDegrees), kForward);
    return r * q;
}

}  // namespace lacquerly
