#pragma once
// One placed tattoo as the tattoo controller saves it: its picture and its placement in the
// tattoo holder, as local values. A plain value apart from the picture reference: it does
// not follow the object it was captured from.
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Texture2D.h"

namespace platform {
class GameObject;
}

namespace lacquerly {

struct HandTattooData {
    platform::SpritePtr tattooSprite;
    glm::vec3 tattooPosition{0.0f};
    glm::quat tattooRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 tattooSizeDelta{0.0f};

    HandTattooData() = default;
    // Captures a tattoo object: the picture its second child shows (the first child is the
    // selection frame), then its local position, local rotation and rectangle size.
    explicit HandTattooData(const platform::GameObject& tattoo);

    // The same picture in the same placement.
    bool operator==(const HandTattooData&) const = default;
};

using HandTattooList = std::vector<HandTattooData>;
using HandTattooListPtr = std::shared_ptr<HandTattooList>;

}  // namespace lacquerly
