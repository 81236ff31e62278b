#include "nail_editor/Deco.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "nail_editor/FingerSceneManager.h"
#include "nail_editor/HandleGesture.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

// `from` moved straight toward `to` by `step`, or onto `to` when it is nearer than that.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float step) {
    const glm::vec3 way = to - from;
    const float length = glm::length(way);
    if (length <= step || length == 0.0f) return to;
    return from + way / length * step;
}

glm::vec2 Touch() { return platform::Input::pointerPosition(); }

}  // namespace

void Deco::RegisterMethods() {
    Method("InitializeDeco", &Deco::InitializeDeco);
    Method("SelectDeco", &Deco::SelectDeco);
    Method("DeselectDeco", &Deco::DeselectDeco);
    Method("StartEditing", &Deco::StartEditing);
    Method("Edit", &Deco::Edit);
    Method("Reposition", &Deco::Reposition);
    Method("AddDeleteStep", &Deco::AddDeleteStep);
    Method("DelelteDeco", &Deco::DelelteDeco);
}

void Deco::Start() { Invoke("InitializeDeco", kBindDelay); }

// --- Selection --------------------------------------------------------------------------------

void Deco::InitializeDeco() {
    platform::GameObject* engineObject = platform::GameObject::Find("PaintEngine");
    paintEngine = engineObject ? engineObject->GetComponent<Tintwork>() : nullptr;
    platform::GameObject* managerObject = platform::GameObject::Find("FingerSceneManager");
    fingerSceneManager = managerObject ? managerObject->GetComponent<FingerSceneManager>() : nullptr;
    if (!bound()) {
        platform::Log::Warning("Deco: \"" + gameObject().name + "\" finds no paint engine or FingerSceneManager");
        return;
    }
    // A decoration that an undo hid before its delayed binding stays hidden and unselected.
    if (gameObject().activeInHierarchy()) SelectDeco();
}

void Deco::SelectDeco() {
    // A decoration on its way out (Start over destroys them at the end of the frame) must
    // not take the selection: it would switch painting off and then vanish, leaving nothing
    // selected that could switch it on again.
    if (gameObject().destroyRequested()) return;
    hasMoved = false;
    if (currentDeco) currentDeco->DeselectDeco();
    currentDeco = this;
    if (platform::GameObject* f = frame()) f->SetActive(true);
    if (paintEngine) paintEngine->drawEnabled = false;
    if (fingerSceneManager && fingerSceneManager->tempParent)
        gameObject().SetParent(fingerSceneManager->tempParent.get());
}

void Deco::DeselectDeco() {
    currentDeco = nullptr;
    if (paintEngine) paintEngine->drawEnabled = true;
    if (fingerSceneManager && fingerSceneManager->decosHolder)
        gameObject().SetParent(fingerSceneManager->decosHolder.get());
    if (platform::GameObject* f = frame()) f->SetActive(false);
}

void Deco::AddDeleteStep() {
    if (fingerSceneManager) fingerSceneManager->AddDeleteStep();
}

void Deco::DelelteDeco() {
    DeselectDeco();
    gameObject().SetActive(false);
}

// --- Resize and turn --------------------------------------------------------------------------

void Deco::StartEditing() { StartEditingFrom(Touch()); }

void Deco::StartEditingFrom(glm::vec2 pressedAt) {
    if (!bound()) return;
    fingerSceneManager->AddTransformUndoStep();
    distance = HandleGesture::DistanceOnScreen(transform(), Touch());
    ratio = HandleGesture::Ratio(transform().size().x, distance);
    turnAtStart = transform().rotation() *
                  glm::inverse(HandleGesture::TurnToward(HandleGesture::TouchFromCentre(transform(), pressedAt)));
}

void Deco::Edit() {
    if (!bound()) return;
    const glm::vec2 touch = Touch();
    distance = HandleGesture::DistanceOnScreen(transform(), touch);
    clamped = HandleGesture::ClampedSize(ratio, distance);
    transform().SetSize({clamped, clamped});
    transform().SetRotation(HandleGesture::TurnToward(HandleGesture::TouchFromCentre(transform(), touch)) * turnAtStart);
}

// --- Dragging ---------------------------------------------------------------------------------

void Deco::Reposition() {
    if (!bound()) return;
    const glm::vec2 touch = Touch();
    preClampedPosition = platform::Camera::MainView().ScreenToWorldPoint({touch, 0.0f});
    if (paintEngine->IsRaycastInsideMask(touch)) {
        if (!hasMoved) {
            fingerSceneManager->AddTransformUndoStep();
            hasMoved = true;
        }
        MoveTo(preClampedPosition);
        return;
    }
    MoveToNailEdge(touch);
}

// Walks from the touch toward the canvas centre one pixel at a time and stops on the first
// point of the lock region. The walk ends on the centre at the latest: a nail shape that
// does not cover it is never met, and the decoration stays where it is.
void Deco::MoveToNailEdge(glm::vec2 touch) {
    borderHit = false;
    const platform::CameraView view = platform::Camera::MainView();
    posToCheck = {touch, 0.0f};
    const glm::vec3 target = view.WorldToScreenPoint(paintEngine->transform().position());
    const int maxSteps = static_cast<int>(std::ceil(glm::distance(posToCheck, target))) + 1;
    for (int i = 0; i < maxSteps; ++i) {
        posToCheck = MoveTowards(posToCheck, target, 1.0f);
        if (paintEngine->IsRaycastInsideMask({posToCheck.x, posToCheck.y})) {
            MoveTo(view.ScreenToWorldPoint(posToCheck));
            borderHit = true;
            return;
        }
        if (posToCheck == target) return;
    }
}

void Deco::MoveTo(glm::vec3 world) {
    transform().SetPosition(world);
    transform().localPosition.z = 0.0f;
}

// --- Pointer events ---------------------------------------------------------------------------

// A press selects; a press on the decoration already selected keeps its selection, so that
// several drags in a row are one move for undo.
void Deco::OnPointerDown(platform::PointerEventData&) {
    if (bound() && currentDeco.get() != this) SelectDeco();
}

void Deco::OnDrag(platform::PointerEventData&) { Reposition(); }

platform::GameObject* Deco::frame() const { return gameObject().childCount() > 0 ? gameObject().GetChild(0) : nullptr; }

}  // namespace lacquerly
