#include "hand_editor/TattooHandle.h"

#include "hand_editor/Tattoo.h"
#include "platform/GameObject.h"

namespace lacquerly {

Tattoo* TattooHandle::OwnTattoo() const { return gameObject().GetComponentInParent<Tattoo>(); }

void TattooHandle::OnPointerDown(platform::PointerEventData&) {
    if (Tattoo* tattoo = OwnTattoo()) tattoo->StartEditing();
}

void TattooHandle::OnInitializePotentialDrag(platform::PointerEventData& event) { event.useDragThreshold = false; }

void TattooHandle::OnDrag(platform::PointerEventData&) {
    if (Tattoo* tattoo = OwnTattoo()) tattoo->Edit();
}

}  // namespace lacquerly
