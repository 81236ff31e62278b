#pragma once
// The player's design and the few run-time values that outlive every scene. One copy per
// process, never stored: each launch starts with a bare design.
//
// Rules:
// - Fields are read and written directly by the scenes that own them; nothing here checks
//   finger, skin, shape or item indexes (their writers keep them in range).
// - The per-finger arrays always hold five entries and are never replaced; only their
//   entries change. Entries are shared references: after copy mode two fingers may refer
//   to the same texture or decoration list, and emptying a list in place empties it for
//   both.
// - Pictures (bracelet, rings, record pictures) are references to catalogue sprites, never
//   copies.
// - The component part sits on one scene object: it keeps that object across scene loads
//   and sets applicationID.
#include <array>
#include <cstdint>
#include <string>

#include "design/ContentDataAsset.h"
#include "design/HandTattooData.h"
#include "design/MakingOfRecord.h"
#include "design/NailDecorationData.h"
#include "design/NailFinish.h"
#include "platform/Component.h"
#include "platform/Texture2D.h"

namespace lacquerly {

class GlobalVariables : public platform::Component {
public:
    static constexpr int kFingerCount = 5;

    // --- Run-time values.
    static inline std::string sceneToLoad;  // the scene the running transition loads
    static inline std::int32_t currentFingerIndex = 0;
    static inline bool showHandSelection = false;  // the main menu opens hand selection
    static inline ContentDataAssetPtr currentSelectionGroup;
    static inline std::int32_t activeRequest = -1;  // the client request being designed for; -1: none

    // --- The design.
    static inline std::int32_t currentSkin = 0;
    static inline platform::SpritePtr currentBracelet;                       // none: no bracelet
    static inline platform::SpritePtr selectedRing;                          // picked, waiting to go on fingers
    static inline std::array<platform::SpritePtr, kFingerCount> savedRings;  // empty: no ring
    static inline HandTattooListPtr handTattooData = std::make_shared<HandTattooList>();
    static inline std::int32_t currentNailShape = 0;                            // index into the nail-shape group
    static inline std::array<platform::TexturePtr, kFingerCount> nailTextures;  // empty: bare nail
    static inline std::array<NailDecorationListPtr, kFingerCount> nailDecoDataPerFinger;  // empty: none
    static inline std::array<NailFinish, kFingerCount> nailFinishes;                      // follows nailTextures
    // How the design was made, for the time-lapse (MakingOf writes it); none: no time-lapse.
    static inline MakingOfRecordPtr makingOf = std::make_shared<MakingOfRecord>();

    static inline std::int32_t mainSceneLoadCount = 0;
    static inline std::string applicationID;  // the store identifier; nothing reads it

    // --- Advert placement numbers (there is no placement 6).
    static constexpr int ID_Banner = 1;
    static constexpr int ID_ForwardBackInterstitial = 2;
    static constexpr int ID_HomeButtonInterstitial = 3;
    static constexpr int ID_StartOverInterstitial = 4;
    static constexpr int ID_ChangeBackground = 5;
    static constexpr int ID_ExitInterstitial = 7;

    // The application's store identifier, fixed at build time.
    static const char* ApplicationIdentifier();

    // Puts every field back to its launch value (tests start each case from a bare design).
    // The arrays stay the same objects with their entries emptied; the tattoo list becomes
    // a new empty list, as at launch, so lists held elsewhere are left alone.
    static void ResetToLaunchState();

    void Awake() override;
};

}  // namespace lacquerly
