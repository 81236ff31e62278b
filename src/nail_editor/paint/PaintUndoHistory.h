#pragma once
// What the paint engine needs of the nail scene's undo history: somewhere to hand each
// finished stroke. The history (PaintUndoManager, beside the engine on "PaintEngine")
// implements it and, when it is created, sets the engine's undoEnabled and undoController.
#include "nail_editor/paint/UStep.h"
#include "platform/Component.h"

namespace lacquerly {

class PaintUndoHistory : public platform::Component {
public:
    // Takes a finished step (a missing one is the history's to log and drop).
    virtual void AddStep(UStepPtr step) = 0;
};

}  // namespace lacquerly
