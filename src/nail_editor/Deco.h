#pragma once
// One decoration on the nail (a decal or a rhinestone): selected one at a time, dragged over
// the nail without its centre leaving the lock region, resized and turned with one finger
// on the handle at its bottom-right corner, deleted. Changes are recorded for undo through
// FingerSceneManager; while a decoration is selected finger painting is off.
//
// The object: a rectangle of the decoration's size; child 0 the selection frame with the
// handle (DecoHandle) and the delete control, shown only while selected; child 1 the
// picture. Unselected it lies under FingerSceneManager.decosHolder, selected under
// tempParent; a change of parent keeps its world placement and puts it on top.
//
// Rules:
// - Bound to the scene by InitializeDeco (at once for a new decoration, 0.1 s after start
//   for a restored one); until then presses and gestures are ignored.
// - A press on an unselected decoration selects it; a drag moves its centre to the finger.
//   A drag records one move step per selection, at its first event on the nail.
// - Off the nail, the centre goes to the first lock-region point on the way from the
//   finger to the canvas centre; when the way meets none it stays where it is.
// - A resize-and-turn gesture records one step when it starts. The size follows the
//   finger's distance from the centre (ratio taken at the start, 30 to 130, square: see
//   HandleGesture). The
//   turn follows the finger around the centre from where the gesture began: the handle
//   takes touches over a wide square, so a touch beside its picture must not snap the
//   decoration round (a touch on the corner's diagonal turns it exactly as pointing the
//   bottom-right corner at the finger would).
// - Deleting hides the object (undo brings it back); saving skips hidden decorations.
// Positions are read from the engine's pointer (screen pixels, depth 0).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "nail_editor/paint/Tintwork.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Object.h"

namespace lacquerly {

class FingerSceneManager;

class Deco : public platform::Component, public platform::IPointerDownHandler, public platform::IDragHandler {
public:
    static constexpr float kBindDelay = 0.1f;

    // --- Fields
    static inline platform::Ref<Deco> currentDeco;  // the selected decoration, or none
    float distance = 0.0f;                          // screen pixels, centre to touch
    float ratio = 0.0f;                             // width / distance at the gesture's start
    float clamped = 0.0f;                           // size set by the last Edit
    glm::quat turnAtStart{1.0f, 0.0f, 0.0f, 0.0f};  // the gesture's start: its rotation, less
                                                    // the turn toward its touch
    glm::vec3 preClampedPosition{0.0f};             // world point under the touch
    platform::Ref<Tintwork> paintEngine;
    platform::Ref<FingerSceneManager> fingerSceneManager;
    bool hasMoved = false;       // a move step is recorded for this selection
    bool borderHit = false;      // the edge search found its point
    glm::vec3 posToCheck{0.0f};  // the edge search's probe (screen x, y, depth)

    // --- Operations
    void InitializeDeco();
    void SelectDeco();
    void DeselectDeco();
    void StartEditing();
    // StartEditing with the turn measured from `pressedAt` (screen pixels), where the finger
    // went down on the handle; the size still from the touch now.
    void StartEditingFrom(glm::vec2 pressedAt);
    void Edit();
    void Reposition();
    void AddDeleteStep();
    void DelelteDeco();

    bool bound() const { return paintEngine && fingerSceneManager; }

    // --- Engine
    void RegisterMethods() override;
    void Start() override;
    void OnPointerDown(platform::PointerEventData& event) override;
    void OnDrag(platform::PointerEventData& event) override;

private:
    void MoveTo(glm::vec3 world);
    void MoveToNailEdge(glm::vec2 touch);
    platform::GameObject* frame() const;
};

}  // namespace lacquerly
