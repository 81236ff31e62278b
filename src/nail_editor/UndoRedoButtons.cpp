/*
 * Copies the emptiness of the history's two stacks to the buttons; without a history both are
 * disabled, and a missing button is skipped.
 */
#include "nail_editor/UndoRedoButtons.h"

namespace lacquerly {

void UndoRedoButtons::Update() { MatchHistory(); }

void UndoRedoButtons::LateUpdate() { MatchHistory(); }

void UndoRedoButtons::MatchHistory() {
    const bool canUndo = history && !history->steps.empty();
    const bool canRedo = history && !history->redoSteps.empty();
    if (undoButton) undoButton->interactable = canUndo;
    if (redoButton) redoButton->interactable = canRedo;
}

}  // namespace lacquerly
