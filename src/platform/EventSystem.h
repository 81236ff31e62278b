#pragma once
// Pointer events for the UI: press, release, click, begin drag, drag, end drag.
//
// Rules (one pointer; run once per frame after Start and before Update, see Engine.cpp):
// - Hit-testing walks the active objects in drawing order; the topmost (last drawn) UI
//   graphic with `raycastTarget` whose rectangle holds the point, tested in its own frame,
//   is hit. Inactive objects, disabled graphics and objects outside a Mask's rectangle below
//   that mask are never hit.
// - An event goes to the hit object or, when it has no enabled component implementing the
//   handler, to its nearest ancestor that has one (it bubbles up). Every enabled handler on
//   that object gets it.
// - Press: OnPointerDown. The object that took it (or, when none did, the one that would take
//   a click) owns the press; the nearest drag handler above the hit object owns its drags
//   and gets OnInitializePotentialDrag at once.
// - Moving farther than `dragThreshold` reference units from the press point starts a drag:
//   OnBeginDrag, then OnDrag on every frame the pointer moves. A drag is never a click; when
//   the drag goes to another object than the press, that one gets OnPointerUp at once.
// - Release: OnPointerUp to the press owner; OnPointerClick to it when the release is over
//   an object whose click handler is that same owner and no drag began; OnEndDrag to the
//   drag owner if a drag began.
// - A press, drag or release target destroyed meanwhile is simply skipped.
// Positions are screen pixels from the bottom-left of the game's view (as Input's).
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Object.h"

namespace platform {

class GameObject;
class UiGraphic;

struct PointerEventData {
    glm::vec2 position{0.0f};               // now
    glm::vec2 delta{0.0f};                  // since the previous frame
    glm::vec2 pressPosition{0.0f};          // where the press went down
    Ref<GameObject> pointerCurrentRaycast;  // the object hit at the last press or release
    Ref<GameObject> rawPointerPress;        // the object hit at the press, handler or not
    Ref<GameObject> pointerPress;           // the owner of the press (down or click handler)
    Ref<GameObject> pointerDrag;            // the owner of this press's drags
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // an OnInitializePotentialDrag handler may turn it off
};

// --- Handlers: components implement these (class MyThing : public Component, public IDragHandler).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

struct RaycastResult {
    GameObject* gameObject = nullptr;
    UiGraphic* graphic = nullptr;
};

class EventSystem {
public:
    static inline float dragThreshold = 10.0f;  // reference units

    // Every UI graphic under a screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(glm::vec2 screen);
    // The object of the topmost UI graphic under a screen point, or nullptr.
    static GameObject* Raycast(glm::vec2 screen);
    // True when the pointer is over a UI graphic that takes events (painting must not go
    // through a button).
    static bool IsPointerOverUI();
    // True when the latest press went down over a UI graphic that takes events. It holds
    // from that press to the next, so it still answers in the frame of a release, after the
    // UI has reacted (a control that hid itself on a quick tap is no longer under the pointer).
    static bool PressBeganOverUI();
    // The pointer as the last events saw it.
    static const PointerEventData& pointer();

    // Engine: the frame step, and a fresh start (engine start-up, tests).
    static void ProcessPointer();
    static void Reset();
};

}  // namespace platform
