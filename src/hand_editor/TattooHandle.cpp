/*
 * Passes the handle's pointer events to the Tattoo above it in the hierarchy: the press fixes the
 * ratio, drags apply it, and the release has the controller note the result. Without a Tattoo
 * above, the events change nothing.
 */
#include "hand_editor/TattooHandle.h"

#include "hand_editor/Tattoo.h"
#include "hand_editor/TattooControll.h"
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

void TattooHandle::OnPointerUp(platform::PointerEventData&) {
    if (Tattoo* tattoo = OwnTattoo(); tattoo && tattoo->tc) tattoo->tc->NoteTattoos();
}

}  // namespace lacquerly
