#pragma once
// The open state of one menu or pop-up, held by its animation controller's bool "IsOpen":
// setting it runs the object's opening or closing animation.
#include <string>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace lacquerly {

class Menu : public platform::Component {
public:
    static constexpr const char* kIsOpen = "IsOpen";

    bool IsOpen() const;
    void SetIsOpen(bool open);

    // Switches its own object off (an animation event at the end of a closing animation).
    void ResetObject();
    // Switches off the active object of that name, if it is switched on itself.
    void DisableObject(const std::string& objectName);

    void RegisterMethods() override;
    // Keeps its animator and makes the menu fill its parent.
    void Awake() override;

private:
    platform::Animator* animator();
    platform::Ref<platform::Animator> animator_;
};

}  // namespace lacquerly
