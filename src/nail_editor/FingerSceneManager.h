#pragma once
// The nail scene ("GameplayFinger") on "FingerSceneManager": edits the nail of finger
// GlobalVariables::currentFingerIndex. Sets the scene up from the design, restores the
// nail's saved decorations, makes new ones from "decals" and "rhinestones", records and
// undoes decoration steps, resets the nail and writes it back into the design.
//
// Rules:
// - Scene start: saved decorations restored (no undo steps), finger picture and nail-shape
//   mask shown, undo history cleared, InitializePaint 0.05 s later.
// - decosHolder and tempParent share position, rotation and scale, and neither they nor
//   their parents are turned: a decoration's local placement means the same under both.
// - Undo of a decoration step changes that decoration only: "added" hides it (and
//   deselects it when it is the selected one), "moved" puts back its placement, "deleted"
//   shows it again. No other decoration is ever hidden or lost by an undo.
// - Redo does the step again: "added" shows the decoration and selects it, as when it was
//   picked; "moved" puts back the placement the undo took away; "deleted" hides it again.
//   A move step holds the placement to put back next: undo and redo each swap it with the
//   decoration's own, so any run of undos and redos ends on the right placement.
// - SaveNailData is the only writer of the nail into the design: the canvas texture itself
//   and a fresh list of the shown decorations, in drawing order (the selected one last).
//   Leaving without it keeps the design as it was before the visit. It also adds the visit's
//   kept steps to the nail's making-of record (NailVisitRecord); a start-over first records
//   what the undo stack kept until then.
#include <memory>
#include <vector>

#include "design/ContentDataAsset.h"
#include "design/NailDecorationData.h"
#include "design/StoredDesign.h"
#include "nail_editor/NailVisitRecord.h"
#include "nail_editor/PaintSetUp.h"
#include "nail_editor/PaintUndoManager.h"
#include "nail_editor/paint/UStep.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Texture2D.h"

namespace lacquerly {

class FingerSceneManager : public platform::Component {
public:
    static constexpr float kInitializePaintDelay = 0.05f;
    // New decorations land on a small spiral around the nail's centre (PlacementSpiral), on
    // its first point that lies on the nail and that no shown decoration sits on.
    static constexpr float kNewDecoSpacing = 40.0f;  // holder units
    static constexpr int kNewDecoSpots = 16;

    // --- Fields set in the scene
    platform::Ref<PaintSetUp> paintSetUpManager;
    platform::Ref<PaintUndoManager> paintUndoManager;  // the paint engine is on the same object
    platform::Ref<platform::Image> nailShapeMask;
    platform::Ref<platform::GameObject> decosHolder;  // unselected decorations, in drawing order
    platform::Ref<platform::GameObject> tempParent;   // the selected decoration
    ContentDataAssetPtr nailShapeSprites;
    std::vector<platform::SpritePtr> fingerSprites;  // one per skin
    platform::Ref<platform::Image> fingerImageHolder;
    platform::Ref<platform::GameObject> decoTemplate;  // copied for every decoration

    // --- Operations
    void InitializePaint();
    void InstantiateSavedDecos();
    void InstantiateDeco(int buttonIndex);
    // Moves the selection to `deco` (only while some decoration is selected), or with none
    // deletes the selected decoration.
    static void SelectDeco(platform::GameObject* deco);

    // The finger whose nail was last saved with work of this visit on it (paint, a sticker, a
    // decoration: the undo history had a step), or -1. The hand scene celebrates that nail
    // when it next starts, and takes the finger so that the moment plays once.
    static inline int finishedFinger = -1;
    static int TakeFinishedFinger();
    void AddTransformUndoStep();
    void AddDeleteStep();
    void ResetButton();
    void SaveNailData();
    // The nail as it is now put into a design's parts (the autosave's live edits): the
    // canvas and the shown decorations. The selection is put down; the design stays as it is.
    void PutNailInto(StoredDesign& parts);

    // The undo and the redo of a decoration step (kinds -1, -2, -3), for the undo history.
    static void UndoDecorationStep(UStep& step);
    static void RedoDecorationStep(UStep& step);

    // The list SaveNailData fills (the one handed to the design).
    const NailDecorationListPtr& savedDecorations() const { return nailDecoData; }

    void RegisterMethods() override;
    void Start() override;

private:
    // A copy of the template under decosHolder, on top of the others.
    platform::GameObject* CopyTemplate();
    // Where a new decoration goes in decosHolder: the first free spot of the spiral on the nail.
    glm::vec2 NewDecoPosition(const platform::GameObject& newDeco) const;
    platform::SpritePtr NailShapeSprite() const;
    Tintwork* paintEngine() const;
    // The shown decorations, in drawing order, with the selection put down first.
    NailDecorationList ShownDecorations();
    // The nail's finish: what it had when the visit began (unless started over) and what the
    // kept paint steps of this visit add.
    NailFinish KeptFinish() const;

    UStepPtr stickerUndoStep;
    platform::Ref<platform::GameObject> clone;
    NailDecorationListPtr nailDecoData = std::make_shared<NailDecorationList>();
    const NailDecorationData* currentDeco = nullptr;
    NailFinish finishBeforeVisit_;
    NailVisitRecord visit_;
    NailRecordPtr recordBeforeVisit_;  // the nail's making-of record when the visit began
};

}  // namespace lacquerly
