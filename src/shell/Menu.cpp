/*
 * Opens and closes a menu through one bool on its animator and keeps no open state of its own.
 * SetIsOpen and IsOpen both look the animator up when none has been kept yet, but only SetIsOpen
 * stores it and logs a missing one.
 */
#include "shell/Menu.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace lacquerly {

void Menu::RegisterMethods() { Method("ResetObject", &Menu::ResetObject); }

void Menu::Awake() {
    animator_ = gameObject().GetComponent<platform::Animator>();
    transform().StretchToParent();
}

// A menu asked before it woke (opened while switched off) finds its animator here.
platform::Animator* Menu::animator() {
    if (!animator_) animator_ = gameObject().GetComponent<platform::Animator>();
    if (!animator_) platform::Log::Warning("Menu: '" + gameObject().path() + "' has no animator to open or close");
    return animator_.get();
}

bool Menu::IsOpen() const {
    // Being const, this cannot keep what it finds, so it asks again on each call until Awake or
    // SetIsOpen has kept one.
    platform::Animator* a = animator_ ? animator_.get() : gameObject().GetComponent<platform::Animator>();
    return a && a->GetBool(kIsOpen);
}

void Menu::SetIsOpen(bool open) {
    if (platform::Animator* a = animator()) a->SetBool(kIsOpen, open);
}

void Menu::ResetObject() { gameObject().SetActive(false); }

void Menu::DisableObject(const std::string& objectName) {
    platform::GameObject* object = platform::GameObject::Find(objectName);
    if (object && object->activeSelf()) object->SetActive(false);
}

}  // namespace lacquerly
