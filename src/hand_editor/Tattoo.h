#pragma once
// One tattoo on the hand: selected by a press, dragged with its centre kept on the skin,
// resized and turned by its handle, deleted by its delete control. Built from the tattoo
// template: a rectangle (the tattoo's size), child 0 the selection controls (shown only
// while selected), child 1 the picture.
//
// Rules:
// - At most one tattoo is selected (currentTattoo). A selection left from an earlier visit
//   of the scene refers to a destroyed object and counts as none.
// - Selecting ends ring selection; the selected tattoo is a child of the controller's own
//   object, the others of its targetParent. Changing parents keeps the world placement and
//   appends the tattoo as the last child, so a deselected tattoo lies above the others.
// - Gestures read the touch from the engine's input (screen pixels, depth 0). During a drag
//   the centre follows the finger itself; off the skin the controller's search places it.
// - Resize and turn (HandleGesture): the size is ratio x the whole pixels from the centre to
//   the touch, kept within 30..130 and square; the tattoo turns so that its bottom-right
//   corner points at the touch. A gesture started within a pixel of the centre measures one
//   pixel, so the ratio stays finite.
// - Deleting switches the tattoo off for the rest of the scene; saving leaves it out.
// - The controls sit on their anchors (the handle on the bottom-right corner, the delete
//   control on the top-left one); they are put back there whenever they show and whenever
//   the size changes, since a rectangle's children do not follow a resize by themselves.
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Object.h"

namespace lacquerly {

class TattooControll;

class Tattoo : public platform::Component,
               public platform::IPointerDownHandler,
               public platform::IDragHandler,
               public platform::IPointerUpHandler {
public:
    static inline platform::Ref<Tattoo> currentTattoo;

    float distance = 0.0f;
    float ratio = 0.0f;
    float clamped = 0.0f;
    glm::vec3 preClampedPosition{0.0f};
    platform::Ref<TattooControll> tc;

    void RegisterMethods() override;

    void InitializeTattoo();
    void SelectTattoo();
    void DeselectTattoo();
    void StartEditing();
    void Edit();
    void Reposition();
    void DelelteTattoo();

    // The template's own controls: a press selects, a drag moves.
    void OnPointerDown(platform::PointerEventData& event) override;
    void OnDrag(platform::PointerEventData& event) override;
    // A press or a drag ended: the controller notes where the tattoos lie for the record.
    void OnPointerUp(platform::PointerEventData& event) override;

private:
    void ShowControls(bool show);
    void FitControls();
};

}  // namespace lacquerly
