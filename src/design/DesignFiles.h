#pragma once
// One stored design in one folder, and how it is written and read.
//
//   index.json         the commit point, written last and atomically:
//                      {"version": 1, "name": "...", "created": ms, "changed": ms,
//                       "generation": "g", "design": FILE, "thumbnail": FILE or null}
//                      (the design in progress adds "openedFrom" and "kept")
//   design-g.json      the records: {"version": 1, "skin", "nailShape",
//                       "nails": [5 x {"canvas": FILE or null, "format", "decorations": [...] or null}],
//                       "rings": [5 x PICTURE or null], "bracelet": PICTURE or null, "tattoos": [...]}
//   canvas<k>-g.png    one per distinct canvas (fingers that share one, share the file)
//   record-g.bin       how the design was made (MakingOfRecordFile), named by the design
//                      file's "record": FILE plus "pictures": [PICTURE or null, ...]; a
//                      design without one (older, or made without) has no time-lapse
//   thumbnail-g.png
// FILE is {"file": name, "bytes": size, "crc32": checksum}; PICTURE is a catalogue picture,
// {"group": name, "item": index, "name": sprite name}; a placed picture adds "position"
// [x, y, z], "rotation" [x, y, z, w] and "size" [w, h]. Times are milliseconds since 1970 (UTC).
//
// Rules:
// - Atomic: every write puts its files under a new generation's names and then replaces
//   index.json, which names them; only then are the older generation's files deleted. A
//   write cut off at any point leaves the old design whole (or, for a new one, a folder
//   without index, which is no design).
// - Defensive: a missing, truncated, foreign or newer-version file, a size or checksum that
//   does not match, a picture that does not decode: the design is not read, with one log
//   line naming the folder and the reason. Nothing throws out of here and nothing crashes.
//   A picture no longer in the catalogue drops only the record that shows it (logged).
//   A damaged making-of record costs only the time-lapse: the design opens without one.
// - Private: folders 0700, files 0600.
// - Threads: Prepare and ReadDesign look in the catalogue and run on the main thread;
//   Write, ReadIndex, Remove and Tidy touch nothing but files and may run on the worker.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "design/StoredDesign.h"
#include "platform/Texture2D.h"

namespace lacquerly {

struct DesignIndex {
    static constexpr int kVersion = 1;

    std::string name;
    std::int64_t created = 0;  // ms since 1970, UTC
    std::int64_t changed = 0;
    platform::TexturePtr thumbnail;  // none: the design has no thumbnail
    // The design in progress only: the album design it was opened from or kept as, and
    // whether the album holds it exactly as it is.
    std::string openedFrom;
    bool kept = false;
};

// A design ready to be written by any thread: no catalogue and no scene left in it.
struct PreparedDesign {
    DesignIndex index;
    nlohmann::json records;                      // the design file; canvases by number
    std::vector<platform::TexturePtr> canvases;  // copies, one per distinct canvas
    std::vector<std::uint8_t> record;            // the making-of record's file; empty: none
};

class DesignFiles {
public:
    static constexpr const char* kIndexFile = "index.json";

    // --- Writing
    static PreparedDesign Prepare(const DesignIndex& index, const StoredDesign& design);
    // Writes the design into `folder` (made when missing); false, logged, when it could not:
    // the folder then holds what it held before.
    static bool Write(const std::string& folder, const PreparedDesign& prepared);
    // Removes the design: its index first, so that a removal cut off leaves no design.
    static bool Remove(const std::string& folder);
    // Deletes the files of `folder` that its index does not name (older generations,
    // temporary files); leaves a folder whose index cannot be read alone.
    static void Tidy(const std::string& folder);

    // --- Reading
    static bool HasIndex(const std::string& folder);
    // The index, with its thumbnail when asked for; std::nullopt, logged, when damaged.
    static std::optional<DesignIndex> ReadIndex(const std::string& folder, bool withThumbnail);
    // The whole design; std::nullopt, logged, when any of its files is damaged. Without
    // decoding, the canvases are only checked (sizes and checksums) and left out: a quick
    // test that the design would open.
    static std::optional<StoredDesign> ReadDesign(const std::string& folder, bool decodeCanvases = true);
};

}  // namespace lacquerly
