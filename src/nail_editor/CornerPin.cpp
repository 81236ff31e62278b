/*
 * Puts its rectangle back at `offset` in every LateUpdate.
 */
#include "nail_editor/CornerPin.h"

#include "platform/Transform.h"

namespace lacquerly {

void CornerPin::LateUpdate() { transform().SetAnchoredPosition(offset); }

}  // namespace lacquerly
