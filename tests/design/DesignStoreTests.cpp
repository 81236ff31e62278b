// Kept designs on disk: a round trip that loses nothing, damaged files that cost only their
// own design, the album's order, limit and delete, and writes that are cut off.
#include <sys/resource.h>
#include <sys/stat.h>

#include <zlib.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <set>

#include "design/DesignFiles.h"
#include "design/DesignTestSupport.h"
#include "platform/BackgroundWork.h"
#include "platform/FileSystem.h"

namespace lacquerly::designtest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Everything here runs on the `now` clock of the base fixture. Time stands still unless a test
// moves it, so the expected times can be compared exactly.
class DesignStoreTest : public DesignTest {
protected:
    // Plain joining of strings, with no look at the disk, so it also gives the path of a folder
    // that is deleted or not yet made.
    std::string FolderOf(const std::string& id) const { return DesignStore::AlbumPath() + "/" + id; }

    static std::vector<std::string> Ids(const std::vector<AlbumEntry>& album) {
        std::vector<std::string> ids;
        for (const AlbumEntry& entry : album) ids.push_back(entry.id);
        return ids;
    }
    // Keeps `design` at the next tick of the clock.
    std::string KeepAt(std::int64_t when, const StoredDesign& design, const std::string& id = {}) {
        // The clock stays where this puts it. Two calls in a row with `now + 1` and `now + 2`
        // therefore keep at +1 and +3, because the second reads the clock the first has moved.
        now = when;
        std::string kept = DesignStore::Keep(design, nullptr, id);
        // Keep leaves the writing to the worker. Without this wait a test could look at, or
        // damage, files that are not there yet.
        DesignStore::Flush();
        return kept;
    }
};

// A failed ASSERT leaves this helper but not its caller, so the remaining nails are still compared
// after one bad canvas.
void ExpectSamePixels(const platform::TexturePtr& read, const platform::TexturePtr& written, const std::string& what) {
    ASSERT_TRUE(read) << what << ": no canvas read back";
    EXPECT_EQ(read->format(), written->format()) << what;
    ASSERT_EQ(read->width(), written->width()) << what;
    ASSERT_EQ(read->height(), written->height()) << what;
    // The raw bytes are compared, so the colour beneath fully clear pixels counts as well, which a
    // comparison of the visible picture would miss.
    EXPECT_TRUE(read->RawData() == written->RawData()) << what << ": pixels differ";
}

// The numbers are compared exactly, with no tolerance. The fixture uses values such as 80/3 that
// have no short decimal form, so a writer that rounds its floats fails here.
void ExpectSameDecorations(const NailDecorationList& read, const NailDecorationList& written, const std::string& what) {
    // Must stop on a mismatch: the loop runs over `read` and indexes `written` with the same
    // number.
    ASSERT_EQ(read.size(), written.size()) << what;
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].decoSprite, written[i].decoSprite) << what << " " << i;
        EXPECT_EQ(read[i].decoPosition, written[i].decoPosition) << what << " " << i;
        EXPECT_EQ(read[i].decoRotation, written[i].decoRotation) << what << " " << i;
        EXPECT_EQ(read[i].decoSizeDelta, written[i].decoSizeDelta) << what << " " << i;
    }
}

void ExpectSameDesign(const StoredDesign& read, const StoredDesign& written) {
    EXPECT_EQ(read.skin, written.skin);
    EXPECT_EQ(read.nailShape, written.nailShape);
    for (int f = 0; f < StoredDesign::kFingers; ++f) {
        const std::string nail = "nail " + std::to_string(f);
        if (written.nails[f]) ExpectSamePixels(read.nails[f], written.nails[f], nail);
        else EXPECT_FALSE(read.nails[f]) << nail << " should be bare";
        // Compares presence only, and has to stop on a difference because the next line
        // dereferences both. In FullyDressed nail 1 has an empty list and nail 4 has none, so both
        // cases come through here.
        ASSERT_EQ(static_cast<bool>(read.decorations[f]), static_cast<bool>(written.decorations[f]))
            << nail << ": a missing list and an empty one are told apart";
        if (written.decorations[f]) ExpectSameDecorations(*read.decorations[f], *written.decorations[f], nail);
        EXPECT_EQ(read.rings[f], written.rings[f]) << nail << "'s ring";
        EXPECT_EQ(read.finishes[f], written.finishes[f]) << nail << "'s glitter and pattern";
    }
    EXPECT_EQ(read.bracelet, written.bracelet);
    // Fatal for the same reason as in the decorations: the loop below indexes both lists by the
    // size of one.
    ASSERT_EQ(read.tattoos.size(), written.tattoos.size());
    for (std::size_t i = 0; i < read.tattoos.size(); ++i) {
        EXPECT_EQ(read.tattoos[i].tattooSprite, written.tattoos[i].tattooSprite) << "tattoo " << i;
        EXPECT_EQ(read.tattoos[i].tattooPosition, written.tattoos[i].tattooPosition) << "tattoo " << i;
        EXPECT_EQ(read.tattoos[i].tattooRotation, written.tattoos[i].tattooRotation) << "tattoo " << i;
        EXPECT_EQ(read.tattoos[i].tattooSizeDelta, written.tattoos[i].tattooSizeDelta) << "tattoo " << i;
    }
}

// --- Round trip --------------------------------------------------------------------------------

TEST_F(DesignStoreTest, AFullyDressedDesignComesBackIdenticalInANewRun) {
    const StoredDesign written = FullyDressed();
    const std::string id = KeepAt(now, written);
    ASSERT_FALSE(id.empty());

    // Drops what the store holds in memory, so that Open has to work from the files.
    NewRun();
    const std::optional<StoredDesign> read = DesignStore::Open(id);
    ASSERT_TRUE(read.has_value()) << "the kept design could not be read back";
    ExpectSameDesign(*read, written);
    // Compares pointers, not pixels. Two equal but separate canvases would pass ExpectSameDesign
    // and fail here, and painting one nail would then no longer change its copy.
    EXPECT_EQ(read->nails[3], read->nails[0]) << "copy mode's shared canvas stays shared";
    EXPECT_EQ(read->decorations[3], read->decorations[0]) << "copy mode's shared list stays shared";
    EXPECT_NE(read->nails[2], read->nails[0]);
    // The captured log was last cleared in SetUp, so this covers the keep as well as the reading.
    EXPECT_FALSE(platform::Log::ContainsSubstring("WARNING")) << "a clean round trip warns of nothing";
}

TEST_F(DesignStoreTest, OpeningAStoredDesignMakesItTheDesignInProgressWithItsOwnCopies) {
    const StoredDesign written = FullyDressed();
    // Apply puts the design into GlobalVariables and Capture collects it from there again, so the
    // comparison below checks both directions without touching the disk.
    written.Apply();
    const StoredDesign captured = StoredDesign::Capture();
    ExpectSameDesign(captured, written);
    EXPECT_NE(GlobalVariables::nailTextures[0], written.nails[0]) << "the design in progress paints on copies";
    // Copying must happen once per distinct canvas, not once per nail: nail 3 shared nail 0's
    // canvas before, and has to share the copy afterwards.
    EXPECT_EQ(GlobalVariables::nailTextures[3], GlobalVariables::nailTextures[0]);
    GlobalVariables::nailTextures[0]->SetPixel(0, 0, {1, 2, 3, 4});
    EXPECT_NE(written.nails[0]->GetPixel(0, 0), (platform::Color32{1, 2, 3, 4})) << "painting reached the stored design";
}

TEST_F(DesignStoreTest, TheIndexNamesTimesAndAThumbnailMadeFromThePicture) {
    auto picture = std::make_shared<platform::Texture2D>(1080, 1920, platform::TextureFormat::RGB24);
    for (int y = 0; y < 1920; ++y)
        for (int x = 0; x < 1080; ++x)
            picture->SetPixel(x, y, {static_cast<std::uint8_t>(y < 960 ? 200 : 20), 0, 0, 255});
    // A time that is no round number of seconds, so a store that cut the milliseconds off would
    // fail the comparisons with `now` below.
    now = 1'700'000'123'456;
    // There is no Flush here: the listing that follows has to show a design kept just before it.
    // The index file is read directly only after that listing.
    const std::string id = DesignStore::Keep(Small(1), picture);
    const std::vector<AlbumEntry> album = DesignStore::List(true);
    ASSERT_EQ(album.size(), 1u);
    EXPECT_EQ(album[0].id, id);
    EXPECT_EQ(album[0].index.created, now);
    EXPECT_EQ(album[0].index.changed, now);
    EXPECT_FALSE(album[0].index.name.empty());
    const platform::TexturePtr& thumbnail = album[0].index.thumbnail;
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->width(), DesignStore::kThumbnailWidth);
    EXPECT_EQ(thumbnail->height(), DesignStore::kThumbnailHeight);
    // Row 0 is the bottom in both: the picture's lower half is the bright one.
    EXPECT_EQ(thumbnail->GetPixel(5, 5).r, 200) << "the thumbnail is upside down or not the picture";
    // Five pixels in from the edge keeps both samples well away from the middle, where scaling
    // down may blend the bright half (200) with the dark one (20).
    EXPECT_EQ(thumbnail->GetPixel(5, DesignStore::kThumbnailHeight - 5).r, 20);

    // Parsed here rather than through the store, so the names and values in the file itself are
    // pinned down, not merely that the store can read back what it wrote.
    const json index = json::parse(std::ifstream(FolderOf(id) + "/index.json"));
    EXPECT_EQ(index["version"], DesignIndex::kVersion);
    EXPECT_EQ(index["created"], now);
}

TEST_F(DesignStoreTest, FilesArePrivate) {
    const std::string id = KeepAt(now, FullyDressed());
    // The mask leaves the nine read, write and execute bits. Folders must come out as 0700 and the
    // files below as 0600, with nothing for group or others.
    for (const std::string& folder : {DesignStore::AlbumPath(), FolderOf(id)})
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(FolderOf(id))) {
        ++files;
        EXPECT_EQ(entry.status().permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << entry.path();
    }
    // FullyDressed paints nails 0, 2, 3 and 4, but nail 3 uses the canvas of nail 0, which makes
    // three distinct canvases. A fourth file would mean the shared one was written twice.
    EXPECT_EQ(files, 2 + 3) << "the index, the records and one file per distinct canvas (no thumbnail asked for)";
}

// --- Damages -----------------------------------------------------------------------------------

std::vector<std::uint8_t> Bytes(const std::string& path) { return *platform::FileSystem::ReadFile(path); }
// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the next step reads it. Opening it this way also empties an existing file first.
void Put(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
// Binary mode keeps the bytes on disk equal to the string, which matters to RewriteRecords: it
// signs the string, not the file.
void PutText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
json ReadJson(const std::string& path) { return json::parse(std::ifstream(path)); }

// Names on disk carry more after the prefix, so the tests search instead of building the name. The
// order of a directory listing is not defined, so the prefix should fit a single file in the
// folder.
std::string FileNamed(const std::string& folder, const std::string& prefix) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(prefix)) return entry.path().string();
    // ASSERT cannot be used in a function that returns a value. The failure is recorded and the
    // caller goes on with a path that matches nothing.
    ADD_FAILURE() << "no " << prefix << "* in " << folder;
    return folder + "/" + prefix;
}

// Rewrites the records and signs them in the index again, as a writer of another game would.
void RewriteRecords(const std::string& folder, const std::function<void(json&)>& change) {
    const std::string path = FileNamed(folder, "design-");
    json records = ReadJson(path);
    change(records);
    // Dumped once and kept, so that the text written, its length and its checksum all belong to
    // the same bytes.
    const std::string text = records.dump();
    PutText(path, text);
    json index = ReadJson(folder + "/index.json");
    // Both entries must fit the new text. Otherwise the design would be turned down for its size
    // or checksum, and the change under test would never reach the code that reads the records.
    index["design"]["bytes"] = text.size();
    index["design"]["crc32"] =
        ::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    PutText(folder + "/index.json", index.dump());
}

// Glitter and pattern are a hint for requests: a design kept before they were, or with them
// damaged, opens with plain nails (and says so once), never skipped.
TEST_F(DesignStoreTest, ADesignWithoutOrWithDamagedFinishesOpensWithPlainNails) {
    // The list holds one finish per nail, so erasing entry 4 leaves four for five nails. The last
    // case keeps the right shape and spoils the type of a single flag.
    const std::vector<std::pair<const char*, std::function<void(json&)>>> cases{
        {"kept before finishes", [](json& r) { r.erase("finishes"); }},
        {"finishes not a list", [](json& r) { r["finishes"] = "glitter"; }},
        {"a finish too few", [](json& r) { r["finishes"].erase(4); }},
        {"a flag that is a number", [](json& r) { r["finishes"][2]["pattern"] = 1; }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        NewRun();
        const std::string id = KeepAt(now, FullyDressed());
        RewriteRecords(FolderOf(id), change);
        // Forgets the design as it was kept, so that Open meets the rewritten records.
        NewRun();
        platform::Log::ClearCapture();
        const std::optional<StoredDesign> read = DesignStore::Open(id);
        ASSERT_TRUE(read.has_value());
        // The damage is not confined to one nail: a single bad flag on nail 2 costs the finishes
        // of the other nails too.
        for (const NailFinish& finish : read->finishes) EXPECT_EQ(finish, NailFinish{});
        EXPECT_TRUE(read->nails[0]) << "the rest of the design is all there";
        // An absent list is normal for an older design and stays silent, while a damaged one must
        // be named in the log. `what` is made a string because comparing two C strings with !=
        // would compare their addresses.
        EXPECT_EQ(platform::Log::ContainsSubstring("\"finishes\""), std::string(what) != "kept before finishes");
    }
}

TEST_F(DesignStoreTest, ADamagedDesignIsSkippedAndTheOthersStillShow) {
    // One way to spoil a kept design. `apply` gets the design's folder after the write has
    // finished, and a null `logged` means that no log line is required.
    struct Damage {
        const char* what;
        std::function<void(const std::string& folder)> apply;
        const char* logged;  // part of the one log line that names the reason
    };
    const Damage damages[] = {
        // A folder without index is what a cut-off first write leaves: no design, tidied away.
        {"index missing", [](const std::string& f) { fs::remove(f + "/index.json"); }, nullptr},
        {"index truncated",
         [](const std::string& f) {
             auto b = Bytes(f + "/index.json");
             // Half of the text still opens an object but no longer closes it, so it fails in the
             // parser and not in a check of single fields.
             b.resize(b.size() / 2);
             Put(f + "/index.json", b);
         },
         "not a JSON object"},
        {"index empty", [](const std::string& f) { Put(f + "/index.json", {}); }, "not a JSON object"},
        {"index of another program", [](const std::string& f) { PutText(f + "/index.json", "[1, 2, 3]"); },
         "not a JSON object"},
        {"index is a picture",
         [](const std::string& f) {
             // The index already exists, and copy_file would throw without permission to overwrite
             // it.
             fs::copy_file(FileNamed(f, "canvas0"), f + "/index.json", fs::copy_options::overwrite_existing);
         },
         "not a JSON object"},
        {"index from a newer game",
         [](const std::string& f) {
             json i = ReadJson(f + "/index.json");
             // The rest of the index is left intact, so the version number alone has to stop the
             // reader.
             i["version"] = 99;
             PutText(f + "/index.json", i.dump());
         },
         "newer version"},
        {"index without a version",
         [](const std::string& f) {
             json i = ReadJson(f + "/index.json");
             i.erase("version");
             PutText(f + "/index.json", i.dump());
         },
         "no \"version\""},
        {"index without times",
         [](const std::string& f) {
             json i = ReadJson(f + "/index.json");
             i["changed"] = "yesterday";
             PutText(f + "/index.json", i.dump());
         },
         "not a number"},
        {"records missing", [](const std::string& f) { fs::remove(FileNamed(f, "design-")); }, "is missing"},
        {"records truncated",
         [](const std::string& f) {
             auto b = Bytes(FileNamed(f, "design-"));
             // The text loses its end, yet the log must speak of the byte count: the size is what
             // gives the damage away, before any talk of a checksum or bad JSON.
             b.resize(b.size() - 9);
             Put(FileNamed(f, "design-"), b);
         },
         "bytes, not"},
        {"records with a byte changed",
         [](const std::string& f) {
             auto b = Bytes(FileNamed(f, "design-"));
             // Flips one bit and leaves the length alone, so the size still fits and only the
             // checksum can tell.
             b[b.size() / 2] ^= 0x20;
             Put(FileNamed(f, "design-"), b);
         },
         "checksum"},
        {"canvas missing", [](const std::string& f) { fs::remove(FileNamed(f, "canvas1")); }, "is missing"},
        {"canvas truncated",
         [](const std::string& f) {
             auto b = Bytes(FileNamed(f, "canvas1"));
             b.resize(b.size() / 3);
             Put(FileNamed(f, "canvas1"), b);
         },
         "bytes, not"},
        {"canvas swapped for another picture",
         [](const std::string& f) {
             const auto other = Bytes(FileNamed(f, "canvas0"));
             auto mine = Bytes(FileNamed(f, "canvas1"));
             // Copies no more than both files have, so `mine` keeps its length. With 600 and 500
             // bytes, the first 500 of the other picture go in and the file is still 500 long: the
             // size fits and the checksum does not.
             std::copy(other.begin(), other.begin() + static_cast<long>(std::min(other.size(), mine.size())),
                       mine.begin());
             Put(FileNamed(f, "canvas1"), mine);
         },
         "checksum"},
        {"thumbnail not a picture",
         [](const std::string& f) {
             json i = ReadJson(f + "/index.json");
             // Gives the thumbnail the entry of the records file. Its size and checksum are
             // correct, so the reader gets as far as decoding and finds text instead of a picture.
             i["thumbnail"] = i["design"];
             PutText(f + "/index.json", i.dump());
         },
         "is not a picture"},
        {"records signed but not a design",
         [](const std::string& f) { RewriteRecords(f, [](json& r) { r["nails"].erase(2); }); },
         "\"nails\" is not the list"},
        {"records signed, a canvas outside the folder",
         [](const std::string& f) {
             // Size and checksum of the records are right again, so the file name itself is the
             // one thing wrong with this design.
             RewriteRecords(f, [](json& r) { r["nails"][0]["canvas"]["file"] = "../../settings.json"; });
         },
         "not one of ours"},
        {"records signed, a canvas that is a text",
         [](const std::string& f) { RewriteRecords(f, [](json& r) { r["nails"][0]["canvas"] = "canvas0.png"; }); },
         "neither a file nor none"},
        {"records signed, decorations sharing a later nail",
         [](const std::string& f) { RewriteRecords(f, [](json& r) { r["nails"][1]["sharesDecorationsWith"] = 3; }); },
         "later one"},
        {"records signed, a float that is a text",
         [](const std::string& f) { RewriteRecords(f, [](json& r) { r["tattoos"][0]["position"][1] = "up"; }); },
         "not a number"},
        // Numbers no conversion may meet unchecked: beyond a float, beyond any clock, beyond a double.
        {"records signed, a float beyond any float",
         [](const std::string& f) { RewriteRecords(f, [](json& r) { r["tattoos"][0]["position"][1] = 1e300; }); },
         "not a number a float holds"},
        {"records signed, a skin beyond any int",
         [](const std::string& f) { RewriteRecords(f, [](json& r) { r["skin"] = 1e300; }); }, "\"skin\" is not a number"},
        {"records signed, a shape that is not whole",
         [](const std::string& f) { RewriteRecords(f, [](json& r) { r["nailShape"] = 2.5; }); },
         "\"nailShape\" is not a number"},
        {"index with a time beyond any clock",
         [](const std::string& f) {
             json i = ReadJson(f + "/index.json");
             // A valid double, and so valid JSON, but far beyond the range of a 64-bit integer.
             // Converting it without a range check would be undefined behaviour in C++.
             i["changed"] = 1e300;
             PutText(f + "/index.json", i.dump());
         },
         "\"changed\" is not a number"},
        {"index with a number beyond a double",
         [](const std::string& f) {
             std::string text = ReadJson(f + "/index.json").dump();
             // Put in as text, since a double cannot hold 1e400 and the library could not write it
             // out. Inserting at size - 1 lands just before the closing brace: {"a":1} becomes
             // {"a":1, "extra": 1e400}.
             text.insert(text.size() - 1, R"(, "extra": 1e400)");
             PutText(f + "/index.json", text);
         },
         "not a JSON object"},
    };
    const StoredDesign healthy = Small(4);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Each damage starts from an empty album. Removing the folder before NewRun means the
        // store begins without memory of the last pair.
        fs::remove_all(DesignStore::AlbumPath());
        NewRun();
        const std::string good = KeepAt(now + 1, healthy);
        // Kept after the healthy one, so the damaged design would head the list; a listing that
        // gave up at the first bad design would show nothing.
        const std::string bad = KeepAt(now + 2, FullyDressed());
        ASSERT_FALSE(good.empty() || bad.empty());
        damage.apply(FolderOf(bad));

        // The store must find the damage on disk by itself, and the log is emptied next so that
        // the lines checked below come from this reading alone.
        NewRun();
        platform::Log::ClearCapture();
        const std::vector<AlbumEntry> album = DesignStore::List(true);
        EXPECT_EQ(Ids(album), std::vector<std::string>{good}) << "only the healthy design shows";
        EXPECT_FALSE(DesignStore::Open(bad).has_value()) << "a damaged design must not open";
        const auto opened = DesignStore::Open(good);
        ASSERT_TRUE(opened.has_value()) << "the healthy design must still open";
        EXPECT_EQ(opened->rings[0], healthy.rings[0]);
        if (damage.logged) {
            EXPECT_TRUE(platform::Log::ContainsSubstring("design \"" + bad + "\" skipped"))
                << "the skip names the design";
            EXPECT_TRUE(platform::Log::ContainsSubstring(damage.logged)) << "the reason is logged";
        }
        // A folder without an index may be cleared away, so the checks that files survive do not
        // apply to it.
        if (!damage.logged) continue;
        EXPECT_TRUE(fs::exists(FolderOf(bad))) << "a damaged design is never deleted by the game";
        // A design that cannot be read keeps its files when the store tidies up.
        NewRun();
        // The first listing after a new run is where leftovers are tidied, as the test of cut-off
        // writes shows, so this is the moment when unreadable files would be at risk.
        DesignStore::List(false);
        EXPECT_FALSE(fs::is_empty(FolderOf(bad)));
    }
}

TEST_F(DesignStoreTest, APictureTheCatalogueNoLongerHasDropsOnlyItsRecord) {
    const std::string id = KeepAt(now, FullyDressed());
    RewriteRecords(FolderOf(id), [](json& r) {
        // The signature is renewed, so the records count as intact and just the group is unknown.
        // One of three tattoos goes, leaving two, and of the rings on nails 1 and 4 only the
        // second stays.
        r["tattoos"][1]["group"] = "tattoos of last year";
        r["rings"][1]["group"] = "gone";
    });
    const auto read = DesignStore::Open(id);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->tattoos.size(), 2u) << "the other tattoos stay";
    EXPECT_FALSE(read->rings[1]);
    EXPECT_TRUE(read->rings[4]);
    EXPECT_TRUE(platform::Log::ContainsSubstring("no longer has"));
}

TEST_F(DesignStoreTest, AReorderedCatalogueStillFindsEachPictureByName) {
    const StoredDesign written = FullyDressed();
    const std::string id = KeepAt(now, written);
    // The bracelet was item 7. Its name is left as it was, so name and number now point to
    // different pictures.
    RewriteRecords(FolderOf(id), [](json& r) { r["bracelet"]["item"] = 0; });
    const auto read = DesignStore::Open(id);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->bracelet, written.bracelet) << "the name wins over an index that moved";
}

// --- Writes cut off ----------------------------------------------------------------------------

TEST_F(DesignStoreTest, AWriteThatRunsOutOfSpaceKeepsTheOldDesign) {
    const StoredDesign first = Small(3);
    const std::string id = KeepAt(now, first);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write returns an error instead, much as on a full disk.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    // Starts from the saved limits so that the hard limit stays the same. Only the soft one is
    // lowered, which lets the process raise it again afterwards.
    struct rlimit small = saved;
    // A canvas of 300 by 400 RGBA pixels is 480,000 bytes of noise that hardly compresses, far
    // over this limit.
    small.rlim_cur = 20000;  // the records and the index fit; a canvas does not
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // KeepAt flushes, so the worker's writing is over before the limit is lifted. The limit holds
    // for the whole process, the worker's thread included.
    KeepAt(now + 10, FullyDressed(), id);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    const auto read = DesignStore::Open(id);
    ASSERT_TRUE(read.has_value()) << "the old design was lost";
    EXPECT_EQ(read->rings[0], first.rings[0]);
    EXPECT_FALSE(read->nails[0]) << "half of the new design got in";
    const auto album = DesignStore::List(false);
    ASSERT_EQ(album.size(), 1u);
    // KeepAt moved the clock on by 10 although the write failed, so the first keep now lies at
    // `now - 10`.
    EXPECT_EQ(album[0].index.changed, now - 10) << "the index is still the old one";
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(FolderOf(id))) names.insert(entry.path().filename().string());
    // Small has no canvas and no thumbnail was given, so the old design consists of its index and
    // its records alone.
    EXPECT_EQ(names.size(), 2u) << "the cut-off write left files behind";
}

TEST_F(DesignStoreTest, WhatACutOffWriteOrRemovalLeftIsTidiedAtTheNextRun) {
    const std::string kept = KeepAt(now, FullyDressed());
    // A first write killed before its index: a folder of pieces.
    fs::create_directories(FolderOf("d1"));
    PutText(FolderOf("d1") + "/canvas0-1-1.png", "half");
    // A write killed after its index but before the tidy: the older generation's files, and
    // an atomic write's temporary file.
    PutText(FolderOf(kept) + "/canvas0-0-0.png", "old");
    PutText(FolderOf(kept) + "/index.json.tmp", "{");

    // The tidying belongs to a new run, and the listing below sets it off; the checks for files
    // must come after both.
    NewRun();
    const auto album = DesignStore::List(false);
    EXPECT_EQ(Ids(album), std::vector<std::string>{kept});
    EXPECT_FALSE(fs::exists(FolderOf("d1"))) << "a folder without index is no design";
    EXPECT_FALSE(fs::exists(FolderOf(kept) + "/canvas0-0-0.png"));
    EXPECT_FALSE(fs::exists(FolderOf(kept) + "/index.json.tmp"));
    // The stale canvas0 file shares its prefix with one the design still uses, so tidying has to
    // go by what the index and records name, not by the look of the name.
    ASSERT_TRUE(DesignStore::Open(kept).has_value());
}

// --- The album ---------------------------------------------------------------------------------

TEST_F(DesignStoreTest, TheAlbumShowsTheLastChangedFirstAndAnUpdateMovesItUp) {
    const std::string a = KeepAt(1000, Small(1));
    const std::string b = KeepAt(2000, Small(2));
    const std::string c = KeepAt(3000, Small(3));
    EXPECT_EQ(Ids(DesignStore::List(false)), (std::vector<std::string>{c, b, a}));

    // Passing an id updates that design in place and returns the same id. The change time rises
    // from 1000 to 4000, which takes it from last place to first.
    EXPECT_EQ(KeepAt(4000, Small(5), a), a) << "keeping the design it was opened from updates it";
    const auto album = DesignStore::List(false);
    EXPECT_EQ(Ids(album), (std::vector<std::string>{a, c, b}));
    EXPECT_EQ(album[0].index.created, 1000) << "an update keeps the creation time";
    EXPECT_EQ(album[0].index.changed, 4000);
    EXPECT_EQ(DesignStore::Open(a)->rings[0], Small(5).rings[0]);
}

TEST_F(DesignStoreTest, AFullAlbumKeepsNothingNewUntilThePlayerAgreesToReplaceTheOldest) {
    std::vector<std::string> ids;
    for (int i = 0; i < DesignStore::kMostDesigns; ++i) {
        // Gives each design a time of its own, so that which one is oldest, ids[0], is never a
        // tie.
        now += 1000;
        // Kept without a Flush, so the count has to be right even while earlier designs may still
        // be waiting to be written.
        ids.push_back(DesignStore::Keep(Small(i), nullptr));
        ASSERT_FALSE(ids.back().empty()) << "design " << i << " did not fit";
    }
    EXPECT_EQ(DesignStore::Count(), DesignStore::kMostDesigns);

    // An empty id is how Keep refuses. The caller has to look at it, since nothing is thrown.
    EXPECT_EQ(KeepAt(now + 1000, Small(7)), "") << "a 61st design must not be kept";
    EXPECT_EQ(DesignStore::Count(), DesignStore::kMostDesigns) << "nothing was dropped to make room";
    EXPECT_TRUE(DesignStore::Exists(ids.front()));

    EXPECT_FALSE(KeepAt(now + 2000, Small(8), ids[5]).empty()) << "updating a kept design needs no room";
    EXPECT_EQ(DesignStore::Count(), DesignStore::kMostDesigns);

    now += 3000;
    // The step a player has to agree to: it drops the design with the earliest change time and
    // keeps the new one, so the count stays at the limit.
    const std::string replacing = DesignStore::ReplaceOldest(Small(9), nullptr);
    ASSERT_FALSE(replacing.empty());
    const auto album = DesignStore::List(false);
    EXPECT_EQ(static_cast<int>(album.size()), DesignStore::kMostDesigns);
    EXPECT_FALSE(DesignStore::Exists(ids[0])) << "the oldest gives way";
    EXPECT_TRUE(DesignStore::Exists(ids[1])) << "only the oldest";
    EXPECT_TRUE(DesignStore::Exists(ids[5])) << "the updated one is not the oldest any more";
    EXPECT_EQ(album.front().id, replacing);
}

TEST_F(DesignStoreTest, DeleteRemovesOneDesignAndItsFolder) {
    const std::string a = KeepAt(1000, FullyDressed());
    const std::string b = KeepAt(2000, Small(2));
    // No Flush follows, so the listing has to leave the design out straight away.
    DesignStore::Delete(a);
    EXPECT_EQ(Ids(DesignStore::List(false)), std::vector<std::string>{b});
    EXPECT_FALSE(fs::exists(FolderOf(a)));
    EXPECT_FALSE(DesignStore::Open(a).has_value());
    DesignStore::Delete("../..");  // never a folder outside the album
    EXPECT_TRUE(fs::exists(temp.path()));
    EXPECT_TRUE(DesignStore::Exists(b));
}

TEST_F(DesignStoreTest, KeepsMadeInOneMillisecondGetIdsOfTheirOwn) {
    // The clock is not moved between the two keeps, so an id made from the time alone would come
    // out the same twice and the second design would overwrite the first.
    const std::string a = DesignStore::Keep(Small(1), nullptr);
    const std::string b = DesignStore::Keep(Small(2), nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(DesignStore::Count(), 2);
}

// A keep happens in the frame of the player's yes: it decides from what the store knows of
// the album and leaves the reading and writing to the worker, never waiting for work the
// worker has not finished (an autosave, an earlier keep). Full or not, and over the design it
// was opened from, it decides as a listing of the album would.
TEST_F(DesignStoreTest, AKeepDecidesWithoutWaitingForTheWorker) {
    const std::string earlier = KeepAt(1000, Small(1));
    ASSERT_EQ(DesignStore::Count(), 1);
    // The order matters for the count of 2 in both passes: the first adds a design to the one
    // already there, the second replaces that earlier one and adds nothing.
    for (const bool over : {false, true}) {
        SCOPED_TRACE(over ? "over the design it was opened from" : "a new design");
        std::promise<void> release;
        std::atomic<bool> workerDone{false};
        // Occupies the worker until the gate opens. share() gives a future that can be copied, and
        // so a lambda that can be copied too.
        platform::BackgroundWork::Post([gate = release.get_future().share(), &workerDone] {
            // The time limit turns a Keep that does wait into a failed check instead of a test
            // that hangs.
            gate.wait_for(std::chrono::seconds(5));  // the test lets it go long before this
            workerDone = true;
        });
        now += 1000;
        const std::string kept = DesignStore::Keep(Small(2), nullptr, over ? earlier : "");
        const int count = DesignStore::Count();
        // Read after both Keep and Count and before the gate opens. True here can only mean that
        // one of them held on until the five seconds ran out.
        const bool waited = workerDone;
        release.set_value();
        // The job refers to `workerDone`, a local of this pass, so it must have finished before
        // the pass ends. The gate is opened first so that this wait is short.
        DesignStore::Flush();
        EXPECT_FALSE(waited) << "the keep waited for the worker";
        EXPECT_EQ(kept == earlier, over);
        EXPECT_EQ(count, 2) << "the earlier design and the new one, kept over afterwards";
    }
    const auto album = DesignStore::List(false);
    ASSERT_EQ(album.size(), 2u);
    // The passes kept at 2000 and 3000. The second went over `earlier`, which puts it ahead of the
    // design added in the first.
    EXPECT_EQ(album[0].id, earlier) << "kept over last";
    EXPECT_EQ(album[0].index.created, 1000) << "kept over, it keeps its creation time";
}

}  // namespace
}  // namespace lacquerly::designtest
