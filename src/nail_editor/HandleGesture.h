#pragma once
// The arithmetic of the one-finger handle at the bottom-right corner of a square picture that
// can be resized and turned: a decoration on the nail (Deco) and a tattoo on the hand
// (Tattoo). The size follows the finger's distance from the centre; the turn points the
// bottom-right corner along a direction.
//
// Distances are in screen pixels as the main camera shows them; offsets in world units.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Transform.h"

namespace lacquerly {

class HandleGesture {
public:
    static constexpr float kMinSize = 30.0f;
    static constexpr float kMaxSize = 130.0f;
    static constexpr float kHandleTurnDegrees = 135.0f;  // the handle sits at -45 degrees

    // Screen pixels from the object's centre to `touch`.
    static float DistanceOnScreen(const platform::Transform& object, glm::vec2 touch);
    // The world offset from the object's centre to the screen point `touch`.
    static glm::vec3 TouchFromCentre(const platform::Transform& object, glm::vec2 touch);
    // Size per pixel of distance, taken when the gesture starts. A start within a pixel of
    // the centre counts as one pixel away, so that the ratio stays finite.
    static float Ratio(float size, float distance);
    // The size for a ratio and a distance: ratio * trunc(distance), within 30 to 130.
    static float ClampedSize(float ratio, float distance);
    // The world rotation that points the bottom-right corner along `offset` (x-y plane):
    // the up axis turned toward the offset, then 135 degrees about +z.
    static glm::quat TurnToward(glm::vec3 offset);
};

}  // namespace lacquerly
