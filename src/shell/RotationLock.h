#pragma once
// Keeps its object upright whatever its parents turn: after all per-frame updates its world
// rotation is set back to none.
#include "platform/Component.h"

namespace lacquerly {

class RotationLock : public platform::Component {
public:
    void LateUpdate() override;
};

}  // namespace lacquerly
