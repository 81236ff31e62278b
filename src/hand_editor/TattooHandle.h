#pragma once
// The resize-and-turn handle of a tattoo's selection controls: a press on it starts the
// gesture, each drag step continues it. The press stays with the handle, so it does not
// select the tattoo again.
#include "platform/Component.h"
#include "platform/EventSystem.h"

namespace lacquerly {

class Tattoo;

class TattooHandle : public platform::Component,
                     public platform::IPointerDownHandler,
                     public platform::IInitializePotentialDragHandler,
                     public platform::IDragHandler,
                     public platform::IPointerUpHandler {
public:
    void OnPointerDown(platform::PointerEventData& event) override;
    // The size follows the finger from its first move, not only past the drag threshold.
    void OnInitializePotentialDrag(platform::PointerEventData& event) override;
    void OnDrag(platform::PointerEventData& event) override;
    // A resize or turn ended: the controller notes it for the record.
    void OnPointerUp(platform::PointerEventData& event) override;

private:
    Tattoo* OwnTattoo() const;
};

}  // namespace lacquerly
