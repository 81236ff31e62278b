/*
 * Keeps track of the one design being worked on: which stored design it came from, whether it
 * still equals what was kept, and whether a copy saved by an earlier run waits for an answer.
 * Equality is judged by a fingerprint and not by a changed flag, so an edit that is exactly undone
 * counts as kept again. SaveNow, Forget and Continue run CheckLaunch first, and while its offer is
 * open SaveNow and Forget leave the saved copy alone. Continue, Decline and EndedByPlayer close
 * the offer.
 */
#include "design/DesignInProgress.h"

#include <zlib.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "design/DesignStore.h"
#include "design/GlobalVariables.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

struct State {
    std::string openedFrom;
    // Without a value the design counts as not kept, whatever it holds.
    std::optional<std::size_t> keptFingerprint;  // the design as it was kept
    bool launchChecked = false;
    std::optional<StoredDesign> offered;  // the saved copy the main menu offers
    std::string offeredFrom;
};

State& InProgress() {
    static State state;
    return state;
}

// A canvas's checksum, worked out again only when its pixels have changed.
std::uint32_t CanvasChecksum(const platform::TexturePtr& canvas) {
    struct Known {
        std::weak_ptr<platform::Texture2D> texture;
        std::uint64_t version = 0;
        std::uint32_t checksum = 0;
    };
    static std::map<const platform::Texture2D*, Known> known;
    Known& k = known[canvas.get()];
    // An address can be used again by a new texture once the old one is gone, so the weak pointer
    // must still lead to this very canvas before the stored checksum counts.
    if (k.texture.lock() != canvas || k.version != canvas->version()) {
        const auto& bytes = canvas->RawData();
        k = {canvas, canvas->version(),
             static_cast<std::uint32_t>(::crc32(::crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())))};
    }
    // Entries of canvases gone are dropped now and then, so the map stays small.
    if (known.size() > 64) std::erase_if(known, [](const auto& entry) { return entry.second.texture.expired(); });
    // `k` is still valid after the sweep: the caller holds its canvas, so this entry has not
    // expired, and std::map leaves references to other entries alone.
    return k.checksum;
}

// Appends the raw bytes, so T must be trivially copyable and free of padding, whose bytes could
// differ between equal values.
template <class T>
void Append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void AppendPlaced(std::string& out, const platform::SpritePtr& sprite, glm::vec3 p, glm::quat r, glm::vec2 s) {
    Append(out, sprite.get());
    Append(out, p);
    Append(out, r);
    Append(out, s);
}

// What a design is, reduced to a number: equal designs give equal numbers within a run
// (pictures are told apart by their catalogue sprite, canvases by their pixels).
std::size_t Fingerprint(const StoredDesign& design) {
    std::string bytes;
    Append(bytes, design.skin);
    Append(bytes, design.nailShape);
    for (int f = 0; f < StoredDesign::kFingers; ++f) {
        const platform::TexturePtr& canvas = design.nails[f];
        Append(bytes, canvas ? CanvasChecksum(canvas) : 0u);
        // Width -1 marks a finger without a canvas and tells it from a canvas whose checksum
        // happens to be 0.
        Append(bytes, canvas ? canvas->width() : -1);
        if (const NailDecorationListPtr& list = design.decorations[f]) {
            // The count goes first so that the end of one finger's list cannot be taken for the
            // values after it. No list and an empty list both give 0 and count as equal.
            Append(bytes, list->size());
            for (const NailDecorationData& d : *list)
                AppendPlaced(bytes, d.decoSprite, d.decoPosition, d.decoRotation, d.decoSizeDelta);
        } else {
            Append(bytes, std::size_t{0});
        }
        Append(bytes, design.rings[f].get());
    }
    Append(bytes, design.bracelet.get());
    for (const HandTattooData& t : design.tattoos)
        AppendPlaced(bytes, t.tattooSprite, t.tattooPosition, t.tattooRotation, t.tattooSizeDelta);
    return std::hash<std::string_view>{}(bytes);
}

// The design in progress with what the running scene holds and the design does not yet.
StoredDesign Parts(const DesignInProgress::LiveEdits& liveEdits) {
    StoredDesign parts = StoredDesign::Shared();
    if (liveEdits) liveEdits(parts);
    return parts;
}

bool KeptAsItIs(const StoredDesign& parts) {
    return InProgress().keptFingerprint && *InProgress().keptFingerprint == Fingerprint(parts);
}

// The first question of a run: is there a design to offer? Asked before anything may
// overwrite or remove the saved copy.
void CheckLaunch() {
    State& s = InProgress();
    if (s.launchChecked) return;
    // Set before looking, so a run asks once even when it finds nothing to offer.
    s.launchChecked = true;
    const std::optional<DesignIndex> index = DesignStore::InProgressIndex();
    if (!index || index->kept) return;
    std::optional<StoredDesign> design = DesignStore::OpenInProgress();
    if (!design || !design->HasAnything()) return;
    s.offered = std::move(design);
    s.offeredFrom = index->openedFrom;
    platform::Log::Info("DesignInProgress: a design in progress was left unsaved");
}

}  // namespace

// --- The design --------------------------------------------------------------------------------

bool DesignInProgress::HasAnything() {
    const HandTattooListPtr& tattoos = GlobalVariables::handTattooData;
    return StoredDesign::HasAnything(GlobalVariables::nailTextures, GlobalVariables::nailDecoDataPerFinger,
                                     GlobalVariables::savedRings, GlobalVariables::currentBracelet,
                                     tattoos ? tattoos->size() : 0);
}

bool DesignInProgress::IsKept() { return KeptAsItIs(StoredDesign::Shared()); }

bool DesignInProgress::WorkAtRisk(const LiveEdits& liveEdits) {
    const StoredDesign parts = Parts(liveEdits);
    return parts.HasAnything() && !KeptAsItIs(parts);
}

const std::string& DesignInProgress::openedFrom() { return InProgress().openedFrom; }

void DesignInProgress::MarkKept(const std::string& id) {
    InProgress().openedFrom = id;
    // Taken from the shared design alone; edits that only a running scene holds are not in it and
    // can make WorkAtRisk true again.
    InProgress().keptFingerprint = Fingerprint(StoredDesign::Shared());
    // Comes after the fingerprint is set, so that the saved copy is marked as kept.
    SaveNow();
}

void DesignInProgress::Open(const std::string& id, const StoredDesign& design) {
    design.Apply();
    InProgress().openedFrom = id;
    // Taken after Apply and from the shared design, because that is what later comparisons look
    // at.
    InProgress().keptFingerprint = Fingerprint(StoredDesign::Shared());
}

void DesignInProgress::Forget() {
    InProgress().openedFrom.clear();
    InProgress().keptFingerprint.reset();
    // Must come before the clearing: on the first call of a run the saved copy may be the one to
    // offer.
    CheckLaunch();
    if (!InProgress().offered) DesignStore::ClearInProgress();
}

void DesignInProgress::AlbumDesignDeleted(const std::string& id) {
    // Another design's deletion changes nothing. If it is this one, the work stays and now counts
    // as not kept.
    if (InProgress().openedFrom != id) return;
    InProgress().openedFrom.clear();
    InProgress().keptFingerprint.reset();
}

// --- Autosave ----------------------------------------------------------------------------------

void DesignInProgress::SaveNow(const LiveEdits& liveEdits) {
    CheckLaunch();
    if (InProgress().offered) return;  // the copy waits for the player's answer
    const StoredDesign parts = Parts(liveEdits);
    // An empty design removes the copy, so the next run is not offered one with nothing in it.
    if (!parts.HasAnything()) {
        DesignStore::ClearInProgress();
        return;
    }
    DesignStore::SaveInProgress(parts.Copy(), InProgress().openedFrom, KeptAsItIs(parts));
}

void DesignInProgress::EndedByPlayer() {
    InProgress().offered.reset();
    DesignStore::ClearInProgress();
    DesignStore::Flush();
}

// --- Continue ----------------------------------------------------------------------------------

bool DesignInProgress::ContinueOffered() {
    CheckLaunch();
    return InProgress().offered.has_value();
}

bool DesignInProgress::Continue() {
    CheckLaunch();
    if (!InProgress().offered) {
        platform::Log::Warning("DesignInProgress: there is no design in progress to continue");
        return false;
    }
    InProgress().offered->Apply();
    // The stored design may have been deleted since the copy was saved; the work then goes on
    // without an origin.
    InProgress().openedFrom = DesignStore::Exists(InProgress().offeredFrom) ? InProgress().offeredFrom : "";
    // Only a copy not marked as kept is offered, so the continued work stays at risk until
    // MarkKept.
    InProgress().keptFingerprint.reset();
    InProgress().offered.reset();
    platform::Log::Info("DesignInProgress: continued the design in progress");
    return true;
}

void DesignInProgress::Decline() {
    // launchChecked stays set, so the offer does not return in this run.
    InProgress().offered.reset();
    DesignStore::ClearInProgress();
    platform::Log::Info("DesignInProgress: the design in progress was let go");
}

// Clears launchChecked too, so the next CheckLaunch looks at the saved copy again.
void DesignInProgress::ResetForNewRun() { InProgress() = {}; }

}  // namespace lacquerly
