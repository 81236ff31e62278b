#pragma once
// What one visit of the nail scene adds to the nail's making-of record (MakingOfRecord):
// the steps still on the undo stack when the nail is saved, as plain values, after what an
// earlier start-over of the same visit kept.
//
// Rules:
// - Only kept steps: the undo stack is read when the nail is saved or started over, so
//   undone steps (and redone ones, back on the stack) are recorded as the stack holds them.
// - Decorations are known by a number in the visit: those restored at the visit's start
//   are 0, 1, ... in the order of the saved list (the order they are restored in); each new
//   one takes the next number when first recorded. A decoration step holds the decoration's
//   placement after the step: a move step keeps the placement before it (the undo's), so
//   the placement after a step is the one the decoration's next move step kept, or, after
//   its last, its placement at the save.
// - A paint step whose brush picture is not a catalogue picture cannot be replayed: the
//   visit then makes the design's record go (logged) rather than record a wrong time-lapse.
#include <map>
#include <vector>

#include "design/MakingOfRecord.h"
#include "nail_editor/PaintSetUp.h"
#include "nail_editor/paint/UStep.h"
#include "platform/GameObject.h"

namespace lacquerly {

class NailVisitRecord {
public:
    // The visit begins under nail shape `nailShape`, with the restored decorations the
    // children of `holder` in order.
    void Begin(int nailShape, const platform::GameObject* holder);
    // The player started over: what the stack kept so far is recorded, then the start-over.
    void StartOver(const std::vector<UStepPtr>& kept, const PaintSetUp* setUp);
    // The visit's steps if the nail were saved now with the decorations `saved`: what
    // earlier start-overs kept, the stack's steps and the saved decorations. False (the
    // record cannot be made) when a step cannot be replayed.
    bool Steps(const std::vector<UStepPtr>& kept, const PaintSetUp* setUp, const NailDecorationList& saved,
               std::vector<MakingStep>& out);

    // --- Conversions between the undo history's steps and the record's
    // A paint step as recorded; false when its pictures are not the catalogue's.
    static bool PaintStepOf(const UStep& step, const PaintSetUp* setUp, MakingStep& out);
    // The undo step a recorded paint step was made from, its pictures given by `textureOf`.
    template <class TextureOf>
    static UStep UndoStepOf(const MakingStep& step, TextureOf textureOf) {
        UStep u = SettingsOf(step);
        u.brushTexture = textureOf(step.brushPicture);
        u.patternTexture = textureOf(step.patternPicture);
        return u;
    }

private:
    static UStep SettingsOf(const MakingStep& step);
    bool Convert(const std::vector<UStepPtr>& kept, const PaintSetUp* setUp, std::vector<MakingStep>& out);
    int IdOf(const platform::GameObject* decoration);

    std::vector<MakingStep> earlier_;  // kept before a start-over of this visit
    bool broken_ = false;
    std::map<const platform::GameObject*, int> ids_;
    int nextId_ = 0;
};

}  // namespace lacquerly
