/*
 * Moves a whole design between GlobalVariables and a value that can be kept. Shared gathers the
 * parts as they are, Copy gives canvases and decoration lists objects of their own, and Capture is
 * the one followed by the other. Apply goes the opposite way and copies again, so a stored design
 * can be applied repeatedly. Both directions use CopyShared, which keeps fingers that share an
 * object sharing its copy.
 */
#include "design/StoredDesign.h"

#include <map>
#include <memory>

namespace lacquerly {
namespace {

// Copies each distinct object once, so that entries sharing one source share one copy.
template <class T, class CopyFn>
std::array<std::shared_ptr<T>, StoredDesign::kFingers> CopyShared(
    const std::array<std::shared_ptr<T>, StoredDesign::kFingers>& sources, CopyFn copy) {
    std::array<std::shared_ptr<T>, StoredDesign::kFingers> copies;
    // Maps a source's address to its copy, for this call alone. With fingers 0 and 1 on canvas A,
    // finger 2 on B and the rest empty, copy runs twice and fingers 0 and 1 get the same new
    // canvas.
    std::map<const T*, std::shared_ptr<T>> made;
    for (std::size_t f = 0; f < sources.size(); ++f) {
        const std::shared_ptr<T>& source = sources[f];
        if (!source) continue;
        auto [it, fresh] = made.try_emplace(source.get());
        if (fresh) it->second = copy(*source);
        copies[f] = it->second;
    }
    return copies;
}

platform::TexturePtr CopyTexture(const platform::Texture2D& texture) { return texture.Clone(); }
NailDecorationListPtr CopyList(const NailDecorationList& list) { return std::make_shared<NailDecorationList>(list); }

}  // namespace

StoredDesign StoredDesign::Capture() { return Shared().Copy(); }

StoredDesign StoredDesign::Shared() {
    StoredDesign design;
    design.skin = GlobalVariables::currentSkin;
    design.nailShape = GlobalVariables::currentNailShape;
    for (std::size_t f = 0; f < kFingers; ++f) {
        design.nails[f] = GlobalVariables::nailTextures[f];
        design.decorations[f] = GlobalVariables::nailDecoDataPerFinger[f];
    }
    design.finishes = GlobalVariables::nailFinishes;
    design.rings = GlobalVariables::savedRings;
    design.bracelet = GlobalVariables::currentBracelet;
    // Without tattoo data the list stays empty. Tattoos and the record are copied even here,
    // unlike the canvases and lists.
    if (GlobalVariables::handTattooData) design.tattoos = *GlobalVariables::handTattooData;
    if (GlobalVariables::makingOf) design.record = std::make_shared<MakingOfRecord>(*GlobalVariables::makingOf);
    return design;
}

StoredDesign StoredDesign::Copy() const {
    // Takes over everything, pointers included; the next two lines then replace what painting
    // could change. The record stays shared, as it is const.
    StoredDesign copy = *this;
    copy.nails = CopyShared(nails, CopyTexture);
    copy.decorations = CopyShared(decorations, CopyList);
    return copy;
}

void StoredDesign::Apply() const {
    GlobalVariables::currentSkin = skin;
    GlobalVariables::currentNailShape = nailShape;
    // The arrays stay the same objects: only their entries change.
    const auto textures = CopyShared(nails, CopyTexture);
    const auto lists = CopyShared(decorations, CopyList);
    for (std::size_t f = 0; f < kFingers; ++f) {
        GlobalVariables::nailTextures[f] = textures[f];
        GlobalVariables::nailDecoDataPerFinger[f] = lists[f];
        GlobalVariables::savedRings[f] = rings[f];
    }
    GlobalVariables::nailFinishes = finishes;
    GlobalVariables::currentBracelet = bracelet;
    // A new list is set even when there are no tattoos, so the pointer is not null after Apply.
    GlobalVariables::handTattooData = std::make_shared<HandTattooList>(tattoos);
    // Clearing matters: otherwise the record of the previous design would stay with this one.
    GlobalVariables::makingOf = record ? std::make_shared<MakingOfRecord>(*record) : nullptr;
}

bool StoredDesign::HasAnything() const { return HasAnything(nails, decorations, rings, bracelet, tattoos.size()); }

bool StoredDesign::HasAnything(const std::array<platform::TexturePtr, kFingers>& nails,
                               const std::array<NailDecorationListPtr, kFingers>& decorations,
                               const std::array<platform::SpritePtr, kFingers>& rings,
                               const platform::SpritePtr& bracelet, std::size_t tattooCount) {
    for (std::size_t f = 0; f < kFingers; ++f)
        if (nails[f] || (decorations[f] && !decorations[f]->empty()) || rings[f]) return true;
    return bracelet || tattooCount > 0;
}

}  // namespace lacquerly
