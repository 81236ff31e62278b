#pragma once
// Marks, in the nail-shape pop-up, the shape the nails have: while the pop-up is open its
// mark lies on the choice of GlobalVariables::currentNailShape (which holds the shape shown:
// a refused change puts the old one back), and hides when that index has no choice.
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace lacquerly {

class NailShapeMark : public platform::Component {
public:
    std::vector<platform::Ref<platform::GameObject>> choices;  // choice i is nail shape i
    platform::Ref<platform::GameObject> mark;                  // a sibling of the choices, drawn over them

    void OnEnable() override;
    void Update() override;

private:
    void Follow();
};

}  // namespace lacquerly
