/*
 * Finds the skin under a screen point, makes the tattoos and turns them into records. Start reads
 * the mask picture and builds the quad that raycasts hit, then recreates the saved tattoos. Tattoo
 * asks IsRaycastInsideMask during a drag and falls back on AproxPosition; both go through
 * RaycastLayers, which leaves its result in the shared `hit` for IsSkinAt to be asked about.
 * NoteTattoos gathers snapshots in noted_, and SaveTattooData hands the final list to the design,
 * merges the snapshots into the record and empties them.
 */
#include "hand_editor/TattooControll.h"

#include <algorithm>
#include <string>

#include "design/GlobalVariables.h"
#include "design/MakingOf.h"
#include "hand_editor/Tattoo.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "shell/SoundManager.h"

namespace lacquerly {
namespace {

constexpr int kPictureChild = 1;  // child 0 holds the selection controls

// One step of at most `maxStep` from `from` toward `to`, landing on `to` when closer.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 gap = to - from;
    const float length = glm::length(gap);
    // Returning `to` itself makes the exact comparison that ends the walk in AproxPosition come
    // true, and keeps a gap of zero from being divided by its length.
    if (length <= maxStep) return to;
    return from + gap / length * maxStep;
}

platform::Image* PictureImage(platform::GameObject& tattoo) {
    platform::GameObject* picture = tattoo.childCount() > kPictureChild ? tattoo.GetChild(kPictureChild) : nullptr;
    return picture ? picture->GetComponent<platform::Image>() : nullptr;
}

}  // namespace

// Only the scene-set members are copied; the rest take their initialisers. Copying the tattooData
// pointer would make both controllers refill one list. A new scene-set member has to be added here
// too.
TattooControll::TattooControll(const TattooControll& other)
    : Component(other),
      targetMask(other.targetMask),
      targetParent(other.targetParent),
      tattooLayerMask(other.tattooLayerMask),
      tattooTemplate(other.tattooTemplate) {}

void TattooControll::Start() {
    auto* image = targetMask ? targetMask->GetComponent<platform::Image>() : nullptr;
    if (!image || !image->sprite || !image->sprite->texture) {
        platform::Log::Warning("TattooControll: the hand mask has no picture; tattoos cannot find the skin");
    } else {
        maskTexture = image->sprite->texture;
    }
    if (targetMask) CreateCanvasQuad(*targetMask);
    InstantiateSavedTattooData();
}

// --- The canvas quad -----------------------------------------------------------------------------

void TattooControll::CreateCanvasQuad(platform::GameObject& target) {
    auto* collider = target.GetComponent<platform::MeshCollider>();
    auto* renderer = target.GetComponent<platform::MeshRenderer>();
    // The collider's mesh is preferred, then the renderer's, and it is rewritten in place, so
    // whatever shares that mesh gets the quad as well.
    platform::MeshPtr mesh = collider && collider->mesh() ? collider->mesh() : renderer ? renderer->mesh : nullptr;
    if (!mesh) mesh = std::make_shared<platform::Mesh>();
    mesh->Clear();

    // The product of the local scales up to the root. With a target scale of 2 under a parent of
    // 0.01 it is 0.02, and a world corner at 5.12 becomes 256. No scale on the way may be zero,
    // since the corners are divided by it.
    glm::vec3 scale = target.transform().localScale;
    for (const platform::GameObject* up = target.parent(); up; up = up->parent()) scale *= up->transform().localScale;

    // The corners are taken with the target at the world origin, so that only the scale is
    // left to undo: they become the rectangle's corners in its own frame.
    const glm::vec3 position = target.transform().position();
    target.transform().SetPosition(glm::vec3(0.0f));
    std::array<glm::vec3, 4> corners = target.transform().GetWorldCorners();
    for (glm::vec3& corner : corners) corner /= scale;
    target.transform().SetPosition(position);

    mesh->vertices.assign(corners.begin(), corners.end());
    // Texture coordinates pair with corners by index, so the corners must run bottom left, top
    // left, top right, bottom right. The two triangles share the diagonal from 0 to 2.
    mesh->uv = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateNormals();
    mesh->tangents.assign(4, glm::vec4(1.0f, 0.0f, 0.0f, -1.0f));

    if (!collider) collider = target.AddComponent<platform::MeshCollider>();
    collider->SetMesh(mesh);
}

// --- The skin ------------------------------------------------------------------------------------

bool TattooControll::RaycastLayers(glm::vec2 screenPoint) {
    const platform::Ray ray = platform::Camera::MainView().ScreenPointToRay(screenPoint);
    // Each call reuses `hit`, so callers read it only after a true result and before the next
    // raycast.
    return platform::Physics::Raycast(ray, hit, tattooLayerMask);
}

// The pixel is the coordinate times the mask's size, cut toward zero; a coordinate of
// exactly 1 would be one past the last pixel, so it reads the last one.
bool TattooControll::IsSkinAt(glm::vec2 textureCoord) const {
    if (!maskTexture) return false;
    // On a mask 512 wide, 0.5 reads column 256, and 1.0 gives 512, which is brought back to 511.
    const int column =
        std::min(static_cast<int>(textureCoord.x * static_cast<float>(maskTexture->width())), maskTexture->width() - 1);
    const int row = std::min(static_cast<int>(textureCoord.y * static_cast<float>(maskTexture->height())),
                             maskTexture->height() - 1);
    return maskTexture->GetPixelFloat(column, row).a > kSkinAlpha;
}

bool TattooControll::IsRaycastInsideMask(glm::vec3 screenPoint) {
    if (!RaycastLayers(glm::vec2(screenPoint))) return false;
    // Another object of the layers in front of the mask makes the answer false, and Reposition
    // then turns to the search.
    if (!targetMask || hit.gameObject() != targetMask.get()) return false;
    return IsSkinAt(hit.textureCoord);
}

// The walk goes over screen x, y and the depth together, one unit per step, so each step
// moves at most a pixel across the screen. The controller does not move during a drag, so
// its screen point is taken once.
void TattooControll::AproxPosition(platform::GameObject& tattoo) {
    const platform::CameraView view = platform::Camera::MainView();
    const glm::vec3 target = view.WorldToScreenPoint(transform().position());
    posToCheck = glm::vec3(platform::Input::pointerPosition(), 0.0f);
    bool onSkin = false;
    // Each pass steps before it tests: the touch itself has already failed the test in Reposition.
    // From (100, 100, 0) to (103, 104, 0) the walk takes five steps of (0.6, 0.8, 0).
    while (!onSkin) {
        posToCheck = MoveTowards(posToCheck, target, 1.0f);
        onSkin = RaycastLayers(glm::vec2(posToCheck)) && IsSkinAt(hit.textureCoord);
        // Checked after the raycast, so that the target point is tested too before the walk ends.
        if (posToCheck == target) break;
    }
    if (!onSkin) {
        platform::Log::Info("TattooControll: no skin between the touch and the controller; the tattoo stays");
        return;
    }
    platform::Transform& t = tattoo.transform();
    t.SetPosition(view.ScreenToWorldPoint(posToCheck));
    t.localPosition.z = 0.0f;
}

// --- Tattoos -------------------------------------------------------------------------------------

platform::GameObject* TattooControll::MakeTattoo() {
    if (!tattooTemplate || !targetParent) {
        platform::Log::Warning("TattooControll: no tattoo template or holder; no tattoo made");
        return nullptr;
    }
    clone = platform::GameObject::Instantiate(*tattooTemplate, targetParent.get());
    return clone.get();
}

void TattooControll::InstantiateTattoo(int buttonIndex) {
    const ContentDataAssetPtr& group = GlobalVariables::currentSelectionGroup;
    // Checked before anything is cloned, so a bad index leaves no tattoo without its picture in
    // the scene.
    if (!group || buttonIndex < 0 || buttonIndex >= static_cast<int>(group->content.size())) {
        platform::Log::Warning("TattooControll: InstantiateTattoo with item " + std::to_string(buttonIndex) +
                               ", which the open group does not have; skipped");
        return;
    }
    platform::GameObject* tattoo = MakeTattoo();
    if (!tattoo) return;
    platform::Transform& t = tattoo->transform();
    t.localPosition = glm::vec3(0.0f);
    t.localScale = glm::vec3(1.0f);
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (platform::Image* picture = PictureImage(*tattoo))
        picture->sprite = group->content[static_cast<std::size_t>(buttonIndex)];
    if (auto* behaviour = tattoo->GetComponent<Tattoo>()) {
        // The order matters: SelectTattoo needs tc to move the tattoo from targetParent to this
        // object.
        behaviour->InitializeTattoo();
        behaviour->SelectTattoo();
    }
    NoteTattoos();
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_Swish();
}

void TattooControll::InstantiateSavedTattooData() {
    const HandTattooListPtr saved = GlobalVariables::handTattooData;
    if (!saved) return;
    for (const HandTattooData& record : *saved) {
        platform::GameObject* tattoo = MakeTattoo();
        // A missing template or holder would fail for every further record as well, so the loop
        // ends here.
        if (!tattoo) return;
        tempTattoo = record;
        platform::Transform& t = tattoo->transform();
        // The saved position can be used as it is, because MakeTattoo puts the clone under
        // targetParent, the frame the records are local to.
        t.localPosition = tempTattoo.tattooPosition;
        t.localScale = glm::vec3(1.0f);
        t.SetSize(tempTattoo.tattooSizeDelta);
        if (platform::Image* picture = PictureImage(*tattoo)) picture->sprite = tempTattoo.tattooSprite;
        t.localRotation = tempTattoo.tattooRotation;
        if (auto* behaviour = tattoo->GetComponent<Tattoo>()) behaviour->InitializeTattoo();
    }
}

// The list object stays the same and only its contents are replaced. Filling it also puts the
// selection down, which RecordTattoos relies on.
void TattooControll::SaveTattooData() {
    *tattooData = LyingTattoos();
    GlobalVariables::handTattooData = tattooData;
    if (GlobalVariables::makingOf) RecordTattoos(*GlobalVariables::makingOf, *tattooData);
    // Once in the record, the notes are not put in again by the next way out.
    noted_.clear();
}

HandTattooList TattooControll::LyingTattoos() {
    // A tattoo still selected is not a child of targetParent and would be left out of the list.
    if (Tattoo::currentTattoo) Tattoo::currentTattoo->DeselectTattoo();
    HandTattooList lying;
    for (TattooAt& tattoo : TattoosShown(false)) lying.push_back(std::move(tattoo.second));
    return lying;
}

std::vector<TattooControll::TattooAt> TattooControll::TattoosShown(bool selectionToo) const {
    std::vector<TattooAt> shown;
    if (!targetParent) return shown;
    for (int i = 0; i < targetParent->childCount(); ++i) {
        const platform::GameObject* tattoo = targetParent->GetChild(i);
        if (tattoo->activeInHierarchy()) shown.emplace_back(tattoo, HandTattooData(*tattoo));
    }
    const Tattoo* selected = Tattoo::currentTattoo.get();
    if (!selectionToo || !selected || !selected->gameObject().activeInHierarchy()) return shown;
    // The selection lies under this object: its record is made local to targetParent, where
    // putting it down puts it.
    const platform::GameObject& object = selected->gameObject();
    HandTattooData record(object);
    // With targetParent at (10, 0, 0), unscaled and unturned, a tattoo at world (15, 2, 0) is
    // recorded at (5, 2, 0).
    record.tattooPosition = targetParent->transform().InverseTransformPoint(object.transform().position());
    shown.emplace_back(&object, record);
    return shown;
}

void TattooControll::NoteTattoos() {
    if (!GlobalVariables::makingOf) return;
    std::vector<TattooAt> shown = TattoosShown(true);
    // A press and release that changes nothing adds no second note. Order counts in the
    // comparison: after A, B, pressing A gives B, A, which is noted.
    if (!noted_.empty() && noted_.back().tattoos == shown) return;
    noted_.push_back({MakingOf::Now(), std::move(shown)});
}

void TattooControll::RecordTattoos(MakingOfRecord& record, const HandTattooList& saved) const {
    // A tattoo is the same object through the visit; the saved list holds those still lying.
    std::vector<const platform::GameObject*> kept;
    // Call this with the selection put down, as SaveTattooData does; a tattoo still selected would
    // be missing here and be dropped from every note.
    for (const TattooAt& tattoo : TattoosShown(false)) kept.push_back(tattoo.first);
    for (const Noted& note : noted_) {
        HandTattooList lying;
        // If A is kept and B was deleted, the notes "A" and "A, B" both go in as "A". A note left
        // with no tattoos is still passed on, as an empty list.
        for (const TattooAt& tattoo : note.tattoos)
            if (std::find(kept.begin(), kept.end(), tattoo.first) != kept.end()) lying.push_back(tattoo.second);
        MakingOf::AddTattoos(record, lying, note.madeAt);
    }
    MakingOf::AddTattoos(record, saved, 0);
}

}  // namespace lacquerly
