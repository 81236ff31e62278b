#pragma once
// The showcase's controller, on the scene object "FinalSceneManager". When the scene starts
// it shows the finished hand exactly as the design holds it (skin, nail shape, nail
// textures, decoration and tattoo replicas, rings, bracelet) in front of a random
// background, with a close-up of the five painted nails; its buttons change the background
// and fire sparkles.
//
// Rules:
// - Read-only: the design is only read, except that the nail shape it shows is written
//   back (the same value).
// - Replicas are plain pictures built once at start. A record's local values are applied
//   unchanged under its holder, whose frame is the hand scene's (HandLayout), so every
//   decoration and tattoo lands where it lay there.
// - Unlike the hand scene: a ring image is the listed image itself, enabled or disabled;
//   the bracelet is hidden by disabling its image; tattoo replicas carry their picture on
//   their own root.
// - After FireSparkles exactly one sparkle object is active.
// - Skin and nail-shape indexes come from the menus and are trusted; one outside its list
//   is logged and that part is left as it is.
#include <array>
#include <cstdint>
#include <vector>

#include "design/ContentDataAsset.h"
#include "design/GlobalVariables.h"
#include "design/HandTattooData.h"
#include "design/NailDecorationData.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RawImage.h"
#include "platform/Texture2D.h"

namespace lacquerly {

class FinalSceneManager : public platform::Component {
public:
    static constexpr const char* kObjectName = "FinalSceneManager";
    static constexpr int kFingers = GlobalVariables::kFingerCount;

    // --- Scene-set
    std::vector<platform::SpritePtr> bgSprites;  // at least one
    platform::Ref<platform::Image> bgImageHolder;
    std::vector<platform::Ref<platform::GameObject>> sparkles;  // at least one
    std::vector<platform::SpritePtr> handSprites;               // one per skin
    platform::Ref<platform::Image> handImageHolder;
    platform::Ref<platform::GameObject> tattooReplicaTemplate;  // an image on a rectangle
    platform::Ref<platform::GameObject> tattoosHolder;
    platform::SpritePtr defaultNailSprite;
    std::vector<platform::Ref<platform::RawImage>> nailImageHolders;  // finger order, at most five
    ContentDataAssetPtr nailShapeSprites;
    std::vector<platform::Ref<platform::Image>> nailShapeMaskHolders;
    platform::Ref<platform::GameObject> decoReplicaTemplate;  // an image on a rectangle
    std::array<platform::Ref<platform::GameObject>, kFingers> decosHolders;
    platform::Ref<platform::Image> braceletImageHolder;
    std::array<platform::Ref<platform::Image>, kFingers> ringsImageHoolders;
    // The close-up of the painted nails above the hand: the same textures and decorations,
    // large. Their shape masks are among `nailShapeMaskHolders`; a holder left empty shows
    // nothing there.
    std::array<platform::Ref<platform::RawImage>, kFingers> closeUpNailImageHolders;
    std::array<platform::Ref<platform::GameObject>, kFingers> closeUpDecosHolders;  // the nail editor's frame

    // --- State
    std::int32_t currentBg = 0;
    platform::TexturePtr defaultNailTex;
    platform::Ref<platform::GameObject> clone;  // the replica built last
    NailDecorationData tempDeco;                // the record replicated last
    HandTattooData tempTattoo;

    void RegisterMethods() override;
    void Start() override;

    // --- Buttons
    void NextBg();
    void FireSparkles();
    void StopAllSparkles();

    // --- Ways out
    // The home button and the back key: the main menu, which starts a new design. When the
    // design has work on it that My designs does not hold, it asks first ("Go home?").
    void GoHome();
    // Back to the hand scene to go on with the same design.
    void KeepEditing();

    // --- Showing one part of a design (the design's own at start, the time-lapse's while it
    //     plays); each replaces what that part showed.
    // The nail's canvas on the hand and in the close-up; none: the bare nail.
    void ShowNail(int fingerIndex, const platform::TexturePtr& canvas);
    void ShowDecorations(int fingerIndex, const NailDecorationList& decorations);
    void ShowRing(int fingerIndex, const platform::SpritePtr& ring);
    void ShowBraceletPicture(const platform::SpritePtr& bracelet);
    void ShowTattoos(const HandTattooList& tattoos);

    // --- Building the hand
    void SetNailShape(int index);
    void InstantiateAllDecos();
    void InstantiateDeco(int fingerIndex, int decoIndex);
    void SetSavedRings();
    void InstantiateAllTattoos();

private:
    void ShowBackground();
    void ShowHand();
    void ShowNailTextures();
    void ShowBracelet();
    // A replica of `record` under `holder`, as InstantiateDeco builds one.
    void PlaceDecoReplica(const NailDecorationData& record, platform::GameObject& holder);
    // Hides and destroys the children of `holder`.
    static void ClearReplicas(platform::GameObject* holder);
    // A copy of `replicaTemplate` at this object's position, unturned, under `holder`.
    platform::GameObject* NewReplica(const platform::GameObject& replicaTemplate, platform::GameObject& holder);
};

}  // namespace lacquerly
