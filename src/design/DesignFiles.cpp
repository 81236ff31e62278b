/*
 * Turns a design into the files of one folder and back. Prepare replaces catalogue sprites with
 * JSON keys and canvases with numbers; Write then stores the pictures and the record, puts their
 * sizes and checksums into the design file, and names that file in the index. Reading follows the
 * same chain from the index downwards and checks a named file before its bytes are used. Helpers
 * report trouble by throwing Damaged; ReadIndex, ReadDesign, Write and Tidy catch it, so their
 * callers see an empty result, false or an untouched folder. Only the counter behind generation
 * names lives on between calls.
 */
#include "design/DesignFiles.h"

#include <zlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "design/ContentDataAsset.h"
#include "design/MakingOfRecordFile.h"
#include "platform/FileSystem.h"
#include "platform/JsonData.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kLargestCanvas = 4096;  // a side; anything larger is not ours

// Why a design cannot be read; caught at the top of each read and logged once.
struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Log lines show just the last part of the path: "a/b/c" appears as "c".
std::string FolderName(const std::string& folder) { return fs::path(folder).filename().string(); }

void LogSkipped(const std::string& folder, const std::string& why) {
    platform::Log::Warning("DesignFiles: design \"" + FolderName(folder) + "\" skipped: " + why);
}

// The call with Z_NULL gives zlib's starting value, so an empty file has checksum 0. Writing and
// reading must both use this function, since ReadNamedFile compares its result with the number
// WriteNamedFile stored.
std::uint32_t Checksum(const std::vector<std::uint8_t>& bytes) {
    return static_cast<std::uint32_t>(::crc32(::crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

// A new generation name for each write of this run; runs are told apart by the clock.
std::string NewGeneration() {
    // Atomic, so that two writes in the same millisecond get different names even from different
    // threads: the third write of a run, at millisecond 5000, is "5000-3". Write relies on this,
    // as a reused name would replace a file the current index still names.
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) + "-" +
           std::to_string(++counter);
}

// --- Reading JSON that may be anything -------------------------------------------------------

const json& Field(const json& object, const char* key) {
    // The test comes first because reading a missing key through a const json is undefined. A key
    // that is there with the value null passes, so callers that allow null look for it themselves.
    // The returned reference points into the object, which must outlive it.
    if (!object.is_object() || !object.contains(key)) throw Damaged(std::string("no \"") + key + "\"");
    return object[key];
}

// The T a caller picks has to hold what was written: Checksum gives 32 unsigned bits, so "crc32"
// is read as that type, and a signed one of the same width could not hold 3000000000.
template <class T>
T Number(const json& object, const char* key) {
    const json& value = Field(object, key);
    // Checked before the conversion: 1e300 in a damaged file must not overflow T.
    const std::optional<T> n = platform::JsonData::Whole<T>(value);
    if (!n) throw Damaged(std::string("\"") + key + "\" is not a number this game writes");
    return *n;
}

// The length must be exactly N, so a position with two entries is refused and not filled up with
// zeros. Entries are tested against the range of float first, because 1e300 is a valid double but
// converting it to float would be undefined.
template <std::size_t N>
std::array<float, N> Floats(const json& object, const char* key) {
    const json& value = Field(object, key);
    if (!value.is_array() || value.size() != N)
        throw Damaged(std::string("\"") + key + "\" is not a list of " + std::to_string(N));
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<float> n = platform::JsonData::InRange(value[i], std::numeric_limits<float>::lowest(),
                                                                   std::numeric_limits<float>::max());
        if (!n) throw Damaged(std::string("\"") + key + "\" holds something not a number a float holds");
        out[i] = *n;
    }
    return out;
}

// With `exactly` left at 0 a list of any length passes, the empty one included. ReadNails and
// DesignFrom pass the finger count, which keeps their indexing by finger inside the list.
const json& List(const json& object, const char* key, std::size_t exactly = 0) {
    const json& value = Field(object, key);
    if (!value.is_array() || (exactly && value.size() != exactly))
        throw Damaged(std::string("\"") + key + "\" is not the list it should be");
    return value;
}

// Serves the index and the design file alike. The version is judged before the caller looks at
// another key, because the keys of a newer version may mean something else: while kVersion is 1, a
// file with version 2 is turned away, and so is one with 0.
json ParseJson(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    const std::optional<json> parsed =
        platform::JsonData::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!parsed || !parsed->is_object()) throw Damaged(what + " is not a JSON object");
    json document = *parsed;
    const json& version = Field(document, "version");
    if (!version.is_number_integer()) throw Damaged(what + " has no version number");
    if (version.get<std::int64_t>() > DesignIndex::kVersion)
        throw Damaged(what + " was written by a newer version of the game (" + version.dump() + ")");
    if (version.get<std::int64_t>() < 1) throw Damaged(what + " has version " + version.dump());
    return document;
}

// --- Files the index and the records name ------------------------------------------------------

json WriteNamedFile(const std::string& folder, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // The returned object is the reference ReadNamedFile later checks the file against. Its size
    // and checksum come from the bytes in memory, not from reading the file again. A failed write
    // throws, so no reference to a file that was not stored gets into the JSON.
    if (!platform::FileSystem::WriteFileAtomic(folder + "/" + name, bytes, platform::FileAccess::Private))
        throw Damaged("cannot write " + name);
    return {{"file", name}, {"bytes", bytes.size()}, {"crc32", Checksum(bytes)}};
}

// A name written by this game: no folders, no way out of the design's folder.
bool PlainName(const std::string& name) {
    // Both kinds of slash are refused on any platform, so "../a.png" fails. A name such as "a..b"
    // passes, since only the exact names "." and ".." stand for folders.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

// The bytes of files named in JSON are read through here. The name is checked before it is joined
// to the folder. The size comes before the checksum: it catches a cut-off file without working
// through its bytes and gives a clearer reason in the log, while the checksum finds changed bytes
// of the same length.
std::vector<std::uint8_t> ReadNamedFile(const std::string& folder, const json& ref) {
    const json& file = Field(ref, "file");
    if (!file.is_string() || !PlainName(file.get<std::string>())) throw Damaged("a file name is not one of ours");
    const std::string name = file.get<std::string>();
    const auto bytes = platform::FileSystem::ReadFile(folder + "/" + name);
    if (!bytes) throw Damaged(name + " is missing");
    if (bytes->size() != Number<std::uint64_t>(ref, "bytes"))
        throw Damaged(name + " has " + std::to_string(bytes->size()) + " bytes, not " + Field(ref, "bytes").dump());
    if (Checksum(*bytes) != Number<std::uint32_t>(ref, "crc32")) throw Damaged(name + " does not match its checksum");
    return *bytes;
}

platform::TexturePtr ReadPicture(const std::string& folder, const json& ref) {
    const auto bytes = ReadNamedFile(folder, ref);
    platform::TexturePtr picture = platform::Texture2D::DecodePNG(bytes);
    // A matching checksum only shows that these are the bytes once written; they may still not
    // decode. InFormat uses the picture without a test for null, so none may get past this point.
    if (!picture) throw Damaged(Field(ref, "file").get<std::string>() + " is not a picture");
    // Each side is judged alone: 4096 passes, 4097 is refused.
    if (picture->width() > kLargestCanvas || picture->height() > kLargestCanvas)
        throw Damaged(Field(ref, "file").get<std::string>() + " is larger than any picture of ours");
    return picture;
}

// The names index.json and the design file it names refer to (index.json among them).
std::set<std::string> NamedFiles(const std::string& folder) {
    // The index goes in first, as RemoveUnnamed would otherwise delete it. The set must be
    // complete before anything is deleted, so an unreadable index or design file, or a canvas name
    // that is not a text, throws instead of giving a shorter list.
    std::set<std::string> names{DesignFiles::kIndexFile};
    const auto indexBytes = platform::FileSystem::ReadFile(folder + "/" + DesignFiles::kIndexFile);
    if (!indexBytes) throw Damaged("no index");
    const json index = ParseJson(*indexBytes, DesignFiles::kIndexFile);
    const json& designRef = Field(index, "design");
    names.insert(Field(designRef, "file").get<std::string>());
    if (index.contains("thumbnail") && index["thumbnail"].is_object())
        names.insert(Field(index["thumbnail"], "file").get<std::string>());
    // Canvases and the record are named in the design file and not in the index, so it has to be
    // read as well, with its size and checksum checked.
    const json records = ParseJson(ReadNamedFile(folder, designRef), "the design file");
    for (const json& nail : List(records, "nails"))
        if (nail.is_object() && nail.contains("canvas") && nail["canvas"].is_object())
            names.insert(Field(nail["canvas"], "file").get<std::string>());
    // Looked up leniently, because a design opens without its record. A reference with no usable
    // name adds nothing to the set.
    if (records.contains("record") && records["record"].is_object() && records["record"].contains("file") &&
        records["record"]["file"].is_string())
        names.insert(records["record"]["file"].get<std::string>());
    return names;
}

// --- Catalogue pictures ------------------------------------------------------------------------

json PictureKey(const platform::SpritePtr& sprite) {
    // No sprite and an unknown sprite both become null, but only the second is logged. The match
    // is by object and not by name; if several groups hold the sprite, the first one is written
    // down.
    if (!sprite) return nullptr;
    for (const ContentDataAssetPtr& group : ContentDataAsset::Catalogue())
        for (std::size_t i = 0; i < group->content.size(); ++i)
            if (group->content[i] == sprite) return {{"group", group->name}, {"item", i}, {"name", sprite->name}};
    platform::Log::Warning("DesignFiles: the picture \"" + sprite->name + "\" is in no catalogue group; it is not kept");
    return nullptr;
}

// The picture a key names: the item of that name in its group (the catalogue may have been
// reordered since), else the item at its index; none, logged, when the group lost it.
platform::SpritePtr PictureFrom(const json& key) {
    // PictureKey writes null where there is no picture, so null is not damage and is not logged
    // here.
    if (key.is_null()) return nullptr;
    const json& groupName = Field(key, "group");
    const json& spriteName = Field(key, "name");
    if (!groupName.is_string() || !spriteName.is_string()) throw Damaged("a picture is named by something not a text");
    const std::size_t item = Number<std::size_t>(key, "item");
    for (const ContentDataAssetPtr& group : ContentDataAsset::Catalogue()) {
        if (group->name != groupName.get<std::string>()) continue;
        // Names are tried before places: a sprite saved as item 2 that now stands at 5 is still
        // found.
        for (const platform::SpritePtr& sprite : group->content)
            if (sprite && sprite->name == spriteName.get<std::string>()) return sprite;
        // Reached when the name is gone from the group. A sprite saved as item 2 and renamed since
        // is found at its old place, provided the group has at least three items. An empty place
        // there is returned as no picture.
        if (item < group->content.size()) return group->content[item];
    }
    platform::Log::Warning("DesignFiles: the catalogue no longer has \"" + spriteName.get<std::string>() + "\" of \"" +
                           groupName.get<std::string>() + "\"; what showed it is left out");
    return nullptr;
}

json Placed(const platform::SpritePtr& sprite, glm::vec3 position, glm::quat rotation, glm::vec2 size) {
    json key = PictureKey(sprite);
    // Null is passed on so that PlacedJson can leave the entry out.
    if (key.is_null()) return nullptr;
    key["position"] = {position.x, position.y, position.z};
    // The file keeps x, y, z, w, while the constructor of glm::quat takes w first. PlacedList
    // therefore passes r[3] before r[0]; the two orders must be changed together or rotations come
    // back wrong.
    key["rotation"] = {rotation.x, rotation.y, rotation.z, rotation.w};
    key["size"] = {size.x, size.y};
    return key;
}

// Reads decorations and tattoos alike; `fill` builds the caller's own type from the parsed values.
// An entry whose picture is gone is skipped before its numbers are read, so only that entry is
// lost. Bad numbers beside a known picture throw and end the read of the whole design.
template <class Record, class Fill>
std::vector<Record> PlacedList(const json& list, Fill fill) {
    std::vector<Record> records;
    for (const json& entry : list) {
        platform::SpritePtr sprite = PictureFrom(entry);
        if (!sprite) continue;
        const auto p = Floats<3>(entry, "position");
        const auto r = Floats<4>(entry, "rotation");
        const auto s = Floats<2>(entry, "size");
        records.push_back(
            fill(sprite, glm::vec3(p[0], p[1], p[2]), glm::quat(r[3], r[0], r[1], r[2]), glm::vec2(s[0], s[1])));
    }
    return records;
}

NailDecorationList DecorationsFrom(const json& list) {
    return PlacedList<NailDecorationData>(list, [](platform::SpritePtr sprite, glm::vec3 p, glm::quat r, glm::vec2 s) {
        NailDecorationData d;
        d.decoSprite = std::move(sprite);
        d.decoPosition = p;
        d.decoRotation = r;
        d.decoSizeDelta = s;
        return d;
    });
}

HandTattooList TattoosFrom(const json& list) {
    return PlacedList<HandTattooData>(list, [](platform::SpritePtr sprite, glm::vec3 p, glm::quat r, glm::vec2 s) {
        HandTattooData t;
        t.tattooSprite = std::move(sprite);
        t.tattooPosition = p;
        t.tattooRotation = r;
        t.tattooSizeDelta = s;
        return t;
    });
}

// Placed pictures whose picture the catalogue does not know are not written.
template <class Records, class Write>
json PlacedJson(const Records& records, Write write) {
    // Started as an array on purpose, since a default json is null. A list whose entries were all
    // left out is then written as [], which ReadNails tells apart from null.
    json list = json::array();
    for (const auto& record : records)
        if (json entry = write(record); !entry.is_null()) list.push_back(std::move(entry));
    return list;
}

// --- The records -------------------------------------------------------------------------------

json NailsJson(const StoredDesign& design, std::vector<platform::TexturePtr>& canvases) {
    json nails = json::array();
    // Keyed by the texture's address, so fingers that share one canvas object also share its
    // number: canvases A, A, none, B give 0, 0, null, 1.
    std::map<const platform::Texture2D*, std::size_t> canvasNumber;
    for (std::size_t f = 0; f < StoredDesign::kFingers; ++f) {
        json nail = json::object();
        if (const platform::TexturePtr& canvas = design.nails[f]) {
            // A new canvas gets the list's size before it is added, which is the index push_back
            // then gives it; Write uses the number to find the file. The list holds the texture
            // itself, so its pixels must stay unchanged until Write has encoded them.
            auto [it, fresh] = canvasNumber.try_emplace(canvas.get(), canvases.size());
            if (fresh) canvases.push_back(canvas);
            nail["canvas"] = it->second;
            // Kept beside the canvas because InFormat treats a decoded picture as four bytes a
            // pixel and needs to be told when to go back to three.
            nail["format"] = canvas->format() == platform::TextureFormat::RGB24 ? "RGB24" : "RGBA32";
        } else {
            nail["canvas"] = nullptr;
        }
        // The first nail with the same list is the one named: when nails 0, 2 and 4 share, both 2
        // and 4 name 0. Without this they would come back with separate lists, and a change to one
        // would no longer show on the others.
        for (std::size_t earlier = 0; earlier < f; ++earlier)
            if (design.decorations[f] && design.decorations[earlier] == design.decorations[f]) {
                nail["sharesDecorationsWith"] = earlier;
                break;
            }
        // Also written for a nail that shares its list, though ReadNails then goes by the shared
        // number and passes over this.
        if (!design.decorations[f]) nail["decorations"] = nullptr;
        else
            nail["decorations"] = PlacedJson(*design.decorations[f], [](const NailDecorationData& d) {
                return Placed(d.decoSprite, d.decoPosition, d.decoRotation, d.decoSizeDelta);
            });
        nails.push_back(std::move(nail));
    }
    return nails;
}

// Gives a canvas the format it was saved from. RGBA32 is returned as decoded, without a copy. A
// format that was not a text arrives here as an empty one and is refused like any other unknown
// name.
platform::TexturePtr InFormat(platform::TexturePtr decoded, const std::string& format) {
    if (format == "RGBA32") return decoded;
    if (format != "RGB24") throw Damaged("a canvas has the unknown format \"" + format + "\"");
    auto rgb = std::make_shared<platform::Texture2D>(decoded->width(), decoded->height(), platform::TextureFormat::RGB24);
    const auto& from = decoded->RawData();
    auto& to = rgb->RawData();
    // Copies the first three of every four bytes and leaves alpha behind: pixel 2 moves from bytes
    // 8 to 10 to bytes 6 to 8. The width is widened before the multiplication so that the product
    // is not worked out in int.
    for (std::size_t p = 0, n = static_cast<std::size_t>(decoded->width()) * decoded->height(); p < n; ++p)
        for (std::size_t c = 0; c < 3; ++c) to[p * 3 + c] = from[p * 4 + c];
    return rgb;
}

// With `decode` false the canvases are only checked against their size and checksum.
void ReadNails(const std::string& folder, const json& records, StoredDesign& design, bool decode) {
    const json& nails = List(records, "nails", StoredDesign::kFingers);
    std::map<std::string, platform::TexturePtr> canvasByFile;
    for (std::size_t f = 0; f < StoredDesign::kFingers; ++f) {
        const json& nail = nails[f];
        const json& canvas = Field(nail, "canvas");
        if (canvas.is_object() && !decode) {
            // Called for its checks alone; the bytes are dropped and the nail's canvas stays
            // empty.
            ReadNamedFile(folder, canvas);
        } else if (canvas.is_object()) {
            const std::string file = Field(canvas, "file").is_string() ? canvas["file"].get<std::string>() : "";
            // The first finger that names a file makes an empty entry and fills it; later ones
            // with the same name get the same texture. This restores the sharing NailsJson wrote
            // down and decodes a shared file once.
            platform::TexturePtr& shared = canvasByFile[file];
            if (!shared) {
                const json& format = Field(nail, "format");
                shared = InFormat(ReadPicture(folder, canvas), format.is_string() ? format.get<std::string>() : "");
                shared->name = "PaintCanvas";
                shared->Apply();
            }
            design.nails[f] = shared;
        } else if (!canvas.is_null()) {
            throw Damaged("a nail's canvas is neither a file nor none");
        }
        if (nail.contains("sharesDecorationsWith")) {
            // Only a lower number will do, because that nail's list has already been set: nail 3
            // may name 0, 1 or 2, and nail 0 may name none. The test also keeps the index inside
            // the array.
            const std::size_t earlier = Number<std::size_t>(nail, "sharesDecorationsWith");
            if (earlier >= f) throw Damaged("a nail shares the decorations of a later one");
            design.decorations[f] = design.decorations[earlier];
            continue;
        }
        const json& decorations = Field(nail, "decorations");
        // [] and null stay different: the first gives a list with nothing in it, the second leaves
        // the pointer empty.
        if (decorations.is_array())
            design.decorations[f] = std::make_shared<NailDecorationList>(DecorationsFrom(decorations));
        else if (!decorations.is_null()) throw Damaged("a nail's decorations are not a list");
    }
}

// Which nails have glitter or a pattern: a hint for client requests, so a design written
// before it was kept, or with it damaged, still opens (plain nails, one warning).
json FinishesJson(const std::array<NailFinish, StoredDesign::kFingers>& finishes) {
    json out = json::array();
    for (const NailFinish& finish : finishes) out.push_back({{"glitter", finish.glitter}, {"pattern", finish.pattern}});
    return out;
}

std::array<NailFinish, StoredDesign::kFingers> FinishesFrom(const json& records) {
    std::array<NailFinish, StoredDesign::kFingers> finishes{};
    const auto found = records.find("finishes");
    // A design without the key is not damaged, so this way out gives plain nails without a
    // warning.
    if (found == records.end()) return finishes;
    // Sets `into` for a real boolean only; 1 or "true" makes the whole key count as damaged.
    const auto flag = [](const json& nail, const char* key, bool& into) {
        const auto it = nail.find(key);
        if (it == nail.end() || !it->is_boolean()) return false;
        into = it->get<bool>();
        return true;
    };
    bool whole = found->is_array() && found->size() == StoredDesign::kFingers;
    for (std::size_t f = 0; whole && f < StoredDesign::kFingers; ++f) {
        const json& nail = (*found)[f];
        whole = nail.is_object() && flag(nail, "glitter", finishes[f].glitter) &&
                flag(nail, "pattern", finishes[f].pattern);
    }
    if (whole) return finishes;
    platform::Log::Warning("DesignFiles: the key \"finishes\" of a design is damaged; its nails count as plain polish");
    // All or nothing: if nail 3 is damaged, the flags already read for nails 0 to 2 are dropped
    // too.
    return {};
}

// The making-of record; none when the design has none or it is damaged (logged: only the
// time-lapse is lost).
std::shared_ptr<const MakingOfRecord> RecordFrom(const std::string& folder, const json& records) {
    if (!records.contains("record") || records["record"].is_null()) return nullptr;
    try {
        const json& ref = records["record"];
        std::vector<platform::SpritePtr> pictures;
        for (const json& key : List(ref, "pictures")) {
            pictures.push_back(PictureFrom(key));
            // Decode gets the pictures as a list in their saved order, so a gap cannot just be
            // skipped: the ones after it would move up. A key that PictureKey wrote as null also
            // ends here.
            if (!pictures.back()) throw Damaged("a picture it was made with is no longer in the catalogue");
        }
        std::string why;
        std::optional<MakingOfRecord> record = MakingOfRecordFile::Decode(ReadNamedFile(folder, ref), pictures, why);
        if (!record) throw Damaged(why);
        return std::make_shared<const MakingOfRecord>(std::move(*record));
    } catch (const std::exception& e) {
        platform::Log::Warning("DesignFiles: the making-of record of design \"" + FolderName(folder) +
                               "\" is damaged (" + e.what() + "); the design opens without its time-lapse");
        return nullptr;
    }
}

// Skin, shape, nails, rings, bracelet and tattoos must be there and throw when they are not;
// finishes and the record fall back instead. With `decode` false the record is not looked at, so
// damage to it does not show in that mode.
StoredDesign DesignFrom(const std::string& folder, const json& records, bool decode) {
    StoredDesign design;
    design.skin = Number<std::int32_t>(records, "skin");
    design.nailShape = Number<std::int32_t>(records, "nailShape");
    ReadNails(folder, records, design, decode);
    const json& rings = List(records, "rings", StoredDesign::kFingers);
    for (std::size_t f = 0; f < StoredDesign::kFingers; ++f) design.rings[f] = PictureFrom(rings[f]);
    design.bracelet = PictureFrom(Field(records, "bracelet"));
    design.tattoos = TattoosFrom(List(records, "tattoos"));
    design.finishes = FinishesFrom(records);
    if (decode) design.record = RecordFrom(folder, records);
    return design;
}

// --- The index ---------------------------------------------------------------------------------

json IndexJson(const DesignIndex& index) {
    // Covers only the plain fields of DesignIndex; Write adds the generation, the thumbnail and
    // the design reference. openedFrom and kept are left out at their defaults, which is how
    // IndexFrom reads their absence.
    json out = {
        {"version", DesignIndex::kVersion}, {"name", index.name}, {"created", index.created}, {"changed", index.changed}};
    if (!index.openedFrom.empty()) out["openedFrom"] = index.openedFrom;
    if (index.kept) out["kept"] = true;
    return out;
}

DesignIndex IndexFrom(const std::string& folder, const json& document, bool withThumbnail) {
    DesignIndex index;
    const json& name = Field(document, "name");
    if (!name.is_string()) throw Damaged("the name is not a text");
    index.name = name.get<std::string>();
    index.created = Number<std::int64_t>(document, "created");
    index.changed = Number<std::int64_t>(document, "changed");
    // openedFrom and kept count as absent when they have the wrong type, whereas a wrong name or
    // time makes the index damaged.
    if (document.contains("openedFrom") && document["openedFrom"].is_string())
        index.openedFrom = document["openedFrom"].get<std::string>();
    index.kept = document.contains("kept") && document["kept"].is_boolean() && document["kept"].get<bool>();
    // The conditional yields a copy, which the const reference keeps alive to the end of the
    // function. A thumbnail that is not an object counts as none.
    const json& thumbnail = document.contains("thumbnail") ? document["thumbnail"] : json(nullptr);
    // Even when the picture is not wanted its file is read for size and checksum, so a missing
    // thumbnail fails the index either way.
    if (withThumbnail && thumbnail.is_object()) index.thumbnail = ReadPicture(folder, thumbnail);
    else if (thumbnail.is_object()) ReadNamedFile(folder, thumbnail);
    Field(Field(document, "design"), "file");  // a design is named, whatever the thumbnail
    return index;
}

json ReadIndexJson(const std::string& folder) {
    const auto bytes = platform::FileSystem::ReadFile(folder + "/" + DesignFiles::kIndexFile);
    if (!bytes) throw Damaged("index.json is missing");
    return ParseJson(*bytes, "index.json");
}

// Deletes subfolders as well as files. Call it only with a complete set: after the commit in
// Write, or with the result of NamedFiles. An entry that cannot be deleted stays, and the loop
// goes on, because increment sets `ec` afresh.
void RemoveUnnamed(const std::string& folder, const std::set<std::string>& keep) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (keep.count(name) == 0) fs::remove_all(it->path(), ec);
    }
}

}  // namespace

// --- Writing -----------------------------------------------------------------------------------

PreparedDesign DesignFiles::Prepare(const DesignIndex& index, const StoredDesign& design) {
    PreparedDesign prepared;
    prepared.index = index;
    json& records = prepared.records;
    records["version"] = DesignIndex::kVersion;
    records["skin"] = design.skin;
    records["nailShape"] = design.nailShape;
    // Also fills prepared.canvases. The numbers in "nails" are indexes into that list, so the two
    // must stay together.
    records["nails"] = NailsJson(design, prepared.canvases);
    records["rings"] = json::array();
    for (const platform::SpritePtr& ring : design.rings) records["rings"].push_back(PictureKey(ring));
    records["bracelet"] = PictureKey(design.bracelet);
    records["finishes"] = FinishesJson(design.finishes);
    records["tattoos"] = PlacedJson(design.tattoos, [](const HandTattooData& t) {
        return Placed(t.tattooSprite, t.tattooPosition, t.tattooRotation, t.tattooSizeDelta);
    });
    records["record"] = nullptr;
    if (design.record) {
        std::vector<platform::SpritePtr> pictures;
        prepared.record = MakingOfRecordFile::Encode(*design.record, pictures);
        json keys = json::array();
        // One key for each picture in the order Encode listed them, nulls included, because
        // RecordFrom hands Decode the list in that same order. The file reference is added by
        // Write.
        for (const platform::SpritePtr& picture : pictures) keys.push_back(PictureKey(picture));
        records["record"] = {{"pictures", keys}};
    }
    return prepared;
}

bool DesignFiles::Write(const std::string& folder, const PreparedDesign& prepared) {
    if (!platform::FileSystem::CreatePrivateDirectories(folder)) {
        platform::Log::Warning("DesignFiles: cannot make the folder of design \"" + FolderName(folder) + "\"");
        return false;
    }
    const std::string g = NewGeneration();
    // Used in two ways: after a failure these are the names to delete, after success the names to
    // keep. index.json is listed for the second use and passed over in the first.
    std::set<std::string> written{kIndexFile};
    try {
        // A copy, because the canvas numbers in it are replaced by file references while
        // `prepared` stays as it was.
        json records = prepared.records;
        std::vector<json> canvasFiles;
        // Files that are named come before the file that names them: the design file holds the
        // sizes and checksums of canvases and record, and the index holds those of the design
        // file.
        for (std::size_t k = 0; k < prepared.canvases.size(); ++k) {
            const std::vector<std::uint8_t> png = prepared.canvases[k]->EncodeToPNG();
            if (png.empty()) throw Damaged("a canvas could not be encoded");
            canvasFiles.push_back(WriteNamedFile(folder, "canvas" + std::to_string(k) + "-" + g + ".png", png));
            written.insert(canvasFiles.back()["file"].get<std::string>());
        }
        // Number k becomes the reference to canvas k, so two nails with number 0 name the same
        // file. A number beyond the list makes `at` throw, which ends as a failed write.
        for (json& nail : records["nails"])
            if (nail["canvas"].is_number()) nail["canvas"] = canvasFiles.at(nail["canvas"].get<std::size_t>());
        // Takes both the picture keys and the encoded bytes. If either is absent null is written,
        // which RecordFrom reads as a design without a record, with no warning.
        if (records["record"].is_object() && !prepared.record.empty()) {
            json file = WriteNamedFile(folder, "record-" + g + ".bin", prepared.record);
            written.insert("record-" + g + ".bin");
            file["pictures"] = records["record"]["pictures"];
            records["record"] = std::move(file);
        } else {
            records["record"] = nullptr;
        }

        json index = IndexJson(prepared.index);
        index["generation"] = g;
        index["thumbnail"] = nullptr;
        if (prepared.index.thumbnail) {
            const std::vector<std::uint8_t> png = prepared.index.thumbnail->EncodeToPNG();
            if (png.empty()) throw Damaged("the thumbnail could not be encoded");
            index["thumbnail"] = WriteNamedFile(folder, "thumbnail-" + g + ".png", png);
            written.insert("thumbnail-" + g + ".png");
        }
        // dump throws on text that is not valid UTF-8. The catch below turns that into a failed
        // write while the old index is still in place.
        const std::string recordsText = records.dump();
        index["design"] = WriteNamedFile(folder, "design-" + g + ".json",
                                         std::vector<std::uint8_t>(recordsText.begin(), recordsText.end()));
        written.insert("design-" + g + ".json");
        const std::string indexText = index.dump(1);
        // The commit: from here on the folder holds the new design.
        if (!platform::FileSystem::WriteFileAtomic(folder + "/" + kIndexFile, indexText, platform::FileAccess::Private))
            throw Damaged("cannot write index.json");
    } catch (const std::exception& e) {
        platform::Log::Warning("DesignFiles: design \"" + FolderName(folder) + "\" not written: " + e.what());
        // What this write left is named by no index.
        std::error_code ec;
        // Failures to delete are ignored here; what stays behind can be removed by a later Tidy or
        // a successful Write.
        for (const std::string& name : written)
            if (name != kIndexFile) fs::remove(folder + "/" + name, ec);
        return false;
    }
    // Has to follow the commit, since until then the old index needs its files. Its outcome does
    // not change the result, as the design is already stored.
    RemoveUnnamed(folder, written);
    return true;
}

bool DesignFiles::Remove(const std::string& folder) {
    std::error_code ec;
    // remove returns false without an error when there was no index, so `ec` is what tells that
    // case from a failure. After a failure the other files are left alone.
    const bool hadIndex = fs::remove(folder + "/" + kIndexFile, ec);
    if (ec) {
        platform::Log::Warning("DesignFiles: cannot remove design \"" + FolderName(folder) + "\": " + ec.message());
        return false;
    }
    // With the index gone the design is gone too, so files that stay behind are logged but do not
    // turn the result into false.
    fs::remove_all(folder, ec);
    if (ec)
        platform::Log::Warning("DesignFiles: design \"" + FolderName(folder) + "\" left files behind: " + ec.message());
    return hadIndex;
}

void DesignFiles::Tidy(const std::string& folder) {
    try {
        // The set is worked out in full before RemoveUnnamed starts, so an exception from
        // NamedFiles means nothing has been deleted.
        RemoveUnnamed(folder, NamedFiles(folder));
    } catch (const std::exception&) {
        // A design that cannot be read keeps all its files: a newer game may read them.
    }
}

// --- Reading -----------------------------------------------------------------------------------

bool DesignFiles::HasIndex(const std::string& folder) {
    // Tests only that the file is there, not that it can be read. An error while looking counts as
    // no index.
    std::error_code ec;
    return fs::exists(folder + "/" + kIndexFile, ec);
}

std::optional<DesignIndex> DesignFiles::ReadIndex(const std::string& folder, bool withThumbnail) {
    try {
        return IndexFrom(folder, ReadIndexJson(folder), withThumbnail);
    } catch (const std::exception& e) {
        LogSkipped(folder, e.what());
        return std::nullopt;
    }
}

std::optional<StoredDesign> DesignFiles::ReadDesign(const std::string& folder, bool decodeCanvases) {
    try {
        const json index = ReadIndexJson(folder);
        // The result is dropped. A full read decodes the thumbnail here, a quick one only checks
        // its file.
        IndexFrom(folder, index, decodeCanvases);  // a design whose index is damaged is damaged
        // Goes on from the index already parsed. If a Write replaces it meanwhile, the older
        // design file is either still there or missing; two generations are not mixed.
        const json records = ParseJson(ReadNamedFile(folder, Field(index, "design")), "the design file");
        return DesignFrom(folder, records, decodeCanvases);
    } catch (const std::exception& e) {
        LogSkipped(folder, e.what());
        return std::nullopt;
    }
}

}  // namespace lacquerly
