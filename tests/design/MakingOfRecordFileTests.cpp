// The making-of record in a stored design: its bytes come back as they went, a design
// without one (older) or with a damaged one opens without a time-lapse, never crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DesignTestSupport.h"
#include "design/DesignFiles.h"
#include "design/MakingOf.h"
#include "design/MakingOfRecordFile.h"

namespace lacquerly::designtest {
namespace {

namespace fs = std::filesystem;
using Kind = MakingStep::Kind;

class MakingOfRecordFileTest : public DesignTest {
protected:
    // A record with a step of every kind, a copy of one nail onto another and a picture in
    // every picture field.
    static MakingOfRecord EveryKind() {
        // This record is built once and then referred to from three places: nail 0, nail 2 and the
        // copy step of nail 3. The round trip test later checks that these references still meet
        // in one object.
        auto nail0 = std::make_shared<NailRecord>();
        MakingStep begins;
        begins.kind = Kind::VisitBegins;
        begins.number = 4;
        // Too large for 32 bits, so a field narrowed on its way to the bytes would come back as a
        // different time.
        begins.madeAt = 1'700'000'000'123;
        MakingStep stroke;
        stroke.kind = Kind::Stroke;
        stroke.number = 1;
        stroke.madeAt = begins.madeAt + 900;
        // The last value is 693, which needs ten bits, so storing it in one byte would lose its
        // upper part. The fractions are exact in binary, so comparing them with == is sound.
        stroke.paint = {1, 2, 30, 0, 17, 19, 2, {0.25f, 0.5f, 0.75f, 1.0f}, 0.5f, 0b1010110101};
        stroke.patternPicture = Item("glitterynailpolish", 2);
        // Three points with fractions and one negative coordinate: an encoding that took
        // coordinates as unsigned or whole numbers would fail the comparison.
        stroke.points = {{10.5f, 20.25f}, {11.0f, 22.0f}, {300.0f, -4.0f}};
        // Both entries are valid indices into the three points above, the first and the last of
        // them.
        stroke.freshStarts = {0, 2};
        MakingStep sticker;
        sticker.kind = Kind::Sticker;
        sticker.brushPicture = Item("stickers", 5);
        sticker.points = {{150.0f, 200.0f}};
        MakingStep added;
        added.kind = Kind::DecorationAdded;
        added.number = 3;
        added.decoration = Decoration(Item("decals", 3), 2);
        MakingStep kept;
        kept.kind = Kind::VisitKept;
        kept.decorations = {Decoration(Item("rhinestones", 1), 1), Decoration(Item("decals", 13), 3)};
        nail0->steps = {begins, stroke, sticker, added, kept};
        auto nail3 = std::make_shared<NailRecord>();
        MakingStep copy;
        copy.kind = Kind::CopiedFrom;
        copy.number = 0;
        // Holds the same object as nail 0, not a copy of it, so the decoder has to restore a
        // reference between records.
        copy.copied = nail0;
        MakingStep deleted;
        deleted.kind = Kind::DecorationDeleted;
        deleted.number = 1;
        MakingStep over;
        over.kind = Kind::StartOver;
        nail3->steps = {copy, deleted, over};
        MakingOfRecord record;
        // Nail 1 is left null on purpose of coverage: absent nails have to come back absent, not
        // as empty records.
        record.nails[0] = nail0;
        record.nails[2] = nail0;  // shared, as after a copy that took the whole record
        record.nails[3] = nail3;
        MakingStep ring;
        ring.kind = Kind::Ring;
        ring.number = 4;
        ring.picture = Item("rings", 9);
        MakingStep bracelet;
        // No picture is set, so a step with a null picture goes through the bytes too.
        bracelet.kind = Kind::Bracelet;
        MakingStep tattoos;
        tattoos.kind = Kind::Tattoos;
        tattoos.tattoos = {Tattoo(Item("tattoos", 0), 1), Tattoo(Item("tattoos", 14), 2)};
        // The hand's steps are compared by index later, so their order is part of what must
        // survive.
        record.hand = {ring, bracelet, tattoos};
        return record;
    }

    // Compares two steps field by field, with `what` naming the step in a failure. The fatal size
    // checks leave only this function, not the calling test, so the comparison goes on with the
    // next step. Sharing is not looked at here: two equal but separate copied records would pass,
    // which is why the round trip test compares pointers itself.
    static void ExpectSameStep(const MakingStep& a, const MakingStep& b, const std::string& what) {
        EXPECT_EQ(a.kind, b.kind) << what;
        EXPECT_EQ(a.madeAt, b.madeAt) << what;
        EXPECT_EQ(a.number, b.number) << what;
        EXPECT_EQ(a.paint, b.paint) << what;
        EXPECT_EQ(a.brushPicture, b.brushPicture) << what;
        EXPECT_EQ(a.patternPicture, b.patternPicture) << what;
        EXPECT_EQ(a.points, b.points) << what;
        EXPECT_EQ(a.freshStarts, b.freshStarts) << what;
        EXPECT_EQ(a.decoration.decoSprite, b.decoration.decoSprite) << what;
        EXPECT_EQ(a.decoration.decoPosition, b.decoration.decoPosition) << what;
        EXPECT_EQ(a.decoration.decoRotation, b.decoration.decoRotation) << what;
        EXPECT_EQ(a.decoration.decoSizeDelta, b.decoration.decoSizeDelta) << what;
        // Fatal, since the loop below indexes both lists by the length of the first.
        ASSERT_EQ(a.decorations.size(), b.decorations.size()) << what;
        for (std::size_t i = 0; i < a.decorations.size(); ++i) {
            EXPECT_EQ(a.decorations[i].decoSprite, b.decorations[i].decoSprite) << what;
            EXPECT_EQ(a.decorations[i].decoPosition, b.decorations[i].decoPosition) << what;
        }
        EXPECT_EQ(a.picture, b.picture) << what;
        ASSERT_EQ(a.tattoos.size(), b.tattoos.size()) << what;
        for (std::size_t i = 0; i < a.tattoos.size(); ++i) {
            EXPECT_EQ(a.tattoos[i].tattooSprite, b.tattoos[i].tattooSprite) << what;
            EXPECT_EQ(a.tattoos[i].tattooRotation, b.tattoos[i].tattooRotation) << what;
        }
        // Reports a copied record present on one side only. The check is not fatal, so the next
        // line guards against null before either side is followed.
        EXPECT_EQ(a.copied == nullptr, b.copied == nullptr) << what;
        if (a.copied && b.copied) {
            ASSERT_EQ(a.copied->steps.size(), b.copied->steps.size()) << what;
            // Calls itself for the steps of the copied record. It ends because the chain of copies
            // does: in EveryKind, nail 3 copies nail 0, and nail 0 has no copy step.
            for (std::size_t i = 0; i < a.copied->steps.size(); ++i)
                ExpectSameStep(a.copied->steps[i], b.copied->steps[i], what + ", copied step " + std::to_string(i));
        }
    }
    static void ExpectSameRecord(const MakingOfRecord& read, const MakingOfRecord& written) {
        for (std::size_t f = 0; f < MakingOfRecord::kFingers; ++f) {
            // Compares presence before contents. Once this has passed, both sides are null or both
            // are set, so testing the read side alone is enough for the skip below.
            ASSERT_EQ(read.nails[f] == nullptr, written.nails[f] == nullptr) << "nail " << f;
            if (!read.nails[f]) continue;
            ASSERT_EQ(read.nails[f]->steps.size(), written.nails[f]->steps.size()) << "nail " << f;
            for (std::size_t i = 0; i < read.nails[f]->steps.size(); ++i)
                ExpectSameStep(read.nails[f]->steps[i], written.nails[f]->steps[i],
                               "nail " + std::to_string(f) + " step " + std::to_string(i));
        }
        ASSERT_EQ(read.hand.size(), written.hand.size());
        for (std::size_t i = 0; i < read.hand.size(); ++i)
            ExpectSameStep(read.hand[i], written.hand[i], "hand step " + std::to_string(i));
    }

    // Keeps `design` in the album and gives its folder.
    std::string Kept(const StoredDesign& design) {
        // Keep gives the id that names the design's folder, and Flush comes before the path is
        // returned because callers go straight to the files in it.
        const std::string id = DesignStore::Keep(design, nullptr);
        DesignStore::Flush();
        // Not an ASSERT: the fatal macros return without a value and so don't compile in a
        // function that returns a string. A failed Keep is reported here and the test carries on
        // with the bare album path.
        EXPECT_FALSE(id.empty());
        return DesignStore::AlbumPath() + "/" + id;
    }
    // Finds the file by the prefix "record-", so tests need not know the rest of its name. Gives
    // an empty string when the folder has no such file, and the tests use that as the sign that no
    // record was stored.
    static std::string RecordFileIn(const std::string& folder) {
        // rfind with position 0 can match only at the start of the name, which makes it a prefix
        // test.
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind("record-", 0) == 0) return entry.path().string();
        return {};
    }
};

TEST_F(MakingOfRecordFileTest, EveryKindOfStepComesBackAsItWent) {
    const MakingOfRecord written = EveryKind();
    std::vector<platform::SpritePtr> pictures;
    // Encode fills `pictures` as it writes the bytes. The two belong together: Decode needs the
    // same table to give the steps their pictures back.
    const std::vector<std::uint8_t> bytes = MakingOfRecordFile::Encode(written, pictures);
    // The stroke, the sticker and the added decoration bring one picture each, the kept visit two,
    // the ring one and the tattoos two: 1 + 1 + 1 + 2 + 1 + 2 = 8. Nail 0 is reached three times
    // but adds its pictures only once.
    EXPECT_EQ(pictures.size(), 8u) << "each picture once in the table";
    std::string why;
    const std::optional<MakingOfRecord> read = MakingOfRecordFile::Decode(bytes, pictures, why);
    // Fatal because the record is dereferenced below; the message carries the decoder's own
    // reason.
    ASSERT_TRUE(read.has_value()) << why;
    ExpectSameRecord(*read, written);
    // These compare pointers, not contents. A decoder that built nail 0 afresh for each reference
    // would pass ExpectSameRecord and fail here.
    EXPECT_EQ(read->nails[2], read->nails[0]) << "a shared nail record stays shared";
    EXPECT_EQ(read->nails[3]->steps[0].copied, read->nails[0]) << "a copy names the record it copied";
}

TEST_F(MakingOfRecordFileTest, DamagedBytesGiveNoRecordAndTheReason) {
    std::vector<platform::SpritePtr> pictures;
    const std::vector<std::uint8_t> good = MakingOfRecordFile::Encode(EveryKind(), pictures);
    // Each case spoils the bytes or the picture table, not both, so a failure tells which of the
    // two inputs was accepted. The flipped byte is sure to change, since XOR with a value other
    // than zero can't give the same byte back.
    const struct {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&, std::vector<platform::SpritePtr>&)> damage;
    } cases[] = {
        {"empty", [](auto& b, auto&) { b.clear(); }},
        {"cut in half", [](auto& b, auto&) { b.resize(b.size() / 2); }},
        {"a flipped byte", [](auto& b, auto&) { b[b.size() / 2] ^= 0x5a; }},
        {"a size of a terabyte", [](auto& b, auto&) { b[5] = 0x7f; }},
        {"a picture gone from the catalogue", [](auto&, auto& p) { p[3] = nullptr; }},
        {"a picture table too short", [](auto&, auto& p) { p.resize(2); }},
    };
    for (const auto& c : cases) {
        // Fresh copies for each case, so that one case's damage does not carry over into the next.
        std::vector<std::uint8_t> bytes = good;
        std::vector<platform::SpritePtr> table = pictures;
        c.damage(bytes, table);
        // Declared inside the loop so that it starts empty; a reason left from the case before
        // would otherwise satisfy the last check.
        std::string why;
        EXPECT_FALSE(MakingOfRecordFile::Decode(bytes, table, why).has_value()) << c.what;
        EXPECT_FALSE(why.empty()) << c.what << ": no reason given";
    }
}

TEST_F(MakingOfRecordFileTest, AStoredDesignKeepsItsRecord) {
    StoredDesign design = FullyDressed();
    // The design gets a record of its own, whose nail pointers still share as EveryKind set them
    // up, so storing meets the shared nails as well.
    design.record = std::make_shared<MakingOfRecord>(EveryKind());
    const std::string folder = Kept(design);
    // Checked before anything is read back, so a record that was not written is told apart from
    // one that was written and not read.
    EXPECT_FALSE(RecordFileIn(folder).empty()) << "the record has a file of its own";
    NewRun();
    const std::optional<StoredDesign> read = DesignFiles::ReadDesign(folder);
    ASSERT_TRUE(read.has_value());
    ASSERT_NE(read->record, nullptr) << "the record did not come back";
    ExpectSameRecord(*read->record, *design.record);
    // Opened, the design in progress has it, and keeping that again keeps it still.
    read->Apply();
    ASSERT_NE(GlobalVariables::makingOf, nullptr);
    EXPECT_EQ(GlobalVariables::makingOf->StepCount(), design.record->StepCount());
    // Tidying must count the record's file as part of the design. If it treated the file as a
    // leftover, a design would lose its time-lapse without any error.
    DesignFiles::Tidy(folder);
    EXPECT_FALSE(RecordFileIn(folder).empty()) << "tidying removed the record's file";
}

TEST_F(MakingOfRecordFileTest, ADesignWithoutARecordOpensWithoutATimeLapse) {
    StoredDesign design = FullyDressed();  // as read from a design kept before records were
    // Guards the premise: should FullyDressed ever come with a record, this test would no longer
    // be about a design without one.
    ASSERT_EQ(design.record, nullptr);
    const std::string folder = Kept(design);
    EXPECT_TRUE(RecordFileIn(folder).empty());
    NewRun();
    // Cleared after storing and just before reading, so the check for warnings covers only what
    // ReadDesign logs.
    platform::Log::ClearCapture();
    const std::optional<StoredDesign> read = DesignFiles::ReadDesign(folder);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->record, nullptr);
    EXPECT_FALSE(platform::Log::ContainsSubstring("WARNING")) << "an older design is no fault";
    read->Apply();
    // The design in progress has painted nails but no steps to show, so having paint is not enough
    // to make the time-lapse playable.
    EXPECT_FALSE(MakingOf::Playable()) << "painted nails without a record play nothing";
}

TEST_F(MakingOfRecordFileTest, ADamagedRecordCostsOnlyTheTimeLapse) {
    // Each damage is done to the file on disk: removed, cut to half its size, or kept with eight
    // bytes changed. Together they cover a failed open, a short read and wrong contents.
    const struct {
        const char* what;
        std::function<void(const std::string& file)> damage;
    } cases[] = {
        {"record file missing", [](const std::string& f) { fs::remove(f); }},
        {"record file truncated", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"record file overwritten",
         [](const std::string& f) {
             // Opening for both in and out keeps the existing contents. With out alone the stream
             // would empty the file first, and this would become another truncation case.
             std::fstream out(f, std::ios::in | std::ios::out | std::ios::binary);
             // The eight characters replace bytes 12 to 19 and leave the bytes before and after
             // them as they were.
             out.seekp(12);
             out.write("garbage!", 8);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        StoredDesign design = FullyDressed();
        design.record = std::make_shared<MakingOfRecord>(EveryKind());
        const std::string folder = Kept(design);
        // Kept has flushed the store by now, so the file is there to be found and damaged.
        c.damage(RecordFileIn(folder));
        NewRun();
        platform::Log::ClearCapture();
        const std::optional<StoredDesign> read = DesignFiles::ReadDesign(folder);
        // Fatal, as the lines below dereference the design. It also states the main rule: damage
        // to the record must not make the whole read fail.
        ASSERT_TRUE(read.has_value()) << "the design itself must still open";
        EXPECT_EQ(read->record, nullptr);
        EXPECT_TRUE(read->nails[0]) << "the rest of the design is all there";
        EXPECT_TRUE(platform::Log::ContainsSubstring("making-of record")) << "one log line says what was lost";
        // Removes this case's design, so the next one doesn't find it in the album.
        fs::remove_all(folder);
    }
}

TEST_F(MakingOfRecordFileTest, HandStepsAreRecordedAndTheSameTattoosTwiceAreNot) {
    MakingOf::Ring(2, Item("rings", 1));
    MakingOf::Bracelet(Item("Bracelets", 3));
    // Compared with what was there before: an empty list after no tattoos changes nothing, so it
    // adds no step.
    MakingOf::Tattoos({});  // none before, none now: no step
    const HandTattooList tattoos{Tattoo(Item("tattoos", 0), 1)};
    MakingOf::Tattoos(tattoos);
    // The same list a second time adds nothing either. Six calls are made in this test and four
    // steps result.
    MakingOf::Tattoos(tattoos);  // saved again on the way out
    MakingOf::Ring(2, nullptr);
    ASSERT_NE(GlobalVariables::makingOf, nullptr);
    std::vector<Kind> kinds;
    for (const MakingStep& s : GlobalVariables::makingOf->hand) kinds.push_back(s.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Ring, Kind::Bracelet, Kind::Tattoos, Kind::Ring}));
    // Taking a ring off is a step of the same kind as putting one on, with a null picture to tell
    // the two apart.
    EXPECT_EQ(GlobalVariables::makingOf->hand.back().picture, nullptr) << "the ring taken off";
}

TEST_F(MakingOfRecordFileTest, AThousandStrokesCostLittle) {
    // A long stroke each: 120 points, as two seconds of painting.
    auto nail = std::make_shared<NailRecord>();
    MakingStep stroke;
    stroke.kind = Kind::Stroke;
    stroke.number = 1;
    stroke.patternPicture = Item("patterns", 1);
    // The points run from (0, 0) to (119, 59.5), each different from the last, so the sizes below
    // can't come from dropping repeated points.
    for (int i = 0; i < 120; ++i) stroke.points.push_back({float(i), float(i) * 0.5f});
    stroke.freshStarts = {0};
    // Makes a thousand copies of the step, each with a point list of its own, which gives 120,000
    // points in one nail.
    nail->steps.assign(1000, stroke);
    MakingOfRecord record;
    record.nails[0] = nail;
    // The limit, 2u << 20, is 2,097,152 bytes: about 2,097 for a stroke, or some 17 for each of
    // its 120 points. At eight bytes a point the coordinates take 960,000 of them, which leaves
    // room for the other fields but not for much more per point.
    EXPECT_LT(record.HeldBytes(), 2u << 20) << "in memory";
    std::vector<platform::SpritePtr> pictures;
    EXPECT_LT(MakingOfRecordFile::Encode(record, pictures).size(), 2u << 20) << "on disk";
}

}  // namespace
}  // namespace lacquerly::designtest
