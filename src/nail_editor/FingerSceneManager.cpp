/*
 * Runs the scene in which one nail is edited: it rebuilds the nail's saved decorations, adds new
 * ones, and later hands the canvas and the decorations back to the design. Adding, moving and
 * deleting each put a UStep of type -1, -2 or -3 on the undo history, and the static undo and redo
 * functions act on the decoration which that step points to. The selection is shared through the
 * static Deco::currentDeco. Because a selected decoration lies outside decosHolder, resetting and
 * saving put it down before they walk that holder.
 */
#include "nail_editor/FingerSceneManager.h"

#include "design/GlobalVariables.h"
#include "design/MakingOf.h"
#include "nail_editor/Deco.h"
#include "nail_editor/PlacementSpiral.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "shell/SoundManager.h"

namespace lacquerly {
namespace {

// The picture sits on the decoration's second child; the first is the selection frame.
void ShowPicture(platform::GameObject& decoration, const platform::SpritePtr& picture) {
    platform::GameObject* holder = decoration.childCount() > 1 ? decoration.GetChild(1) : nullptr;
    platform::Image* image = holder ? holder->GetComponent<platform::Image>() : nullptr;
    if (image) image->sprite = picture;
    else platform::Log::Warning("FingerSceneManager: decoration \"" + decoration.name + "\" has no picture child");
}

// What a move step keeps of a decoration: local x and y, rectangle size and world rotation.
void RecordPlacement(UStep& step, const platform::Transform& t) {
    step.stickerLocalPos = {t.localPosition.x, t.localPosition.y};
    step.stickerSizeDelta = t.size();
    step.stickerRotation = t.rotation();
}

// Puts the step's placement on the decoration and keeps the one it had in the step. The
// rotation was recorded as the world rotation; the holders are unturned, so it is the local one.
void SwapPlacement(UStep& step, platform::Transform& t) {
    // The current placement is read before it is overwritten, and only the three placement fields
    // go back, so the step keeps its type and decoration. With 10 as x in the step and the
    // decoration at 40, an undo leaves the decoration at 10 and 40 in the step; a redo turns that
    // round again.
    UStep before;
    RecordPlacement(before, t);
    t.SetSize(step.stickerSizeDelta);
    t.localPosition = {step.stickerLocalPos, 0.0f};
    t.localRotation = step.stickerRotation;
    step.stickerLocalPos = before.stickerLocalPos;
    step.stickerSizeDelta = before.stickerSizeDelta;
    step.stickerRotation = before.stickerRotation;
}

// A move is undone and redone alike: the placements trade places and the moved one is
// selected.
void TradePlacements(UStep& step, platform::GameObject* decoration) {
    SwapPlacement(step, decoration->transform());
    // With nothing selected this call does nothing, so the placement changes but no selection
    // appears.
    FingerSceneManager::SelectDeco(decoration);
}

// The decoration an undo or redo step acts on; none, with a warning, when it is gone.
platform::GameObject* DecorationOf(const UStep& step, const char* whichStep) {
    platform::GameObject* decoration = step.sticker.get();
    if (!decoration)
        platform::Log::Warning(std::string("FingerSceneManager: the decoration of ") + whichStep + " step is gone");
    return decoration;
}

}  // namespace

void FingerSceneManager::RegisterMethods() {
    // Invoke finds a method by its registered name, so this string has to match the one Start
    // passes.
    Method("InitializePaint", &FingerSceneManager::InitializePaint);
    Method("ResetButton", &FingerSceneManager::ResetButton);
    Method("SaveNailData", &FingerSceneManager::SaveNailData);
}

// --- Scene start ------------------------------------------------------------------------------

void FingerSceneManager::Start() {
    // Comes before visit_.Begin, which is handed decosHolder and so gets it with the restored
    // decorations already in it.
    InstantiateSavedDecos();
    const int finger = GlobalVariables::currentFingerIndex;
    if (finger >= 0 && finger < GlobalVariables::kFingerCount)
        MakingOf::VisitBegins(finger, GlobalVariables::nailTextures[static_cast<std::size_t>(finger)] != nullptr);
    recordBeforeVisit_ = MakingOf::NailAt(finger);
    visit_.Begin(GlobalVariables::currentNailShape, decosHolder.get());
    const int skin = GlobalVariables::currentSkin;
    if (fingerImageHolder && skin >= 0 && skin < static_cast<int>(fingerSprites.size()))
        fingerImageHolder->sprite = fingerSprites[static_cast<std::size_t>(skin)];
    else platform::Log::Warning("FingerSceneManager: no finger picture for skin " + std::to_string(skin));
    if (nailShapeMask) nailShapeMask->sprite = NailShapeSprite();
    // Restoring adds no steps of its own, so after this the history holds only what is done during
    // the visit.
    if (paintUndoManager) paintUndoManager->ClearSteps();
    Invoke("InitializePaint", kInitializePaintDelay);
}

void FingerSceneManager::InitializePaint() {
    if (!paintSetUpManager) {
        platform::Log::Warning("FingerSceneManager: no painting set-up to initialise");
        return;
    }
    paintSetUpManager->InitializePaint(NailShapeSprite());
    // Read once as the base for KeptFinish, which adds the finish of this visit's steps to it.
    finishBeforeVisit_ = GlobalVariables::nailFinishes[static_cast<std::size_t>(GlobalVariables::currentFingerIndex)];
}

platform::SpritePtr FingerSceneManager::NailShapeSprite() const {
    const int shape = GlobalVariables::currentNailShape;
    // A missing list or an index outside it gives a null picture and a warning, and both callers
    // pass that null on.
    if (!nailShapeSprites || shape < 0 || shape >= static_cast<int>(nailShapeSprites->content.size())) {
        platform::Log::Warning("FingerSceneManager: no nail-shape picture " + std::to_string(shape));
        return nullptr;
    }
    return nailShapeSprites->content[static_cast<std::size_t>(shape)];
}

// --- Decorations ------------------------------------------------------------------------------

platform::GameObject* FingerSceneManager::CopyTemplate() {
    if (!decoTemplate || !decosHolder) {
        platform::Log::Warning("FingerSceneManager: no decoration template or holder");
        return nullptr;
    }
    platform::GameObject* copy =
        platform::GameObject::Instantiate(*decoTemplate, transform().position(), glm::quat(1, 0, 0, 0));
    // Callers set local position and scale after this call, because those values are relative to
    // the holder.
    copy->SetParent(decosHolder.get());
    clone = copy;
    return copy;
}

void FingerSceneManager::InstantiateSavedDecos() {
    const NailDecorationListPtr& saved = GlobalVariables::nailDecoDataPerFinger[GlobalVariables::currentFingerIndex];
    if (!saved || saved->empty()) return;
    for (const NailDecorationData& record : *saved) {
        // Points into the saved list only while its record is being restored; it is cleared after
        // the loop so that it cannot outlive the list.
        currentDeco = &record;
        platform::GameObject* copy = CopyTemplate();
        // Without a template or holder the remaining records would fail too. Leaving the loop, not
        // the function, still lets currentDeco be cleared.
        if (!copy) break;
        platform::Transform& t = copy->transform();
        t.localPosition = record.decoPosition;
        t.localScale = glm::vec3(1.0f);
        t.SetSize(record.decoSizeDelta);
        ShowPicture(*copy, record.decoSprite);
        t.localRotation = record.decoRotation;
    }
    currentDeco = nullptr;
}

void FingerSceneManager::InstantiateDeco(int buttonIndex) {
    const ContentDataAssetPtr& group = GlobalVariables::currentSelectionGroup;
    if (!group || buttonIndex < 0 || buttonIndex >= static_cast<int>(group->content.size())) {
        platform::Log::Warning("FingerSceneManager: no item " + std::to_string(buttonIndex) + " in the group shown");
        return;
    }
    platform::GameObject* copy = CopyTemplate();
    if (!copy) return;
    copy->transform().localScale = glm::vec3(1.0f);
    // The copy is already a child of the holder here, so NewDecoPosition is given it to leave out
    // of its search; otherwise it could block a spot itself.
    copy->transform().localPosition = glm::vec3(NewDecoPosition(*copy), 0.0f);
    ShowPicture(*copy, group->content[static_cast<std::size_t>(buttonIndex)]);
    if (Deco* deco = copy->GetComponent<Deco>()) deco->InitializeDeco();
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_Pop();

    // An "added" step needs no placement, since undoing it only hides the object, which keeps its
    // own.
    stickerUndoStep = std::make_shared<UStep>();
    stickerUndoStep->type = -1;
    stickerUndoStep->sticker = copy;
    if (paintUndoManager) paintUndoManager->AddStep(stickerUndoStep);
}

glm::vec2 FingerSceneManager::NewDecoPosition(const platform::GameObject& newDeco) const {
    Tintwork* paint = paintEngine();
    const platform::CameraView view = platform::Camera::MainView();
    auto taken = [&](glm::vec2 spot) {
        // Both holders are searched because the selected decoration lies under tempParent. They
        // share one placement, so local positions under either can be compared directly.
        for (const platform::GameObject* holder : {decosHolder.get(), tempParent.get()})
            for (int i = 0; holder && i < holder->childCount(); ++i) {
                const platform::GameObject* other = holder->GetChild(i);
                // Hidden decorations and those waiting to be destroyed leave their spot free.
                if (other == &newDeco || !other->activeInHierarchy() || other->destroyRequested()) continue;
                // The limit is half of 40, so 20 holder units: a decoration at (10, 0) blocks the
                // spot (0, 0), while one dragged to (25, 0) does not. Exactly 20 apart counts as
                // free.
                if (glm::distance(glm::vec2(other->transform().localPosition), spot) < kNewDecoSpacing / 2) return true;
            }
        return false;
    };
    auto onNail = [&](glm::vec2 spot) {
        if (!paint || paint->pixels.empty()) return true;  // no lock region yet: the nail's centre is on it
        // Spiral offsets are in holder units but the mask is tested in screen pixels, so the spot
        // goes through world space and the main camera's view.
        const glm::vec3 world = decosHolder->transform().TransformPoint({spot, 0.0f});
        return paint->IsRaycastInsideMask(glm::vec2(view.WorldToScreenPoint(world)));
    };
    const int spot = PlacementSpiral::FirstFitting(kNewDecoSpots, 0, [&](int i) {
        const glm::vec2 offset = PlacementSpiral::Offset(i, kNewDecoSpacing);
        return onNail(offset) && !taken(offset);
    });
    return PlacementSpiral::Offset(spot, kNewDecoSpacing);
}

void FingerSceneManager::SelectDeco(platform::GameObject* deco) {
    Deco* selected = Deco::currentDeco.get();
    if (!deco) {
        if (selected) selected->DelelteDeco();
        return;
    }
    if (!selected) return;
    Deco* target = deco->GetComponent<Deco>();
    if (!target) {
        platform::Log::Warning("FingerSceneManager: \"" + deco->name + "\" is not a decoration");
        return;
    }
    // Shown before it is selected, as an undone delete or a moved decoration may be hidden. The
    // old selection is put down first because currentDeco holds only one.
    deco->SetActive(true);
    selected->DeselectDeco();
    target->SelectDeco();
}

// --- Undo steps -------------------------------------------------------------------------------

void FingerSceneManager::AddTransformUndoStep() {
    Deco* selected = Deco::currentDeco.get();
    if (!selected) return;
    stickerUndoStep = std::make_shared<UStep>();
    stickerUndoStep->type = -2;
    stickerUndoStep->sticker = &selected->gameObject();
    // Keeps the placement as it is at this moment, so the step has to be added before the
    // decoration is moved, resized or turned.
    RecordPlacement(*stickerUndoStep, selected->transform());
    if (paintUndoManager) paintUndoManager->AddStep(stickerUndoStep);
}

void FingerSceneManager::AddDeleteStep() {
    Deco* selected = Deco::currentDeco.get();
    if (!selected) return;
    stickerUndoStep = std::make_shared<UStep>();
    stickerUndoStep->type = -3;
    // The object is only hidden by a delete, so pointing at it is enough to bring it back with its
    // placement intact.
    stickerUndoStep->sticker = &selected->gameObject();
    if (paintUndoManager) paintUndoManager->AddStep(stickerUndoStep);
}

void FingerSceneManager::UndoDecorationStep(UStep& step) {
    platform::GameObject* decoration = DecorationOf(step, "an undo");
    if (!decoration) return;
    switch (step.type) {
        case -1: {
            // Only the added decoration goes; whatever else is selected stays selected.
            Deco* deco = decoration->GetComponent<Deco>();
            decoration->SetActive(false);
            if (deco && Deco::currentDeco.get() == deco) deco->DeselectDeco();
            break;
        }
        case -2: TradePlacements(step, decoration); break;
        case -3:
            // SelectDeco returns early when nothing is selected, so the decoration is shown here
            // first and comes back in that case too.
            decoration->SetActive(true);
            SelectDeco(decoration);
            break;
        default: break;
    }
}

void FingerSceneManager::RedoDecorationStep(UStep& step) {
    platform::GameObject* decoration = DecorationOf(step, "a redo");
    if (!decoration) return;
    Deco* deco = decoration->GetComponent<Deco>();
    switch (step.type) {
        case -1:
            decoration->SetActive(true);
            // Selects directly, not through the static SelectDeco, so it also works when nothing
            // is selected. A decoration that is not bound yet is only shown.
            if (deco && deco->bound()) deco->SelectDeco();
            break;
        case -2: TradePlacements(step, decoration); break;
        case -3:
            // Whatever else is selected stays selected.
            if (deco && Deco::currentDeco.get() == deco) deco->DelelteDeco();
            else decoration->SetActive(false);
            break;
        default: break;
    }
}

// --- Reset and save ---------------------------------------------------------------------------

void FingerSceneManager::ResetButton() {
    // Putting the selection down returns it to decosHolder, the only holder the loop below
    // empties.
    if (Deco::currentDeco) Deco::currentDeco->DeselectDeco();
    // Reads the undo steps, so it has to run before ClearSteps empties them.
    if (paintUndoManager) visit_.StartOver(paintUndoManager->steps, paintSetUpManager.get());
    if (decosHolder)
        for (int i = 0; i < decosHolder->childCount(); ++i) {
            platform::GameObject* decoration = decosHolder->GetChild(i);
            // A decoration younger than its binding delay still has its self-selection due.
            if (Deco* deco = decoration->GetComponent<Deco>()) deco->CancelInvoke("InitializeDeco");
            // The loop counts on the child staying in the holder until the destroy is carried out;
            // if it left at once, the next child would move into its index and be skipped.
            platform::GameObject::Destroy(decoration);
        }
    if (paintUndoManager) paintUndoManager->ClearSteps();
    if (paintSetUpManager) paintSetUpManager->ResetTexture();
    // The old finish goes with the old paint. Without this, KeptFinish would still add it to the
    // nail that was started over.
    finishBeforeVisit_ = {};
}

Tintwork* FingerSceneManager::paintEngine() const {
    return paintUndoManager ? paintUndoManager->gameObject().GetComponent<Tintwork>() : nullptr;
}

int FingerSceneManager::TakeFinishedFinger() {
    const int finger = finishedFinger;
    // Resetting it here makes a second call return -1 until another save sets it.
    finishedFinger = -1;
    return finger;
}

void FingerSceneManager::SaveNailData() {
    const int finger = GlobalVariables::currentFingerIndex;
    // Before the nail is set up there is no canvas yet: the design keeps the nail it has.
    Tintwork* paint = paintEngine();
    if (paint && paint->tex) {
        GlobalVariables::nailTextures[finger] = paint->tex;
        GlobalVariables::nailFinishes[static_cast<std::size_t>(finger)] = KeptFinish();
    } else {
        platform::Log::Warning("FingerSceneManager: the nail is not set up yet; its texture stays as it was");
    }

    *nailDecoData = ShownDecorations();
    GlobalVariables::nailDecoDataPerFinger[finger] = nailDecoData;
    std::vector<MakingStep> steps;
    if (!paintUndoManager) MakingOf::Drop("the nail scene has no undo history to record from");
    else if (visit_.Steps(paintUndoManager->steps, paintSetUpManager.get(), *nailDecoData, steps))
        MakingOf::KeepVisit(finger, recordBeforeVisit_, std::move(steps));
    // Saving finger 2 with three steps in the history gives 2; saving it with none gives -1, which
    // also clears a finger left from an earlier save.
    finishedFinger = paintUndoManager && !paintUndoManager->steps.empty() ? finger : -1;
    platform::Log::Info("stickers count " + std::to_string(nailDecoData->size()));
}

NailFinish FingerSceneManager::KeptFinish() const {
    NailFinish finish = finishBeforeVisit_;
    if (paintSetUpManager && paintUndoManager) {
        const NailFinish added = paintSetUpManager->FinishOf(paintUndoManager->steps);
        // Combining with "or" can add to the starting finish but never take from it; only
        // ResetButton clears what the nail came with.
        finish.glitter |= added.glitter;
        finish.pattern |= added.pattern;
    }
    return finish;
}

NailDecorationList FingerSceneManager::ShownDecorations() {
    NailDecorationList shown;
    // The loop below walks decosHolder alone, so a decoration still selected would be left out of
    // the list.
    if (Deco::currentDeco) Deco::currentDeco->DeselectDeco();
    if (decosHolder)
        for (int i = 0; i < decosHolder->childCount(); ++i) {
            platform::GameObject* decoration = decosHolder->GetChild(i);
            if (decoration->activeInHierarchy() && !decoration->destroyRequested()) shown.emplace_back(*decoration);
        }
    return shown;
}

void FingerSceneManager::PutNailInto(StoredDesign& parts) {
    const int finger = GlobalVariables::currentFingerIndex;
    if (finger < 0 || finger >= StoredDesign::kFingers) return;
    const auto f = static_cast<std::size_t>(finger);
    // Before the nail is set up there is no canvas yet: the design's nail is the nail.
    if (Tintwork* paint = paintEngine(); paint && paint->tex) {
        parts.nails[f] = paint->tex;
        parts.finishes[f] = KeptFinish();
    }
    // A new list, not nailDecoData, because SaveNailData rewrites that one in place and would
    // change these parts afterwards.
    parts.decorations[f] = std::make_shared<NailDecorationList>(ShownDecorations());
    // The record as saving now would leave it, so that a design continued later plays back.
    std::vector<MakingStep> steps;
    if (parts.record && paintUndoManager &&
        visit_.Steps(paintUndoManager->steps, paintSetUpManager.get(), *parts.decorations[f], steps)) {
        // The record is copied before it is changed, so other holders of the same pointer keep the
        // record they had.
        auto record = std::make_shared<MakingOfRecord>(*parts.record);
        // Appends to the record from before the visit, not to the one in parts, so repeated calls
        // do not add the same steps twice. With 10 steps before the visit, calls at 3 and then 5
        // visit steps give 13 and 15, not 18.
        record->nails[f] = NailRecord::Appended(recordBeforeVisit_, std::move(steps));
        parts.record = record;
    }
}

}  // namespace lacquerly
