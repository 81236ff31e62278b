#pragma once
// What the decoration and tattoo records capture from an editable object, in the order they
// capture it: the picture on its second child (the first child is the selection frame),
// its local position, its local rotation, the size of its rectangle.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Texture2D.h"

namespace platform {
class GameObject;
}

namespace lacquerly {

struct PlacedPicture {
    platform::SpritePtr picture;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 size{0.0f};

    // An object without a second child showing an image gives no picture (logged).
    static PlacedPicture Capture(const platform::GameObject& object);
};

}  // namespace lacquerly
