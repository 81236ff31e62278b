#pragma once
// The nail scene's undo and redo buttons look pressable only when pressing them would do
// something: each is interactable (and so drawn in its normal colours, not dimmed) exactly
// while the history has a step for it.
#include "nail_editor/PaintUndoManager.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace lacquerly {

class UndoRedoButtons : public platform::Component {
public:
    platform::Ref<PaintUndoManager> history;
    platform::Ref<platform::Button> undoButton;
    platform::Ref<platform::Button> redoButton;

    // Before the buttons tint themselves (after Update), so that a press's change shows in
    // its frame; and once more after every Update, so that a stroke finished in its Update
    // meets the next frame's taps with the right buttons.
    void Update() override;
    void LateUpdate() override;

private:
    void MatchHistory();
};

}  // namespace lacquerly
