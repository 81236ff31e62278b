/*
 * Selects, moves, resizes, turns and deletes one tattoo. A press runs SelectTattoo, which puts
 * down the tattoo held in the shared currentTattoo before taking its place; drags then run
 * Reposition, and the release has the controller note the result. StartEditing stores the ratio
 * that the Edit calls after it use, so a gesture has to begin with it. InitializeTattoo comes
 * before all of these, since tc is null until it has found the controller.
 */
#include "hand_editor/Tattoo.h"

#include "hand_editor/HandSceneManager.h"
#include "hand_editor/TattooControll.h"
#include "nail_editor/HandleGesture.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

constexpr const char* kControllerPath = "Canvas/TattooControll";
constexpr int kControlsChild = 0;

glm::vec3 TouchOnScreen() { return glm::vec3(platform::Input::pointerPosition(), 0.0f); }

}  // namespace

void Tattoo::RegisterMethods() {
    Method("SelectTattoo", &Tattoo::SelectTattoo);
    Method("StartEditing", &Tattoo::StartEditing);
    Method("Edit", &Tattoo::Edit);
    Method("Reposition", &Tattoo::Reposition);
    Method("DelelteTattoo", &Tattoo::DelelteTattoo);
}

void Tattoo::InitializeTattoo() {
    platform::GameObject* controller = platform::GameObject::Find(kControllerPath);
    tc = controller ? controller->GetComponent<TattooControll>() : nullptr;
    if (!tc) platform::Log::Warning("Tattoo: no TattooControll at \"Canvas/TattooControll\"");
}

// --- Selection -----------------------------------------------------------------------------------

void Tattoo::ShowControls(bool show) {
    if (gameObject().childCount() <= kControlsChild) return;
    gameObject().GetChild(kControlsChild)->SetActive(show);
    if (show) FitControls();
}

void Tattoo::FitControls() {
    if (gameObject().childCount() <= kControlsChild) return;
    platform::GameObject* controls = gameObject().GetChild(kControlsChild);
    for (int i = 0; i < controls->childCount(); ++i) controls->GetChild(i)->transform().SetAnchoredPosition({0, 0});
}

void Tattoo::SelectTattoo() {
    platform::GameObject* hand = platform::GameObject::Find("HandSceneManager");
    if (auto* manager = hand ? hand->GetComponent<HandSceneManager>() : nullptr) manager->ExitRingSelection();
    else platform::Log::Warning("Tattoo: no HandSceneManager to end ring selection");
    // When this tattoo is itself the current one, it is put down and picked up again. Deselecting
    // comes first because it clears currentTattoo, hides the controls and moves the tattoo under
    // targetParent, which would undo the steps below.
    if (currentTattoo) currentTattoo->DeselectTattoo();
    currentTattoo = this;
    ShowControls(true);
    if (tc) gameObject().SetParent(&tc->gameObject());
}

void Tattoo::DeselectTattoo() {
    currentTattoo.reset();
    if (tc && tc->targetParent) gameObject().SetParent(tc->targetParent.get());
    ShowControls(false);
}

void Tattoo::DelelteTattoo() {
    // This clears currentTattoo and hands the tattoo back to targetParent, where TattoosShown
    // passes over inactive children.
    DeselectTattoo();
    gameObject().SetActive(false);
}

// --- Resize and turn -----------------------------------------------------------------------------

void Tattoo::StartEditing() {
    distance = HandleGesture::DistanceOnScreen(transform(), glm::vec2(TouchOnScreen()));
    // A tattoo 80 wide, pressed 40 pixels from its centre, gets ratio 2: a drag to 50 pixels makes
    // it 100 wide, one to 80 pixels asks for 160 and gets 130.
    ratio = HandleGesture::Ratio(transform().size().x, distance);
}

void Tattoo::Edit() {
    const glm::vec2 touch(TouchOnScreen());
    distance = HandleGesture::DistanceOnScreen(transform(), touch);
    clamped = HandleGesture::ClampedSize(ratio, distance);
    transform().SetSize({clamped, clamped});
    FitControls();
    transform().SetRotation(HandleGesture::TurnToward(HandleGesture::TouchFromCentre(transform(), touch)));
}

// --- Moving --------------------------------------------------------------------------------------

void Tattoo::Reposition() {
    if (!tc) {
        platform::Log::Warning("Tattoo: Reposition without a TattooControll");
        return;
    }
    const glm::vec3 touch = TouchOnScreen();
    if (!tc->IsRaycastInsideMask(touch)) {
        tc->AproxPosition(gameObject());
        return;
    }
    preClampedPosition = platform::Camera::MainView().ScreenToWorldPoint(touch);
    transform().SetPosition(preClampedPosition);
    // The world point was taken at screen depth 0, so the local z is put back into the parent's
    // plane.
    transform().localPosition.z = 0.0f;
}

void Tattoo::OnPointerDown(platform::PointerEventData&) { SelectTattoo(); }
void Tattoo::OnDrag(platform::PointerEventData&) { Reposition(); }
void Tattoo::OnPointerUp(platform::PointerEventData&) {
    if (tc) tc->NoteTattoos();
}

}  // namespace lacquerly
