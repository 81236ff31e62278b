#pragma once
// The resize-and-turn handle of a tattoo's selection controls: a press on it starts the
// gesture, each drag step continues it. The press stays with the handle, so it does not
// select the tattoo again.
#include "platform/Component.h"
#include "platform/EventSystem.h"

namespace lacquerly {

class Tattoo;

class TattooHandle : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IDragHandler {
public:
    void OnPointerDown(engine::PointerEventData& event) override;
    // The size follows the finger from its first move, not only past the drag threshold.
    void OnInitializePotentialDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;

private:
    Tattoo* OwnTattoo() const;
};

}  // namespace lacquerly
