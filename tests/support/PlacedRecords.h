#pragma once
// The records of placed pictures that the tests build by hand: a decoration or a tattoo with
// its picture, where it stands in its holder, its turn and its size, as the editors save them.
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "design/HandTattooData.h"
#include "design/NailDecorationData.h"

namespace testsupport {

// A turn of `degrees` about z, counter-clockwise.
inline glm::quat TurnZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)); }

inline lacquerly::NailDecorationData DecorationRecord(platform::SpritePtr picture, glm::vec3 position, float degrees,
                                                      glm::vec2 size) {
    lacquerly::NailDecorationData record;
    record.decoSprite = std::move(picture);
    record.decoPosition = position;
    record.decoRotation = TurnZ(degrees);
    record.decoSizeDelta = size;
    return record;
}

inline lacquerly::HandTattooData TattooRecord(platform::SpritePtr picture, glm::vec3 position, float degrees,
                                              glm::vec2 size) {
    lacquerly::HandTattooData record;
    record.tattooSprite = std::move(picture);
    record.tattooPosition = position;
    record.tattooRotation = TurnZ(degrees);
    record.tattooSizeDelta = size;
    return record;
}

}  // namespace testsupport
