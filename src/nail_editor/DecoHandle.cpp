#include "nail_editor/DecoHandle.h"

#include "nail_editor/Deco.h"
#include "platform/GameObject.h"

namespace lacquerly {

// The turn is measured from where the finger went down, so the few pixels it moves before
// the drag begins turn the decoration too.
void DecoHandle::OnBeginDrag(platform::PointerEventData& event) {
    if (Deco* d = deco()) d->StartEditingFrom(event.pressPosition);
}

void DecoHandle::OnDrag(platform::PointerEventData&) {
    if (Deco* d = deco()) d->Edit();
}

Deco* DecoHandle::deco() const { return gameObject().GetComponentInParent<Deco>(); }

}  // namespace lacquerly
