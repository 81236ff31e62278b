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
    std::optional<std::size_t> keptFingerprint;   // the design as it was kept
    bool launchChecked = false;
    std::optional<StoredDesign> offered;          // the saved copy the main menu offers
    std::string offeredFrom;
};

State& S() {
    static State state;
    return state;
}

// A canvas's checksum, worked out again only when its pixels have changed.
std::uint32_t CanvasChecksum(const engine::TexturePtr& canvas) {
    struct Known {
        std::weak_ptr<engine::Texture2D> texture;
        std::uint64_t version = 0;
        std::uint32_t checksum = 0;
    };
    static std::map<const engine::Texture2D*, Known> known;
    Known& k = known[canvas.get()];
    if (k.texture.lock() != canvas || k.version != canvas->version()) {
        const auto& bytes = canvas->RawData();
        k = {canvas, canvas->version(),
             static_cast<std::uint32_t>(::crc32(::crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())))};
    }
    // Entries of canvases gone are dropped now and then, so the map stays small.
    if (known.size() > 64) std::erase_if(known, [](const auto& entry) { return entry.second.texture.expired(); });
    return k.checksum;
}

template <class T>
void Append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void AppendPlaced(std::string& out, const engine::SpritePtr& sprite, glm::vec3 p, glm::quat r, glm::vec2 s) {
    Append(out, sprite.get());
    Append(out, p);
    Append(out, r);
    Append(out, s);
}

// What the design is, reduced to a number: equal designs give equal numbers within a run
// (pictures are told apart by their catalogue sprite, canvases by their pixels).
std::size_t Fingerprint() {
    std::string bytes;
    Append(bytes, GlobalVariables::currentSkin);
    Append(bytes, GlobalVariables::currentNailShape);
    for (int f = 0; f < GlobalVariables::kFingerCount; ++f) {
        const engine::TexturePtr& canvas = GlobalVariables::nailTextures[f];
        Append(bytes, canvas ? CanvasChecksum(canvas) : 0u);
        Append(bytes, canvas ? canvas->width() : -1);
        if (const NailDecorationListPtr& list = GlobalVariables::nailDecoDataPerFinger[f]) {
            Append(bytes, list->size());
            for (const NailDecorationData& d : *list) AppendPlaced(bytes, d.decoSprite, d.decoPosition, d.decoRotation, d.decoSizeDelta);
        } else {
            Append(bytes, std::size_t{0});
        }
        Append(bytes, GlobalVariables::savedRings[f].get());
    }
    Append(bytes, GlobalVariables::currentBracelet.get());
    if (const HandTattooListPtr& tattoos = GlobalVariables::handTattooData)
        for (const HandTattooData& t : *tattoos) AppendPlaced(bytes, t.tattooSprite, t.tattooPosition, t.tattooRotation, t.tattooSizeDelta);
    return std::hash<std::string_view>{}(bytes);
}

// The first question of a run: is there a design to offer? Asked before anything may
// overwrite or remove the saved copy.
void CheckLaunch() {
    State& s = S();
    if (s.launchChecked) return;
    s.launchChecked = true;
    const std::optional<DesignIndex> index = DesignStore::InProgressIndex();
    if (!index || index->kept) return;
    std::optional<StoredDesign> design = DesignStore::OpenInProgress();
    if (!design || !design->HasAnything()) return;
    s.offered = std::move(design);
    s.offeredFrom = index->openedFrom;
    engine::Log::Info("DesignInProgress: a design in progress was left unsaved");
}

}  // namespace

// --- The design --------------------------------------------------------------------------------

bool DesignInProgress::HasAnything() {
    const HandTattooListPtr& tattoos = GlobalVariables::handTattooData;
    return StoredDesign::HasAnything(GlobalVariables::nailTextures, GlobalVariables::nailDecoDataPerFinger,
                                     GlobalVariables::savedRings, GlobalVariables::currentBracelet,
                                     tattoos ? tattoos->size() : 0);
}

bool DesignInProgress::IsKept() { return S().keptFingerprint && *S().keptFingerprint == Fingerprint(); }

const std::string& DesignInProgress::openedFrom() { return S().openedFrom; }

void DesignInProgress::MarkKept(const std::string& id) {
    S().openedFrom = id;
    S().keptFingerprint = Fingerprint();
    SaveNow();
}

void DesignInProgress::Open(const std::string& id, const StoredDesign& design) {
    design.Apply();
    S().openedFrom = id;
    S().keptFingerprint = Fingerprint();
}

void DesignInProgress::Forget() {
    S().openedFrom.clear();
    S().keptFingerprint.reset();
    CheckLaunch();
    if (!S().offered) DesignStore::ClearInProgress();
}

void DesignInProgress::AlbumDesignDeleted(const std::string& id) {
    if (S().openedFrom != id) return;
    S().openedFrom.clear();
    S().keptFingerprint.reset();
}

// --- Autosave ----------------------------------------------------------------------------------

void DesignInProgress::SaveNow() {
    CheckLaunch();
    if (S().offered) return;   // the copy waits for the player's answer
    if (!HasAnything()) {
        DesignStore::ClearInProgress();
        return;
    }
    DesignStore::SaveInProgress(StoredDesign::Capture(), S().openedFrom, IsKept());
}

void DesignInProgress::EndedByPlayer() {
    S().offered.reset();
    DesignStore::ClearInProgress();
    DesignStore::Flush();
}

// --- Continue ----------------------------------------------------------------------------------

bool DesignInProgress::ContinueOffered() {
    CheckLaunch();
    return S().offered.has_value();
}

bool DesignInProgress::Continue() {
    CheckLaunch();
    if (!S().offered) {
        engine::Log::Warning("DesignInProgress: there is no design in progress to continue");
        return false;
    }
    S().offered->Apply();
    S().openedFrom = DesignStore::Exists(S().offeredFrom) ? S().offeredFrom : "";
    S().keptFingerprint.reset();
    S().offered.reset();
    engine::Log::Info("DesignInProgress: continued the design in progress");
    return true;
}

void DesignInProgress::Decline() {
    S().offered.reset();
    DesignStore::ClearInProgress();
    engine::Log::Info("DesignInProgress: the design in progress was let go");
}

void DesignInProgress::ResetForNewRun() { S() = {}; }

}  // namespace lacquerly
