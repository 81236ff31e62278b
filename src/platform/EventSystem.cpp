/*
 * Turns the pointer's position and its down and up flags into handler calls on UI components, once
 * per frame through ProcessPointer. A press hit-tests the scenes, climbs from the hit object to
 * the ancestors that have the wanted handlers, and stores those owners in one shared tracking
 * state. Later frames send drags and the release to the stored owners instead of searching for
 * them again. Handlers run in the middle of these steps and may change the UI, so the order of
 * calls and field writes matters.
 */
#include "platform/EventSystem.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Mask.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/UiGraphic.h"

namespace platform {
namespace {

// Outlives the frame. A release clears `pressed` but leaves `pressOverUi` alone, which is how
// PressBeganOverUI can still answer afterwards.
struct PointerTracking {
    PointerEventData pointer;
    bool pressed = false;      // a press is under way (between its down and its up)
    bool pressOverUi = false;  // the latest press went down over a UI graphic
};

PointerTracking& PointerState() {
    static PointerTracking state;
    return state;
}

// ---------------------------------------------------------------- hit-testing

void CollectHits(GameObject& object, glm::vec2 screen, std::vector<RaycastResult>& hits) {
    // Returning here skips the whole subtree, so testing activeSelf is enough: a child is reached
    // only through active parents.
    if (!object.activeSelf() || object.destroyRequested()) return;
    const bool inside = Canvas::RectContainsScreenPoint(object.transform(), screen);
    for (const auto& c : object.components()) {
        auto* g = dynamic_cast<UiGraphic*>(c.get());
        if (g && g->enabled() && !g->destroyRequested() && g->raycastTarget && inside) hits.push_back({&object, g});
    }
    // Checked after the object's own graphics, since the mask cuts off the children. Without a
    // mask, children are visited even when the point is outside this rectangle, because they may
    // reach beyond it.
    if (const Mask* mask = object.GetComponent<Mask>(); mask && mask->masking() && !inside) return;
    for (int i = 0; i < object.childCount(); ++i) CollectHits(*object.GetChild(i), screen, hits);
}

// ---------------------------------------------------------------- dispatch

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The object that takes `Handler` events for `start`: itself or its nearest ancestor.
template <class Handler>
GameObject* EventHandlerFor(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent())
        if (HasHandler<Handler>(*o)) return o;
    return nullptr;
}

// Calls `fn` on every enabled handler of `target`; false when it has none.
template <class Handler, class Fn>
bool Execute(GameObject* target, PointerEventData& event, Fn fn) {
    if (!target) return false;
    // Holds references rather than walking the live list.
    std::vector<Ref<Component>> handlers;  // a handler may add or remove components
    for (const auto& c : target->components())
        if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
    // Tested again because an earlier handler in this loop may have disabled or destroyed a later
    // one.
    for (auto& h : handlers)
        if (h && h->isActiveAndEnabled()) fn(*dynamic_cast<Handler*>(h.get()), event);
    return !handlers.empty();
}

// Returns the object that took the event, or nullptr. Ancestors above that object are not called.
template <class Handler, class Fn>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& event, Fn fn) {
    GameObject* target = EventHandlerFor<Handler>(start);
    return Execute<Handler>(target, event, fn) ? target : nullptr;
}

// ---------------------------------------------------------------- the press, drag and release

void Press(PointerEventData& e) {
    GameObject* hit = EventSystem::Raycast(e.position);
    e.pressPosition = e.position;
    e.delta = glm::vec2(0.0f);  // where the pointer was before the press says nothing about it
    e.pointerCurrentRaycast = hit;
    e.rawPointerPress = hit;
    e.dragging = false;
    e.eligibleForClick = true;
    // Set again at each press, before OnInitializePotentialDrag runs, so a handler that turns it
    // off does so for this press alone.
    e.useDragThreshold = true;
    PointerState().pressed = true;
    PointerState().pressOverUi = hit != nullptr;

    GameObject* owner = ExecuteHierarchy<IPointerDownHandler>(
        hit, e, [](IPointerDownHandler& h, PointerEventData& ev) { h.OnPointerDown(ev); });
    // No OnPointerDown was delivered in this case; the click handler's object is still recorded so
    // that Release can match it.
    if (!owner) owner = EventHandlerFor<IPointerClickHandler>(hit);
    e.pointerPress = owner;
    e.pointerDrag = EventHandlerFor<IDragHandler>(hit);
    Execute<IInitializePotentialDragHandler>(
        e.pointerDrag.get(), e,
        [](IInitializePotentialDragHandler& h, PointerEventData& ev) { h.OnInitializePotentialDrag(ev); });
}

bool PastDragThreshold(const PointerEventData& e) {
    if (!e.useDragThreshold) return true;
    // Reference units to pixels: on a screen half the reference height, 10 units become 5 pixels.
    // A move of (3, 4) then gives 9 + 16 = 25, which reaches 5 * 5 and starts the drag.
    const float threshold = EventSystem::dragThreshold * static_cast<float>(Screen::height()) / Screen::kReferenceHeight;
    const glm::vec2 moved = e.position - e.pressPosition;
    return moved.x * moved.x + moved.y * moved.y >= threshold * threshold;
}

void BeginDrag(PointerEventData& e) {
    Execute<IBeginDragHandler>(e.pointerDrag.get(), e,
                               [](IBeginDragHandler& h, PointerEventData& ev) { h.OnBeginDrag(ev); });
    // Set after OnBeginDrag, so that handler still sees `dragging` false.
    e.dragging = true;
    e.eligibleForClick = false;
    // The press was only the start of a drag: whoever took it lets go now.
    if (e.pointerPress != e.pointerDrag) {
        Execute<IPointerUpHandler>(e.pointerPress.get(), e,
                                   [](IPointerUpHandler& h, PointerEventData& ev) { h.OnPointerUp(ev); });
        // Cleared so that Release doesn't send a second OnPointerUp. When one object owns both
        // press and drag, it keeps the press and gets its OnPointerUp at the release.
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
    }
}

void Drag(PointerEventData& e) {
    const bool moving = e.delta.x != 0.0f || e.delta.y != 0.0f;
    if (!e.pointerDrag || !moving) return;
    if (!e.dragging) {
        if (!PastDragThreshold(e)) return;
        BeginDrag(e);
    }
    // Also runs in the frame the drag begins. `delta` is that frame's movement alone; the distance
    // covered before the threshold is in `position - pressPosition`.
    Execute<IDragHandler>(e.pointerDrag.get(), e, [](IDragHandler& h, PointerEventData& ev) { h.OnDrag(ev); });
}

void Release(PointerEventData& e) {
    Execute<IPointerUpHandler>(e.pointerPress.get(), e,
                               [](IPointerUpHandler& h, PointerEventData& ev) { h.OnPointerUp(ev); });
    // Hit-tested after OnPointerUp, so a handler that hides its object there also prevents the
    // click.
    GameObject* under = EventSystem::Raycast(e.position);
    e.pointerCurrentRaycast = under;
    GameObject* clickOwner = EventHandlerFor<IPointerClickHandler>(under);
    // Compares click owners, not hit graphics: pressing a button's label and releasing on its
    // background still clicks.
    if (e.eligibleForClick && e.pointerPress && e.pointerPress.get() == clickOwner)
        Execute<IPointerClickHandler>(clickOwner, e,
                                      [](IPointerClickHandler& h, PointerEventData& ev) { h.OnPointerClick(ev); });
    if (e.dragging)
        Execute<IEndDragHandler>(e.pointerDrag.get(), e,
                                 [](IEndDragHandler& h, PointerEventData& ev) { h.OnEndDrag(ev); });
    // Cleared last, so the click and end-drag handlers can still read the owners and `dragging`.
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.dragging = false;
    e.eligibleForClick = false;
    PointerState().pressed = false;
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screen) {
    std::vector<RaycastResult> hits;
    // The same order as drawing: the active scene, then the objects that survive loads.
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
        for (std::size_t i = 0; i < scene->roots().size(); ++i) CollectHits(*scene->roots()[i], screen, hits);
    // Hits were gathered in drawing order, parents before children; reversing puts the topmost
    // first.
    return {hits.rbegin(), hits.rend()};
}

GameObject* EventSystem::Raycast(glm::vec2 screen) {
    std::vector<RaycastResult> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverUI() { return Raycast(Input::pointerPosition()) != nullptr; }

bool EventSystem::PressBeganOverUI() { return PointerState().pressOverUi; }

const PointerEventData& EventSystem::pointer() { return PointerState().pointer; }

void EventSystem::ProcessPointer() {
    PointerEventData& e = PointerState().pointer;
    const glm::vec2 now = Input::pointerPosition();
    e.delta = now - e.position;
    e.position = now;
    if (Input::pointerDown()) {
        // Lets the old owners get their OnPointerUp and OnEndDrag before Press overwrites them.
        if (PointerState().pressed) Release(e);  // the previous release never arrived
        Press(e);
    }
    // Movement first, so that the last move of a drag arrives before its end.
    if (PointerState().pressed) Drag(e);
    // A down and an up in the same frame run both Press and Release, so a quick tap still clicks.
    // An up with no press under way is ignored.
    if (Input::pointerUp() && PointerState().pressed) Release(e);
}

// Drops a press under way without calling its handlers. Taking the current position keeps the next
// frame's delta from being measured from (0, 0), so Input must be reset first.
void EventSystem::Reset() {
    PointerState() = PointerTracking{};
    PointerState().pointer.position = Input::pointerPosition();
}

}  // namespace platform
