#pragma once
// One placed nail decoration as the nail editor saves it: its picture and its placement in
// the decoration holder, as local values. A plain value apart from the picture reference:
// it does not follow the object it was captured from.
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

struct NailDecorationData {
    platform::SpritePtr decoSprite;
    glm::vec3 decoPosition{0.0f};
    glm::quat decoRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 decoSizeDelta{0.0f};

    NailDecorationData() = default;
    // Captures a decoration object: the picture its second child shows (the first child is
    // the selection frame), then its local position, local rotation and rectangle size.
    explicit NailDecorationData(const platform::GameObject& decoration);

    // The same picture in the same placement.
    bool operator==(const NailDecorationData&) const = default;
};

using NailDecorationList = std::vector<NailDecorationData>;
using NailDecorationListPtr = std::shared_ptr<NailDecorationList>;

}  // namespace lacquerly
