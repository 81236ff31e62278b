/*
 * Sets the rotation to glm's identity quaternion, w first, in LateUpdate.
 */
#include "shell/RotationLock.h"

#include "platform/Transform.h"

namespace lacquerly {

void RotationLock::LateUpdate() { transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

}  // namespace lacquerly
