/*
 * Dresses the showcase scene in the design held in GlobalVariables: hand, nails, nail shape,
 * rings, bracelet, decorations and tattoos. Start shows each part once, and the methods that take
 * their content as arguments can show other content on the same holders. Nails and decorations
 * appear in two views, the hand and a close-up, which must be updated together. Decorations and
 * tattoos are copies of a template placed under holder objects, cleared by ClearReplicas before a
 * new set is shown through ShowDecorations or ShowTattoos.
 */
#include "showcase/FinalSceneManager.h"

#include <string>

#include "design/DesignInProgress.h"
#include "nail_editor/paint/PaintUtils.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"

namespace lacquerly {
namespace {

std::string N(int i) { return std::to_string(i); }

// The index stays signed until it has passed this test: -1 is refused here, whereas a cast to
// size_t would turn it into a huge number.
template <class List>
bool Within(const List& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

}  // namespace

void FinalSceneManager::RegisterMethods() {
    Method("NextBg", &FinalSceneManager::NextBg);
    Method("FireSparkles", &FinalSceneManager::FireSparkles);
    Method("StopAllSparkles", &FinalSceneManager::StopAllSparkles);
    Method("GoHome", &FinalSceneManager::GoHome);
    Method("KeepEditing", &FinalSceneManager::KeepEditing);
}

// --- Ways out ------------------------------------------------------------------------------------

void FinalSceneManager::GoHome() {
    MenuManager* menus = MenuManager::OfScene();
    if (!menus) return;
    // The question is asked only when leaving would lose something; otherwise the scene changes at
    // once.
    if (!DesignInProgress::WorkAtRisk()) {
        menus->LoadSceneWithTransition("MainScene");
        return;
    }
    // The answer arrives later, so the closure holds a Ref and tests it again instead of trusting
    // the raw pointer from now.
    menus->Ask("Go home?",
               "This design is not in My designs yet: the camera keeps it with its picture. Go home and start a new one?",
               [menus = platform::Ref<MenuManager>(menus)] {
                   if (menus) menus->LoadSceneWithTransition("MainScene");
               });
}

void FinalSceneManager::KeepEditing() {
    if (MenuManager* menus = MenuManager::OfScene()) menus->LoadSceneWithTransition("GameplayHand");
}

// Every visit starts on a random background.
void FinalSceneManager::Start() {
    // With no backgrounds at all, whatever index comes out fails the test in ShowBackground, which
    // logs and leaves the holder alone.
    currentBg = platform::Random::Range(0, static_cast<int>(bgSprites.size()));
    ShowBackground();
    ShowHand();
    // Must come before ShowNailTextures, which falls back on this texture for each finger without
    // a painted one.
    defaultNailTex = PaintUtils::ConvertSpriteToTexture(defaultNailSprite);
    ShowNailTextures();
    SetNailShape(GlobalVariables::currentNailShape);
    InstantiateAllDecos();
    SetSavedRings();
    ShowBracelet();
    InstantiateAllTattoos();
}

// --- Buttons -----------------------------------------------------------------------------------

void FinalSceneManager::NextBg() {
    // Wraps at the end: with 6 backgrounds, 4 goes to 5 and 5 goes to 0. An empty list gives 0,
    // which ShowBackground refuses.
    currentBg = currentBg >= static_cast<int>(bgSprites.size()) - 1 ? 0 : currentBg + 1;
    ShowBackground();
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_Sparkle();
}

// The same sparkle may come twice in a row: it is switched off and on again.
void FinalSceneManager::FireSparkles() {
    // Leaves at most one sparkle on. It runs before the choice is checked, so a failed choice
    // leaves them all off.
    StopAllSparkles();
    const int chosen = platform::Random::Range(0, static_cast<int>(sparkles.size()));
    if (!Within(sparkles, chosen) || !sparkles[static_cast<std::size_t>(chosen)]) {
        platform::Log::Warning("FinalSceneManager: no sparkle " + N(chosen) + " to fire");
        return;
    }
    sparkles[static_cast<std::size_t>(chosen)]->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_Sparkle();
}

void FinalSceneManager::StopAllSparkles() {
    for (const platform::Ref<platform::GameObject>& sparkle : sparkles)
        if (sparkle) sparkle->SetActive(false);
}

// --- The scene's pictures --------------------------------------------------------------------

void FinalSceneManager::ShowBackground() {
    if (!Within(bgSprites, currentBg) || !bgImageHolder) {
        platform::Log::Warning("FinalSceneManager: no background " + N(currentBg) + " to show");
        return;
    }
    bgImageHolder->sprite = bgSprites[static_cast<std::size_t>(currentBg)];
}

void FinalSceneManager::ShowHand() {
    const int skin = GlobalVariables::currentSkin;
    if (!Within(handSprites, skin) || !handImageHolder) {
        platform::Log::Warning("FinalSceneManager: no hand picture for skin " + N(skin));
        return;
    }
    handImageHolder->sprite = handSprites[static_cast<std::size_t>(skin)];
}

void FinalSceneManager::ShowNailTextures() {
    for (int i = 0; i < kFingers; ++i) ShowNail(i, GlobalVariables::nailTextures[static_cast<std::size_t>(i)]);
}

// Shows one finger's canvas in both views; a null canvas means an unpainted nail and shows the
// default texture.
void FinalSceneManager::ShowNail(int fingerIndex, const platform::TexturePtr& canvas) {
    if (fingerIndex < 0 || fingerIndex >= kFingers) return;
    const auto f = static_cast<std::size_t>(fingerIndex);
    const platform::TexturePtr& shown = canvas ? canvas : defaultNailTex;
    // The hand's holders may be fewer than the fingers, hence the size test. The close-up's are
    // indexed directly and need an entry, possibly null, for each finger.
    if (f < nailImageHolders.size())
        if (auto& nail = nailImageHolders[f]) nail->texture = shown;
    if (auto& nail = closeUpNailImageHolders[f]) nail->texture = shown;
}

void FinalSceneManager::SetNailShape(int index) {
    GlobalVariables::currentNailShape = index;
    if (!nailShapeSprites || !Within(nailShapeSprites->content, index)) {
        platform::Log::Warning("FinalSceneManager: there is no nail shape " + N(index));
        return;
    }
    const platform::SpritePtr& shape = nailShapeSprites->content[static_cast<std::size_t>(index)];
    // Every mask gets the same sprite, so fingers cannot differ in shape.
    for (const platform::Ref<platform::Image>& mask : nailShapeMaskHolders)
        if (mask) mask->sprite = shape;
}

void FinalSceneManager::SetSavedRings() {
    for (int i = 0; i < kFingers; ++i) ShowRing(i, GlobalVariables::savedRings[static_cast<std::size_t>(i)]);
}

// A null sprite means no ring: the image is disabled and keeps its old sprite, and a later ring
// replaces the sprite and enables it again.
void FinalSceneManager::ShowRing(int fingerIndex, const platform::SpritePtr& worn) {
    if (fingerIndex < 0 || fingerIndex >= kFingers) return;
    platform::Image* ring = ringsImageHoolders[static_cast<std::size_t>(fingerIndex)].get();
    if (!ring) return;
    if (worn) ring->sprite = worn;
    ring->SetEnabled(worn != nullptr);
}

void FinalSceneManager::ShowBracelet() { ShowBraceletPicture(GlobalVariables::currentBracelet); }

void FinalSceneManager::ShowBraceletPicture(const platform::SpritePtr& worn) {
    if (!braceletImageHolder) return;
    // As with the rings, the sprite is left alone when nothing is worn; only the enabled flag
    // hides it.
    if (worn) braceletImageHolder->sprite = worn;
    braceletImageHolder->SetEnabled(worn != nullptr);
}

// --- Replicas ------------------------------------------------------------------------------------

platform::GameObject* FinalSceneManager::NewReplica(const platform::GameObject& replicaTemplate,
                                                    platform::GameObject& holder) {
    // Created at this object's position with no rotation (glm::quat takes w first), then parented
    // with its world position kept. Its local values therefore depend on the holder until the
    // caller sets them, which both callers do. The replica belongs to the scene; `clone` only
    // points to the newest one.
    platform::GameObject* replica =
        platform::GameObject::Instantiate(replicaTemplate, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    replica->SetParent(&holder, /*worldPositionStays=*/true);
    clone = replica;
    return replica;
}

// Later records become later children, drawn on top: the saved order is the stacking order.
void FinalSceneManager::InstantiateAllDecos() {
    for (int finger = 0; finger < kFingers; ++finger) {
        const NailDecorationListPtr& list = GlobalVariables::nailDecoDataPerFinger[static_cast<std::size_t>(finger)];
        if (!list) continue;
        for (int k = 0; k < static_cast<int>(list->size()); ++k) InstantiateDeco(finger, k);
    }
}

void FinalSceneManager::InstantiateDeco(int fingerIndex, int decoIndex) {
    const bool finger = fingerIndex >= 0 && fingerIndex < kFingers;
    // For a finger out of range, slot 0 merely keeps the index valid; list and holder are then
    // null, and the check below logs and returns.
    const auto f = static_cast<std::size_t>(finger ? fingerIndex : 0);
    // A copy of the pointer, so the list stays alive here even if the global one is replaced.
    const NailDecorationListPtr list = finger ? GlobalVariables::nailDecoDataPerFinger[f] : nullptr;
    platform::GameObject* holder = finger ? decosHolders[f].get() : nullptr;
    if (!list || !Within(*list, decoIndex) || !holder || !decoReplicaTemplate) {
        platform::Log::Warning("FinalSceneManager: no decoration " + N(decoIndex) + " of finger " + N(fingerIndex) +
                               " to show (or no holder or template)");
        return;
    }
    tempDeco = (*list)[static_cast<std::size_t>(decoIndex)];
    // The close-up's first, so that `clone` ends on the hand's replica.
    if (platform::GameObject* closeUp = closeUpDecosHolders[f].get()) PlaceDecoReplica(tempDeco, *closeUp);
    PlaceDecoReplica(tempDeco, *holder);
}

// The same local numbers serve both views, so any difference in size or place on the screen comes
// from the holders. Position, scale and rotation must be written after the parenting in
// NewReplica, which would otherwise alter them.
void FinalSceneManager::PlaceDecoReplica(const NailDecorationData& record, platform::GameObject& holder) {
    platform::Transform& t = NewReplica(*decoReplicaTemplate, holder)->transform();
    t.localPosition = record.decoPosition;
    t.localScale = glm::vec3(1.0f);
    t.SetSize(record.decoSizeDelta);
    if (auto* image = t.gameObject().GetComponent<platform::Image>()) image->sprite = record.decoSprite;
    t.localRotation = record.decoRotation;
}

void FinalSceneManager::InstantiateAllTattoos() {
    if (const HandTattooListPtr& tattoos = GlobalVariables::handTattooData) ShowTattoos(*tattoos);
}

void FinalSceneManager::ShowTattoos(const HandTattooList& tattoos) {
    if (!tattoosHolder || !tattooReplicaTemplate) {
        // Silent when there was nothing to show, so a scene without tattoo holders does not log
        // for a design without tattoos.
        if (!tattoos.empty())
            platform::Log::Warning("FinalSceneManager: no tattoo holder or template; tattoos not shown");
        return;
    }
    // Makes repeated calls replace the tattoos instead of stacking a second set on the first.
    ClearReplicas(tattoosHolder.get());
    for (const HandTattooData& record : tattoos) {
        tempTattoo = record;
        platform::Transform& t = NewReplica(*tattooReplicaTemplate, *tattoosHolder)->transform();
        t.localPosition = tempTattoo.tattooPosition;
        t.localScale = glm::vec3(1.0f);
        t.SetSize(tempTattoo.tattooSizeDelta);
        if (auto* image = t.gameObject().GetComponent<platform::Image>()) image->sprite = tempTattoo.tattooSprite;
        t.localRotation = tempTattoo.tattooRotation;
    }
}

// Replaces the finger's decorations in both views; an empty list just clears them. A missing
// holder skips only its own view, while InstantiateDeco gives up on both when the hand's holder is
// missing.
void FinalSceneManager::ShowDecorations(int fingerIndex, const NailDecorationList& decorations) {
    if (fingerIndex < 0 || fingerIndex >= kFingers) return;
    const auto f = static_cast<std::size_t>(fingerIndex);
    // Clearing comes before the template test, so old decorations go even when no new ones can be
    // made.
    ClearReplicas(decosHolders[f].get());
    ClearReplicas(closeUpDecosHolders[f].get());
    if (!decoReplicaTemplate) return;
    for (const NailDecorationData& record : decorations) {
        if (platform::GameObject* closeUp = closeUpDecosHolders[f].get()) PlaceDecoReplica(record, *closeUp);
        if (platform::GameObject* holder = decosHolders[f].get()) PlaceDecoReplica(record, *holder);
    }
}

// Hidden at once, so that the frame drawn before the destruction shows them no more.
void FinalSceneManager::ClearReplicas(platform::GameObject* holder) {
    if (!holder) return;
    // Counting upward works because destruction is only requested here: the children keep their
    // places during the loop.
    for (int i = 0; i < holder->childCount(); ++i) {
        platform::GameObject* replica = holder->GetChild(i);
        // A second clearing before the destruction happens meets the same children again and
        // passes over them.
        if (replica->destroyRequested()) continue;
        replica->SetActive(false);
        platform::GameObject::Destroy(replica);
    }
}

}  // namespace lacquerly
