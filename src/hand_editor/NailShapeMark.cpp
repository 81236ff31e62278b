#include "hand_editor/NailShapeMark.h"

#include "design/GlobalVariables.h"

namespace lacquerly {

void NailShapeMark::OnEnable() { Follow(); }

// The shape can change while the pop-up closes (a choice pressed): the mark follows at once.
void NailShapeMark::Update() { Follow(); }

void NailShapeMark::Follow() {
    if (!mark) return;
    const int shape = GlobalVariables::currentNailShape;
    const bool known = shape >= 0 && shape < static_cast<int>(choices.size()) && choices[static_cast<std::size_t>(shape)];
    mark->SetActive(known);
    if (known) mark->transform().localPosition = choices[static_cast<std::size_t>(shape)]->transform().localPosition;
}

}  // namespace lacquerly
