#pragma once
// The resize-and-turn handle at a decoration's bottom-right corner: a drag on it starts a
// gesture (Deco::StartEditing) and then follows the finger (Deco::Edit). It owns its drags,
// so dragging the handle never moves the decoration.
#include "platform/Component.h"
#include "platform/EventSystem.h"

namespace lacquerly {

class Deco;

class DecoHandle : public platform::Component, public platform::IBeginDragHandler, public platform::IDragHandler {
public:
    void OnBeginDrag(platform::PointerEventData& event) override;
    void OnDrag(platform::PointerEventData& event) override;

private:
    Deco* deco() const;  // the decoration the handle belongs to
};

}  // namespace lacquerly
