#pragma once
// Keeps a rectangle at its anchor point of its parent while the parent is resized: the
// controls of a decoration's selection frame stay on the frame's corners as the decoration
// grows and shrinks. Only the controls of the selected decoration are active, so only they
// run.
#include <glm/vec2.hpp>

#include "platform/Component.h"

namespace lacquerly {

class CornerPin : public platform::Component {
public:
    glm::vec2 offset{0.0f};  // from the anchor point, in the parent's units

    void LateUpdate() override;
};

}  // namespace lacquerly
