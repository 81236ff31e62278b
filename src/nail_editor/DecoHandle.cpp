#include "nail_editor/DecoHandle.h"

#include "nail_editor/Deco.h"
#include "platform/GameObject.h"

namespace lacquerly {

void DecoHandle::OnBeginDrag(engine::PointerEventData&) {
    if (Deco* d = deco()) d->StartEditing();
}

void DecoHandle::OnDrag(engine::PointerEventData&) {
    if (Deco* d = deco()) d->Edit();
}

Deco* DecoHandle::deco() const { return gameObject().GetComponentInParent<Deco>(); }

}  // namespace lacquerly
