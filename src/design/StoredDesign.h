#pragma once
// A whole design as a value: what GlobalVariables holds of the player's hand (skin, nail
// shape, the five nails' canvases and decorations, rings, bracelet, tattoos), copied out of
// it so that it can be kept, written to files and put back later.
//
// Rules:
// - Capture copies canvases and decoration lists: later painting does not reach the copy,
//   and the copy can be handed to another thread. Fingers that share a canvas or a list
//   (copy mode) share the copy too, so Apply gives the same sharing back.
// - Apply puts fresh copies into GlobalVariables; the stored design stays as it was.
// - Pictures (decorations, rings, bracelet, tattoos) stay references to catalogue sprites.
#include <array>
#include <cstdint>

#include "design/GlobalVariables.h"
#include "design/HandTattooData.h"
#include "design/MakingOfRecord.h"
#include "design/NailDecorationData.h"
#include "design/NailFinish.h"
#include "platform/Texture2D.h"

namespace lacquerly {

struct StoredDesign {
    static constexpr int kFingers = GlobalVariables::kFingerCount;

    std::int32_t skin = 0;
    std::int32_t nailShape = 0;
    std::array<platform::TexturePtr, kFingers> nails;         // none: the bare nail
    std::array<NailDecorationListPtr, kFingers> decorations;  // none: no decorations
    std::array<NailFinish, kFingers> finishes;                // glitter, pattern per nail
    std::array<platform::SpritePtr, kFingers> rings;          // none: no ring
    platform::SpritePtr bracelet;                             // none: no bracelet
    HandTattooList tattoos;                                   // in drawing order
    // How it was made (its own copy; nail records are shared, they never change); none: the
    // design has no time-lapse.
    std::shared_ptr<const MakingOfRecord> record;

    // The design GlobalVariables holds now.
    static StoredDesign Capture();
    // The same parts without copies: canvases and lists are GlobalVariables' own objects,
    // to be looked at (or have a scene's unsaved edits put in) and then copied with Copy().
    static StoredDesign Shared();
    // A copy with canvases and decoration lists of its own (shared ones stay shared).
    StoredDesign Copy() const;
    // Makes it the design GlobalVariables holds.
    void Apply() const;
    // True when a nail has a canvas or a decoration, or a ring, the bracelet or a tattoo is
    // on: a hand and a nail shape alone are not work a player could lose.
    bool HasAnything() const;
    // The same test on the parts of a design wherever they are held (GlobalVariables).
    static bool HasAnything(const std::array<platform::TexturePtr, kFingers>& nails,
                            const std::array<NailDecorationListPtr, kFingers>& decorations,
                            const std::array<platform::SpritePtr, kFingers>& rings, const platform::SpritePtr& bracelet,
                            std::size_t tattooCount);
};

}  // namespace lacquerly
