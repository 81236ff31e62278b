#pragma once
// Where designs are kept: the album "My designs" and the design in progress, each design in
// a folder of its own (the format is DesignFiles'), under the persistent data folder P:
//
//   P/Designs/<id>/              one folder per kept design, at most kMostDesigns
//   P/DesignInProgress/          the design in progress, saved so that a killed game can
//                                offer to continue it
//
// Rules:
// - Writes are slow (five canvases and a thumbnail to encode), so they run on the worker
//   thread (BackgroundWork), one after another in the order asked for. The calls here
//   return at once; every read first waits for the writes asked for before it, so it always
//   sees them.
// - The album never grows past kMostDesigns: Keep refuses a new design when it is full and
//   says so; only ReplaceOldest, which the player has agreed to, drops one.
// - A damaged design is left out of the album (logged), never deleted, and never keeps the
//   others from showing. Folders without an index (a write or a removal cut off) are no
//   designs and are removed when the store is first used in a run, with files that no
//   index names.
// - Main thread only, apart from the writes themselves.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "design/DesignFiles.h"
#include "design/StoredDesign.h"
#include "platform/Texture2D.h"

namespace lacquerly {

struct AlbumEntry {
    std::string id;  // the folder's name
    DesignIndex index;
};

class DesignStore {
public:
    static constexpr int kMostDesigns = 60;
    static constexpr const char* kAlbumFolder = "Designs";
    static constexpr const char* kInProgressFolder = "DesignInProgress";
    static constexpr int kThumbnailWidth = 240;
    static constexpr int kThumbnailHeight = 320;

    // --- The album
    // The kept designs, the last changed first; thumbnails read when asked for.
    static std::vector<AlbumEntry> List(bool withThumbnails);
    static int Count();
    static std::optional<StoredDesign> Open(const std::string& id);
    // Keeps `design` as album design `id` when that exists (its creation time stays), else
    // as a new one. `picture` (a screen capture, may be none) becomes its thumbnail. The id
    // it is kept as; "" when a new design does not fit (the album is full) or it cannot be.
    static std::string Keep(const StoredDesign& design, const platform::TexturePtr& picture, const std::string& id = {});
    // Drops the oldest kept design and keeps `design` as a new one (the player said yes).
    static std::string ReplaceOldest(const StoredDesign& design, const platform::TexturePtr& picture);
    static void Delete(const std::string& id);
    static bool Exists(const std::string& id);

    // --- The design in progress
    static void SaveInProgress(const StoredDesign& design, const std::string& openedFrom, bool kept);
    static std::optional<DesignIndex> InProgressIndex();
    static std::optional<StoredDesign> OpenInProgress();
    static void ClearInProgress();

    // --- Plumbing
    static std::string AlbumPath();
    static std::string InProgressPath();
    // A thumbnail of a screen capture: its middle, where the hand is, made small.
    static platform::TexturePtr MakeThumbnail(const platform::Texture2D& picture);
    // Milliseconds since 1970 (UTC); tests put their own clock here (empty: the system's).
    static inline std::function<std::int64_t()> clock;
    static std::int64_t Now();
    // Waits for every write asked for so far.
    static void Flush();
    // Forgets what this run has done (the tidy-up, the ids given): a new run of the store.
    static void ResetForTests();
};

}  // namespace lacquerly
