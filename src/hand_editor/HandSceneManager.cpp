/*
 * Shows a designed hand and lets the player change its rings, bracelet and copied nails, with
 * GlobalVariables as the design shared between scenes. Start reads that state into the scene's
 * pictures; the later handlers change picture and state together, and report ring, bracelet and
 * copy changes to MakingOf. Picks arrive as button indexes that GroupItem resolves against the
 * currently open selection group. Ring choice takes two steps, SelectRing and then a tap on a
 * finger, while copy mode remembers a source nail between taps. Tattoos live on another component,
 * so the ways out save them before asking for a new scene.
 */
#include "hand_editor/HandSceneManager.h"

#include <memory>
#include <string>

#include "design/MakingOf.h"
#include "hand_editor/Tattoo.h"
#include "hand_editor/TattooControll.h"
#include "nail_editor/paint/PaintUtils.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "shell/MenuManager.h"
#include "shell/SelectionDispatch.h"
#include "shell/SoundManager.h"

namespace lacquerly {

// Ties each pop-up group name to the handler that receives the picked button's index. Tattoo picks
// go to TattooControll under the same path that SaveTattoos and PutTattoosInto look up, so the
// three places must change together.
void HandSceneManager::AddSelectionRows() {
    SelectionDispatch::AddRow(
        "rings", SelectionDispatch::ComponentOn<HandSceneManager>("HandSceneManager", &HandSceneManager::SelectRing));
    SelectionDispatch::AddRow("bracelets", SelectionDispatch::ComponentOn<HandSceneManager>(
                                               "HandSceneManager", &HandSceneManager::SetBracelet));
    SelectionDispatch::AddRow("tattoos", SelectionDispatch::ComponentOn<TattooControll>(
                                             "Canvas/TattooControll", &TattooControll::InstantiateTattoo));
}

// The strings are the keys for calls by name: Start and ToggleCopyNailsMode start and stop the
// routine as "Timer", so renaming it here alone would break both.
void HandSceneManager::RegisterMethods() {
    RoutineMethod("Timer", &HandSceneManager::Timer);
    Method("ResetNailShapesAndTextures", [this] { ResetNailShapesAndTextures(); });
    Method("ExitRingSelection", &HandSceneManager::ExitRingSelection);
    Method("ToggleCopyNailsMode", &HandSceneManager::ToggleCopyNailsMode);
    Method("BackToHandSelection", &HandSceneManager::BackToHandSelection);
    Method("GoToShowcase", &HandSceneManager::GoToShowcase);
}

// --- Start-up ----------------------------------------------------------------------------------

void HandSceneManager::Start() {
    // Must come before SetNailTextures, which falls back to this texture for unpainted nails.
    defaultNailTex = PaintUtils::ConvertSpriteToTexture(defaultNailSprite);
    const int skin = GlobalVariables::currentSkin;
    // A skin outside the list leaves the picture the scene came with and logs a warning; the rest
    // of the hand is still built.
    if (handImageHolder && skin >= 0 && skin < static_cast<int>(handSprites.size()))
        handImageHolder->sprite = handSprites[static_cast<std::size_t>(skin)];
    else platform::Log::Warning("HandSceneManager: no hand picture for skin " + std::to_string(skin));
    SetNailShape();
    SetNailTextures();
    InstantiateAllDecos();
    SetSavedRings();
    RestoreBracelet();
    StartCoroutine("Timer");
    // Matches copyMode, which begins false; ToggleCopyNailsMode keeps the layer and the flag in
    // step from here on.
    if (copyNailsLayer) copyNailsLayer->SetActive(false);
}

// The holder object's active state is what BraceletWorn reads, so it is set in both cases. With no
// bracelet the old sprite may stay on the holder, but the object is off.
void HandSceneManager::RestoreBracelet() {
    if (!braceletImageHolder) return;
    const platform::SpritePtr& worn = GlobalVariables::currentBracelet;
    if (worn) braceletImageHolder->sprite = worn;
    braceletImageHolder->gameObject().SetActive(worn != nullptr);
}

// A touch resets the idle count whether or not the hint still waits: only Timer reads it.
void HandSceneManager::Update() {
    if (platform::Input::pointerDown()) timer = kIdleSeconds;
}

// From 5 seconds in steps of 0.5 the loop waits ten times before the hint. A touch puts the count
// back to 5, yet the step already under way still takes its half second off, so the hint comes
// between 4.5 and 5 seconds after the last touch. Once the loop has ended, a touch no longer
// brings the hint back.
platform::Routine HandSceneManager::Timer() {
    while (timer > 0.0f) {
        co_await platform::WaitForSeconds(kTimerStep);
        timer -= kTimerStep;
    }
    if (tapHereAnimator) tapHereAnimator->Play("TapHere");
}

// --- Nails -------------------------------------------------------------------------------------

void HandSceneManager::SetNailShape() {
    const int shape = GlobalVariables::currentNailShape;
    if (!nailShapeSprites || shape < 0 || shape >= static_cast<int>(nailShapeSprites->content.size())) {
        platform::Log::Warning("HandSceneManager: no nail-shape picture for shape " + std::to_string(shape));
        return;
    }
    for (const auto& mask : nailShapeMaskHolders)
        if (mask) mask->sprite = nailShapeSprites->content[static_cast<std::size_t>(shape)];
    shownNailShape = shape;
}

// Does not check the index: SetNailTextures stays within kFingers and CopyNailButton calls
// IsFinger first. A null texture means an unpainted nail and shows the default.
void HandSceneManager::ShowNailTexture(int fingerIndex, const platform::TexturePtr& texture) {
    if (auto& holder = nailImageHolders[static_cast<std::size_t>(fingerIndex)])
        holder->texture = texture ? texture : defaultNailTex;
}

void HandSceneManager::SetNailTextures() {
    for (int finger = 0; finger < kFingers; ++finger)
        ShowNailTexture(finger, GlobalVariables::nailTextures[static_cast<std::size_t>(finger)]);
}

void HandSceneManager::InstantiateAllDecos() {
    for (int finger = 0; finger < kFingers; ++finger) {
        const NailDecorationListPtr& list = GlobalVariables::nailDecoDataPerFinger[static_cast<std::size_t>(finger)];
        // A finger without a list has no decorations, which is normal, so it is passed over
        // without the warning InstantiateDeco would log.
        if (!list) continue;
        for (int deco = 0; deco < static_cast<int>(list->size()); ++deco) InstantiateDeco(finger, deco);
    }
}

// Builds one replica from a decoration record under the finger's holder. Position, size and
// rotation are local values, so they only come out right with that holder as the parent. A missing
// list, record, holder or template is logged and nothing is created.
void HandSceneManager::InstantiateDeco(int fingerIndex, int decoIndex) {
    if (!IsFinger(fingerIndex, "InstantiateDeco")) return;
    const NailDecorationListPtr& list = GlobalVariables::nailDecoDataPerFinger[static_cast<std::size_t>(fingerIndex)];
    platform::GameObject* holder = decosHolders[static_cast<std::size_t>(fingerIndex)].get();
    if (!list || decoIndex < 0 || decoIndex >= static_cast<int>(list->size()) || !holder || !decoReplicaTemplate) {
        platform::Log::Warning("HandSceneManager: no decoration " + std::to_string(decoIndex) + " of finger " +
                               std::to_string(fingerIndex) + " to show (or no holder or template)");
        return;
    }
    // A copy of the record, so the values used below do not depend on the list staying unchanged.
    currentDeco = (*list)[static_cast<std::size_t>(decoIndex)];
    clone = platform::GameObject::Instantiate(*decoReplicaTemplate, holder);
    platform::Transform& t = clone->transform();
    t.localPosition = currentDeco.decoPosition;
    // The record gives its size through decoSizeDelta, so the scale is held at one to keep the
    // template's own scale from multiplying it.
    t.localScale = glm::vec3(1.0f);
    t.SetSize(currentDeco.decoSizeDelta);
    if (auto* image = clone->GetComponent<platform::Image>()) image->sprite = currentDeco.decoSprite;
    t.localRotation = currentDeco.decoRotation;
}

// Removes only the pictures on the hand; the finger's decoration list is untouched, and callers
// decide whether to clear or replace it.
void HandSceneManager::DestroyReplicas(int fingerIndex) {
    platform::GameObject* holder = decosHolders[static_cast<std::size_t>(fingerIndex)].get();
    if (!holder) return;
    for (int i = 0; i < holder->childCount(); ++i) platform::GameObject::Destroy(holder->GetChild(i));
}

// Rings, the bracelet, tattoos and copy mode are not the nails': they stay.
void HandSceneManager::ResetNailShapesAndTextures() {
    for (int finger = 0; finger < kFingers; ++finger) {
        DestroyReplicas(finger);
        // Empties the list in place, so fingers sharing one list after a copy lose it together.
        // That is harmless here, since the loop clears all the fingers anyway.
        if (auto& list = GlobalVariables::nailDecoDataPerFinger[static_cast<std::size_t>(finger)]) list->clear();
    }
    for (auto& texture : GlobalVariables::nailTextures) texture.reset();
    GlobalVariables::nailFinishes.fill({});
    MakingOf::ForgetNails();
    // Drawn after the state is cleared: SetNailTextures now finds null textures and puts the
    // default on each nail, under masks of the current shape.
    SetNailShape();
    SetNailTextures();
}

// With shape 2 on the nails and 4 just chosen, yes clears the nails and draws shape 4, while no
// sets the current shape back to 2 and leaves paint and decorations alone.
void HandSceneManager::AnswerNailShapeWarning(bool reset) {
    if (reset) ResetNailShapesAndTextures();
    else GlobalVariables::currentNailShape = shownNailShape;
}

// --- Rings -------------------------------------------------------------------------------------

platform::Image* HandSceneManager::RingImage(int fingerIndex) const {
    const auto& placeholder = ringsImageHoolders[static_cast<std::size_t>(fingerIndex)];
    platform::GameObject* ring =
        placeholder && placeholder->gameObject().childCount() > 0 ? placeholder->gameObject().GetChild(0) : nullptr;
    return ring ? ring->GetComponent<platform::Image>() : nullptr;
}

// An enabled ring image is the sign that a ring is worn; SelectRing relies on it. Placeholders
// start hidden because no ring is being chosen yet.
void HandSceneManager::SetSavedRings() {
    for (int finger = 0; finger < kFingers; ++finger) {
        const platform::SpritePtr& worn = GlobalVariables::savedRings[static_cast<std::size_t>(finger)];
        if (platform::Image* ring = RingImage(finger)) {
            if (worn) ring->sprite = worn;
            ring->SetEnabled(worn != nullptr);
        }
        if (auto& placeholder = ringsImageHoolders[static_cast<std::size_t>(finger)]) placeholder->SetEnabled(false);
    }
}

// First step of putting on a ring: remembers the choice and shows it as a placeholder on the
// fingers that wear none. An unknown item returns before anything changes, so an earlier choice
// stays in force.
void HandSceneManager::SelectRing(int buttonIndex) {
    platform::SpritePtr ring = GroupItem(buttonIndex, "SelectRing");
    if (!ring) return;
    GlobalVariables::selectedRing = ring;
    platform::Log::Info("SelectRing");
    for (int finger = 0; finger < kFingers; ++finger) {
        auto& placeholder = ringsImageHoolders[static_cast<std::size_t>(finger)];
        if (!placeholder) continue;
        placeholder->sprite = ring;
        const platform::Image* worn = RingImage(finger);
        // Fingers already wearing a ring keep their placeholder hidden; there the tap goes through
        // TapWornRing instead.
        placeholder->SetEnabled(!worn || !worn->enabled());
    }
    ringSelection = true;
    if (ringsAnimator) ringsAnimator->Play("RingsSelect");
}

// Second step: puts the ring remembered by SelectRing on this finger. The design is updated even
// if the finger has no ring image to show it.
void HandSceneManager::SetSelectedRing(int fingerIndex) {
    if (!IsFinger(fingerIndex, "SetSelectedRing")) return;
    GlobalVariables::savedRings[static_cast<std::size_t>(fingerIndex)] = GlobalVariables::selectedRing;
    MakingOf::Ring(fingerIndex, GlobalVariables::selectedRing);
    if (auto& placeholder = ringsImageHoolders[static_cast<std::size_t>(fingerIndex)]) placeholder->SetEnabled(false);
    if (platform::Image* ring = RingImage(fingerIndex)) {
        ring->sprite = GlobalVariables::selectedRing;
        ring->SetEnabled(true);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_Pop();
}

// Takes the ring off if it is the one now selected, otherwise swaps it for the selected one. With
// ring A worn and A selected, the finger ends bare and its placeholder returns; with B selected, B
// replaces A and is saved.
void HandSceneManager::ClearRing(int fingerIndex) {
    if (!IsFinger(fingerIndex, "ClearRing")) return;
    platform::Image* ring = RingImage(fingerIndex);
    auto& saved = GlobalVariables::savedRings[static_cast<std::size_t>(fingerIndex)];
    if (ring && ring->sprite == GlobalVariables::selectedRing) {
        saved.reset();
        MakingOf::Ring(fingerIndex, nullptr);
        if (auto& placeholder = ringsImageHoolders[static_cast<std::size_t>(fingerIndex)])
            placeholder->SetEnabled(true);
        ring->SetEnabled(false);
        return;
    }
    saved = GlobalVariables::selectedRing;
    MakingOf::Ring(fingerIndex, saved);
    if (ring) ring->sprite = GlobalVariables::selectedRing;
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_Pop();  // another ring went on
}

// Also drops the selection of the current tattoo, if there is one. Worn rings are not touched,
// only the placeholders that offered the choice.
void HandSceneManager::ExitRingSelection() {
    if (Tattoo::currentTattoo) Tattoo::currentTattoo->DeselectTattoo();
    for (auto& placeholder : ringsImageHoolders)
        if (placeholder) placeholder->SetEnabled(false);
    ringSelection = false;
    if (ringsAnimator) ringsAnimator->Play("RingsIdle");
}

void HandSceneManager::TapWornRing(int fingerIndex) {
    if (ringSelection) ClearRing(fingerIndex);
}

// --- Bracelet ----------------------------------------------------------------------------------

platform::Image* HandSceneManager::ItemButtonImage(int buttonIndex) const {
    if (!selectionButtonsHolder || buttonIndex < 0 || buttonIndex >= selectionButtonsHolder->childCount()) {
        platform::Log::Warning("HandSceneManager: no item button " + std::to_string(buttonIndex) + " in the pop-up");
        return nullptr;
    }
    return selectionButtonsHolder->GetChild(buttonIndex)->GetComponent<platform::Image>();
}

// Undoes the remove mark by taking the button's picture from the open group again. It does nothing
// if either the item or the button cannot be found.
void HandSceneManager::GiveItemButtonItsPicture(int buttonIndex) {
    platform::SpritePtr own = GroupItem(buttonIndex, "SetBracelet");
    platform::Image* button = ItemButtonImage(buttonIndex);
    if (own && button) button->sprite = own;
}

// Puts on the picked bracelet, or takes it off when it is the one worn. With item 2 worn, picking
// 5 restores button 2 and marks button 5; picking 5 again restores button 5 and leaves the hand
// bare, with indexOfXSprite still 5.
void HandSceneManager::SetBracelet(int buttonIndex) {
    platform::SpritePtr item = GroupItem(buttonIndex, "SetBracelet");
    if (!item || !braceletImageHolder) return;
    if (braceletImageHolder->sprite == item) {
        // The worn bracelet picked again: off it comes. The mark stays where it was, so the
        // next pick gives that button its picture back before marking another.
        GiveItemButtonItsPicture(indexOfXSprite);
        braceletImageHolder->sprite = nullptr;
        braceletImageHolder->gameObject().SetActive(false);
        GlobalVariables::currentBracelet.reset();
        MakingOf::Bracelet(nullptr);
        return;
    }
    braceletImageHolder->sprite = item;
    GlobalVariables::currentBracelet = item;
    MakingOf::Bracelet(item);
    braceletImageHolder->gameObject().SetActive(true);
    // Restoring must come before marking: when the same button is put on again after being taken
    // off, both steps hit one button, and the reverse order would wipe out the new mark.
    GiveItemButtonItsPicture(indexOfXSprite);
    if (platform::Image* button = ItemButtonImage(buttonIndex)) button->sprite = xSprite;
    indexOfXSprite = buttonIndex;
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_Pop();
}

// Uses the state in the hierarchy, so a bracelet under an inactive parent counts as not worn.
bool HandSceneManager::BraceletWorn() const {
    return braceletImageHolder && braceletImageHolder->gameObject().activeInHierarchy();
}

// Puts the mark back on the remembered button. It does not check that a bracelet is worn;
// BraceletWorn answers that.
void HandSceneManager::ShowBraceletRemoveMark() {
    if (platform::Image* button = ItemButtonImage(indexOfXSprite)) button->sprite = xSprite;
}

// --- Copy mode ---------------------------------------------------------------------------------

void HandSceneManager::PaintArrow(int fingerIndex, glm::vec4 colour) {
    if (!tapHereArrowsHolder || fingerIndex < 0 || fingerIndex >= tapHereArrowsHolder->childCount()) return;
    if (auto* arrow = tapHereArrowsHolder->GetChild(fingerIndex)->GetComponent<platform::Image>()) {
        // The hint animation owns the arrows' alpha; the colour says which nail is the source.
        arrow->color = glm::vec4(glm::vec3(colour), arrow->color.a);
    }
}

// Entering stops the idle countdown and plays the hint at once, since the arrows now serve to pick
// nails. Leaving whitens the source's arrow. Both ways forget the chosen source, so the next tap
// picks a new one.
void HandSceneManager::ToggleCopyNailsMode() {
    if (copyMode) {
        if (copyNailsLayer) copyNailsLayer->SetActive(false);
        copyMode = false;
        if (copyButtonBg) copyButtonBg->SetEnabled(false);
        PaintArrow(selectedNailIndex, kWhite);
    } else {
        StopCoroutine("Timer");
        if (tapHereAnimator) tapHereAnimator->Play("TapHere");
        if (copyNailsLayer) copyNailsLayer->SetActive(true);
        copyMode = true;
        if (copyButtonBg) copyButtonBg->SetEnabled(true);
    }
    nailSelected = false;
}

// The first tap picks the source, later taps on other nails paste it, and a tap on the source
// drops it. Tapping 1, 3, 4, 1 copies nail 1 to 3 and 4, then ends with no source.
void HandSceneManager::CopyNailButton(int buttonIndex) {
    if (!IsFinger(buttonIndex, "CopyNailButton")) return;
    if (!nailSelected) {
        PaintArrow(selectedNailIndex, kWhite);
        PaintArrow(buttonIndex, kGreen);
        nailSelected = true;
        selectedNailIndex = buttonIndex;
        return;
    }
    if (buttonIndex == selectedNailIndex) {
        PaintArrow(buttonIndex, kWhite);
        nailSelected = false;
        return;
    }
    // The source stays selected after a paste, so one source can fill several nails. An unpainted
    // source passes on its null texture, which makes the target show the default.
    const platform::TexturePtr& source = GlobalVariables::nailTextures[static_cast<std::size_t>(selectedNailIndex)];
    ShowNailTexture(buttonIndex, source);
    GlobalVariables::nailTextures[static_cast<std::size_t>(buttonIndex)] = source;
    GlobalVariables::nailFinishes[static_cast<std::size_t>(buttonIndex)] =
        GlobalVariables::nailFinishes[static_cast<std::size_t>(selectedNailIndex)];
    CopyDecos(buttonIndex, selectedNailIndex);
    MakingOf::Copy(selectedNailIndex, buttonIndex);
}

// Replaces the decorations of currentNail with those of copyNail. The old replicas go first, then
// the list pointer is shared and new replicas are built from it. A null source list leaves the
// target bare.
void HandSceneManager::CopyDecos(int currentNail, int copyNail) {
    if (!IsFinger(currentNail, "CopyDecos") || !IsFinger(copyNail, "CopyDecos")) return;
    DestroyReplicas(currentNail);
    auto& lists = GlobalVariables::nailDecoDataPerFinger;
    lists[static_cast<std::size_t>(currentNail)] = lists[static_cast<std::size_t>(copyNail)];
    if (const NailDecorationListPtr& list = lists[static_cast<std::size_t>(currentNail)])
        for (int deco = 0; deco < static_cast<int>(list->size()); ++deco) InstantiateDeco(currentNail, deco);
}

// --- Ways out ----------------------------------------------------------------------------------

void HandSceneManager::SaveTattoos() {
    platform::GameObject* controller = platform::GameObject::Find("Canvas/TattooControll");
    if (auto* tattoos = controller ? controller->GetComponent<TattooControll>() : nullptr) tattoos->SaveTattooData();
    else platform::Log::Warning("HandSceneManager: no TattooControll at \"Canvas/TattooControll\"; tattoos not saved");
}

// Without a controller the parts keep the tattoos they came with.
void HandSceneManager::PutTattoosInto(StoredDesign& parts) {
    platform::GameObject* controller = platform::GameObject::Find("Canvas/TattooControll");
    auto* tattoos = controller ? controller->GetComponent<TattooControll>() : nullptr;
    if (!tattoos) return;
    parts.tattoos = tattoos->LyingTattoos();
    // The record goes with them, as saving would leave it, so that a design taken back after
    // the game was stopped here keeps its time-lapse. The parts' record is their own copy.
    if (parts.record) {
        auto record = std::make_shared<MakingOfRecord>(*parts.record);
        tattoos->RecordTattoos(*record, parts.tattoos);
        parts.record = std::move(record);
    }
}

// A bad finger returns before anything is saved or loaded.
void HandSceneManager::OpenNail(int fingerIndex) {
    if (!IsFinger(fingerIndex, "OpenNail")) return;
    SaveTattoos();
    if (MenuManager* menus = MenuManager::OfScene()) menus->LoadSceneWithFingerIndex(fingerIndex);
}

void HandSceneManager::BackToHandSelection() {
    SaveTattoos();
    if (MenuManager* menus = MenuManager::OfScene()) {
        // Asked for before the load, so the request is already made when the main scene is opened.
        menus->ShowHandSelection(true);
        menus->LoadSceneWithTransition("MainScene");
    }
}

void HandSceneManager::GoToShowcase() {
    SaveTattoos();
    if (MenuManager* menus = MenuManager::OfScene()) menus->LoadSceneWithTransition("FinalScene");
}

// --- Checks ------------------------------------------------------------------------------------

bool HandSceneManager::IsFinger(int index, const char* operation) {
    if (index >= 0 && index < kFingers) return true;
    platform::Log::Warning(std::string("HandSceneManager: ") + operation + " with finger " + std::to_string(index) +
                           ", not 0 to 4; skipped");
    return false;
}

// Looks up the item behind a pop-up button in the group open at the time of the call, so the same
// index can mean another item once a different group is open. Null also comes back for an entry
// that is itself empty, in that case without a warning.
platform::SpritePtr HandSceneManager::GroupItem(int buttonIndex, const char* operation) const {
    const ContentDataAssetPtr& group = GlobalVariables::currentSelectionGroup;
    if (group && buttonIndex >= 0 && buttonIndex < static_cast<int>(group->content.size()))
        return group->content[static_cast<std::size_t>(buttonIndex)];
    platform::Log::Warning(std::string("HandSceneManager: ") + operation + " with item " + std::to_string(buttonIndex) +
                           ", which the open group does not have; skipped");
    return nullptr;
}

}  // namespace lacquerly
