#include "shell/Menu.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace lacquerly {

void Menu::RegisterMethods() { Method("ResetObject", &Menu::ResetObject); }

void Menu::Awake() {
    animator_ = gameObject().GetComponent<engine::Animator>();
    transform().StretchToParent();
}

// A menu asked before it woke (opened while switched off) finds its animator here.
engine::Animator* Menu::animator() {
    if (!animator_) animator_ = gameObject().GetComponent<engine::Animator>();
    if (!animator_) engine::Log::Warning("Menu: '" + gameObject().path() + "' has no animator to open or close");
    return animator_.get();
}

bool Menu::IsOpen() const {
    engine::Animator* a = animator_ ? animator_.get() : gameObject().GetComponent<engine::Animator>();
    return a && a->GetBool(kIsOpen);
}

void Menu::SetIsOpen(bool open) {
    if (engine::Animator* a = animator()) a->SetBool(kIsOpen, open);
}

void Menu::ResetObject() { gameObject().SetActive(false); }

void Menu::DisableObject(const std::string& objectName) {
    engine::GameObject* object = engine::GameObject::Find(objectName);
    if (object && object->activeSelf()) object->SetActive(false);
}

}  // namespace lacquerly
