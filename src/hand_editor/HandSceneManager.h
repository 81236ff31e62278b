#pragma once
// The hand scene's controller, on the scene object "HandSceneManager". When the scene
// starts it builds the hand as the design holds it (skin, nail shape, nail textures,
// decoration replicas, rings, bracelet); it rebuilds the nails after a shape change, plays
// the idle tap-here hint, and carries rings, the bracelet and copy mode. Every ring,
// bracelet and copy change goes into GlobalVariables at once: leaving the scene needs no
// save (tattoos are TattooControll's).
//
// Rules:
// - Replicas are plain pictures. A record's local values are applied unchanged in its
//   finger's decoration holder, whose own placement carries the nail editor's frame onto
//   the small nail.
// - Copy mode shares: after a copy two fingers hold the same texture and the same
//   decoration list. Nothing edits a saved texture or list in place (the nail editor saves
//   new ones, the resets empty lists), so editing one nail later leaves the other as it was.
// - Indexes from the pop-up and the scene's controls are trusted; one that would read past
//   a list or a holder is logged and the operation skipped.
// - The shell reaches this component through HandSceneHooks (nail-shape reset, the
//   bracelet's remove mark in the selection pop-up).
#include <array>
#include <vector>

#include "design/ContentDataAsset.h"
#include "design/GlobalVariables.h"
#include "design/NailDecorationData.h"
#include "design/StoredDesign.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RawImage.h"
#include "platform/Routine.h"
#include "shell/HandSceneHooks.h"

namespace lacquerly {

class HandSceneManager : public platform::Component, public HandSceneHooks {
public:
    static constexpr int kFingers = GlobalVariables::kFingerCount;
    static constexpr float kIdleSeconds = 5.0f;  // the hint plays after this long untouched
    static constexpr float kTimerStep = 0.5f;
    static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    // The copy source's arrow: the green of the game's own buttons (the "next" arrow), not a
    // pure screen green, so it sits with the rest of the art.
    static constexpr glm::vec4 kGreen{92.0f / 255.0f, 201.0f / 255.0f, 123.0f / 255.0f, 1.0f};

    // --- The hand and its nails (scene-set)
    std::vector<platform::SpritePtr> handSprites;  // one per skin
    platform::Ref<platform::Image> handImageHolder;
    platform::Ref<platform::Animator> tapHereAnimator;  // state "TapHere"
    platform::SpritePtr defaultNailSprite;
    std::array<platform::Ref<platform::RawImage>, kFingers> nailImageHolders;
    ContentDataAssetPtr nailShapeSprites;
    std::vector<platform::Ref<platform::Image>> nailShapeMaskHolders;
    platform::Ref<platform::GameObject> decoReplicaTemplate;  // a rectangle with an image on its root
    std::array<platform::Ref<platform::GameObject>, kFingers> decosHolders;

    // --- Rings, bracelet, copy mode (scene-set)
    platform::Ref<platform::Image> braceletImageHolder;                       // its object is off while none is worn
    std::array<platform::Ref<platform::Image>, kFingers> ringsImageHoolders;  // child 0: the worn ring's image
    platform::Ref<platform::Animator> ringsAnimator;                          // "RingsSelect", "RingsIdle"
    platform::Ref<platform::GameObject> selectionButtonsHolder;               // child i: the pop-up's item button i
    platform::SpritePtr xSprite;                                              // the worn bracelet's remove mark
    platform::Ref<platform::GameObject> copyNailsLayer;
    platform::Ref<platform::Image> copyButtonBg;
    platform::Ref<platform::GameObject> tapHereArrowsHolder;  // child i: the arrow over nail i

    // The bracelet item that carries xSprite in the pop-up; kept for the whole run.
    static inline int indexOfXSprite = 0;

    // The dispatch rows "rings", "bracelets" and "tattoos" of the selection pop-up.
    static void AddSelectionRows();

    void RegisterMethods() override;
    void Start() override;
    void Update() override;

    // --- Nails
    void SetNailShape();
    void SetNailTextures();
    void InstantiateAllDecos();
    void InstantiateDeco(int fingerIndex, int decoIndex);
    void ResetNailShapesAndTextures() override;
    // The nail-shape warning's answers: yes resets the nails in the new shape; no puts back
    // the shape the nails show, which MenuManager overwrote before asking.
    void AnswerNailShapeWarning(bool reset);
    // The idle hint: counts `timer` down in half seconds, then plays "TapHere" once.
    platform::Routine Timer();

    // --- Rings
    void SetSavedRings();
    void SelectRing(int buttonIndex);
    void SetSelectedRing(int fingerIndex);
    void ClearRing(int fingerIndex);
    void ExitRingSelection();
    // A tap on a worn ring: ClearRing while rings are being chosen, nothing otherwise (so a
    // stray tap never takes a ring off).
    void TapWornRing(int fingerIndex);

    // --- Bracelet
    void SetBracelet(int buttonIndex);
    bool BraceletWorn() const override;
    void ShowBraceletRemoveMark() override;

    // --- Copy mode
    void ToggleCopyNailsMode();
    void CopyNailButton(int buttonIndex);
    void CopyDecos(int currentNail, int copyNail);

    // --- Ways out of the scene. Each first saves the tattoos into the design (they live on
    //     the tattoo controller until then), so they survive the visit to a nail and the
    //     showcase.
    void OpenNail(int fingerIndex);  // the nail editor for that finger
    void BackToHandSelection();      // the main menu's hand choice, the design kept
    void GoToShowcase();             // "FinalScene"
    // The tattoos as they lie on the hand, put into a design's parts (the autosave's live
    // edits); the design itself gets them only by a way out.
    static void PutTattoosInto(StoredDesign& parts);

    // --- State, as the scene's UI and tests read it
    float idleTimer() const { return timer; }
    bool inCopyMode() const { return copyMode; }
    bool copySourceChosen() const { return nailSelected; }
    int copySourceIndex() const { return selectedNailIndex; }
    bool choosingRing() const { return ringSelection; }
    const platform::TexturePtr& defaultNailTexture() const { return defaultNailTex; }
    platform::GameObject* lastReplica() const { return clone.get(); }

private:
    static bool IsFinger(int index, const char* operation);
    platform::SpritePtr GroupItem(int buttonIndex, const char* operation) const;
    platform::Image* RingImage(int fingerIndex) const;
    platform::Image* ItemButtonImage(int buttonIndex) const;
    void GiveItemButtonItsPicture(int buttonIndex);
    void PaintArrow(int fingerIndex, glm::vec4 colour);
    void ShowNailTexture(int fingerIndex, const platform::TexturePtr& texture);
    void DestroyReplicas(int fingerIndex);
    void RestoreBracelet();
    static void SaveTattoos();

    platform::TexturePtr defaultNailTex;
    platform::Ref<platform::GameObject> clone;
    NailDecorationData currentDeco;
    float timer = kIdleSeconds;

    bool copyMode = false;
    bool nailSelected = false;
    int selectedNailIndex = 0;
    bool ringSelection = false;
    int shownNailShape = 0;  // the shape SetNailShape put on the nails last
};

}  // namespace lacquerly
