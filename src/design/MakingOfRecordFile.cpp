/*
 * Turns a making-of record into compressed bytes and back. Encode numbers the nail records with
 * Gather, writes them through Writer and deflates the result; Decode inflates, reads through
 * Reader, and turns the first Damaged thrown into a reason and no record. The bytes carry no field
 * names, so PutStep and GetStep must handle the same fields in the same order and width, and
 * kStepBytes must agree with both. Numbers are stored in the machine's own byte order.
 */
#include "design/MakingOfRecordFile.h"

#include <zlib.h>

#include <cstring>
#include <map>
#include <stdexcept>

namespace lacquerly {
namespace {

constexpr char kMagic[4] = {'L', 'Q', 'M', 'K'};
// A design of many thousands of strokes stays far below this; a damaged length must not
// have us allocate gigabytes.
constexpr std::size_t kLargestRecord = 256u << 20;

// Thrown from any depth of the reading code, so the helpers need no error results; its message
// becomes Decode's `why`.
struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// --- Writing -----------------------------------------------------------------------------------

class Writer {
public:
    // Keeps a reference and appends to the caller's table, which must outlive the writer.
    explicit Writer(std::vector<platform::SpritePtr>& pictures) : pictures_(pictures) {}

    std::vector<std::uint8_t> bytes;

    // The type decides how many bytes are written, so callers name it explicitly and Reader::Get
    // must use the same one. The memcpy is needed because `at` may not be aligned for T.
    template <class T>
    void Put(T value) {
        const std::size_t at = bytes.size();
        bytes.resize(at + sizeof(T));
        std::memcpy(bytes.data() + at, &value, sizeof(T));
    }
    void Picture(const platform::SpritePtr& sprite) {
        if (!sprite) {
            Put<std::uint32_t>(0);
            return;
        }
        // Numbers start at 1 because 0 means no picture: the first sprite put into an empty table
        // gets 1 and sits at index 0, and using it again writes 1 without a second table entry.
        auto [it, fresh] = numbers_.try_emplace(sprite.get(), static_cast<std::uint32_t>(pictures_.size() + 1));
        if (fresh) pictures_.push_back(sprite);
        Put<std::uint32_t>(it->second);
    }
    void Floats(const float* f, int n) {
        for (int i = 0; i < n; ++i) Put<float>(f[i]);
    }
    void Placed(const platform::SpritePtr& sprite, glm::vec3 position, glm::quat rotation, glm::vec2 size) {
        Picture(sprite);
        // Relies on the vector's components lying one after another as floats.
        Floats(&position.x, 3);
        // Named one by one so that the file's order, x y z w, does not depend on how glm lays out
        // a quaternion.
        const float r[4] = {rotation.x, rotation.y, rotation.z, rotation.w};
        Floats(r, 4);
        Floats(&size.x, 2);
    }

private:
    std::vector<platform::SpritePtr>& pictures_;
    std::map<const platform::Sprite*, std::uint32_t> numbers_;
};

// Every nail record the record holds, each once, those a copy step names before the step's.
void Gather(const NailRecordPtr& record, std::map<const NailRecord*, std::int32_t>& number,
            std::vector<const NailRecord*>& order) {
    if (!record || number.count(record.get())) return;
    // Goes into the copied records first. If nail 1 holds a copy of nail 0's earlier record, that
    // earlier record gets a lower number than nail 1's, which is what lets GetStep resolve copies
    // in one pass.
    for (const MakingStep& step : record->steps) Gather(step.copied, number, order);
    // Taken after the recursion, because that may have lengthened `order`; the number is the
    // record's position in the file.
    number[record.get()] = static_cast<std::int32_t>(order.size());
    order.push_back(record.get());
}

// Writes every field whatever the kind, so all steps share one layout and fields a kind does not
// use go out with their defaults.
void PutStep(Writer& w, const MakingStep& s, const std::map<const NailRecord*, std::int32_t>& number) {
    w.Put<std::uint8_t>(static_cast<std::uint8_t>(s.kind));
    w.Put<std::int64_t>(s.madeAt);
    w.Put<std::int32_t>(s.number);
    const PaintSettings& p = s.paint;
    for (std::int32_t v :
         {p.brushMode, p.drawMode, p.brushSize, p.vectorBrushType, p.brushWidth, p.brushHeight, p.lineEdgeSize})
        w.Put<std::int32_t>(v);
    w.Floats(&p.paintColor.x, 4);
    w.Put<float>(p.brushAlphaStrength);
    w.Put<std::uint32_t>(p.flags);
    w.Picture(s.brushPicture);
    w.Picture(s.patternPicture);
    w.Put<std::uint32_t>(static_cast<std::uint32_t>(s.points.size()));
    for (glm::vec2 point : s.points) w.Floats(&point.x, 2);
    w.Put<std::uint32_t>(static_cast<std::uint32_t>(s.freshStarts.size()));
    for (std::uint32_t fresh : s.freshStarts) w.Put<std::uint32_t>(fresh);
    const NailDecorationData& d = s.decoration;
    w.Placed(d.decoSprite, d.decoPosition, d.decoRotation, d.decoSizeDelta);
    w.Put<std::uint32_t>(static_cast<std::uint32_t>(s.decorations.size()));
    for (const NailDecorationData& e : s.decorations)
        w.Placed(e.decoSprite, e.decoPosition, e.decoRotation, e.decoSizeDelta);
    // `at` throws for a record Gather did not reach. Gather walks only the nails, so a hand step
    // may name a record only if a nail leads to it as well.
    w.Put<std::int32_t>(s.copied ? number.at(s.copied.get()) : -1);
    w.Picture(s.picture);
    w.Put<std::uint32_t>(static_cast<std::uint32_t>(s.tattoos.size()));
    for (const HandTattooData& t : s.tattoos)
        w.Placed(t.tattooSprite, t.tattooPosition, t.tattooRotation, t.tattooSizeDelta);
}

// --- Reading -----------------------------------------------------------------------------------

class Reader {
public:
    // Holds references only: both vectors must outlive the reader.
    Reader(const std::vector<std::uint8_t>& bytes, const std::vector<platform::SpritePtr>& pictures)
        : bytes_(bytes), pictures_(pictures) {}

    template <class T>
    T Get() {
        // Compares with what is left instead of adding to `at_`, so the sum cannot overflow; `at_`
        // never passes the end, so the subtraction cannot wrap.
        if (bytes_.size() - at_ < sizeof(T)) throw Damaged("it ends too soon");
        T value;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }
    // A count of items of at least `itemBytes` each, no more than the bytes left can hold.
    std::size_t Count(std::size_t itemBytes) {
        const auto n = Get<std::uint32_t>();
        // Multiplied in 64 bits so that a huge count cannot wrap to a small one. With 100 bytes
        // left, a count of 12 points of 8 bytes passes and 13 is refused, before the caller
        // resizes anything.
        if (static_cast<std::uint64_t>(n) * itemBytes > bytes_.size() - at_)
            throw Damaged("a count is larger than it can be");
        return n;
    }
    platform::SpritePtr Picture() {
        const auto n = Get<std::uint32_t>();
        if (n == 0) return nullptr;
        // A null entry in the table is a picture that could not be found again, and is refused
        // like a number past the table's end.
        if (n > pictures_.size() || !pictures_[n - 1]) throw Damaged("a picture it names is not in the catalogue");
        return pictures_[n - 1];
    }
    float Float() {
        const float f = Get<float>();
        // Only NaN differs from itself. Let in, it would make a tattoo list unequal to its own
        // copy, and AddTattoos compares lists to skip repeats.
        if (f != f) throw Damaged("a number is not a number");
        return f;
    }
    void Placed(platform::SpritePtr& sprite, glm::vec3& position, glm::quat& rotation, glm::vec2& size) {
        sprite = Picture();
        // Braces guarantee that the reads run left to right; the arguments of an ordinary call
        // have no such order, which is why the quaternion is read into locals first. Its
        // constructor takes w before x, y and z.
        position = {Float(), Float(), Float()};
        const float x = Float(), y = Float(), z = Float(), w = Float();
        rotation = glm::quat(w, x, y, z);
        size = {Float(), Float()};
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    const std::vector<std::uint8_t>& bytes_;
    const std::vector<platform::SpritePtr>& pictures_;
    std::size_t at_ = 0;
};

// A picture number and nine floats (position 3, rotation 4, size 2): 40 bytes.
constexpr std::size_t kPlacedBytes = 4 + 9 * 4;
// The smallest a step can be, with all its lists empty: 137 bytes. Count divides the remaining
// bytes by it in effect, so 1000 bytes allow at most 7 steps. A field added to PutStep must be
// added here; a value above the true minimum would refuse good records.
constexpr std::size_t kStepBytes = 1 + 8 + 4 + 7 * 4 + 6 * 4 + 2 * 4 + 4 + 4 + kPlacedBytes + 4 + 4 + 4 + 4;

MakingStep GetStep(Reader& r, const std::vector<NailRecordPtr>& earlier) {
    MakingStep s;
    const auto kind = r.Get<std::uint8_t>();
    // Checked before the cast, so that no Kind outside the enumeration gets into a step.
    if (kind > MakingStep::kLastKind) throw Damaged("a step of an unknown kind");
    s.kind = static_cast<MakingStep::Kind>(kind);
    s.madeAt = r.Get<std::int64_t>();
    s.number = r.Get<std::int32_t>();
    PaintSettings& p = s.paint;
    for (std::int32_t* v :
         {&p.brushMode, &p.drawMode, &p.brushSize, &p.vectorBrushType, &p.brushWidth, &p.brushHeight, &p.lineEdgeSize})
        *v = r.Get<std::int32_t>();
    p.paintColor = {r.Float(), r.Float(), r.Float(), r.Float()};
    p.brushAlphaStrength = r.Float();
    p.flags = r.Get<std::uint32_t>();
    s.brushPicture = r.Picture();
    s.patternPicture = r.Picture();
    // Eight bytes are the two floats of a point.
    s.points.resize(r.Count(8));
    for (glm::vec2& point : s.points) point = {r.Float(), r.Float()};
    s.freshStarts.resize(r.Count(4));
    for (std::uint32_t& fresh : s.freshStarts) fresh = r.Get<std::uint32_t>();
    NailDecorationData& d = s.decoration;
    r.Placed(d.decoSprite, d.decoPosition, d.decoRotation, d.decoSizeDelta);
    s.decorations.resize(r.Count(kPlacedBytes));
    for (NailDecorationData& e : s.decorations) r.Placed(e.decoSprite, e.decoPosition, e.decoRotation, e.decoSizeDelta);
    const auto copied = r.Get<std::int32_t>();
    // Record 2 is read with two earlier ones, so it may name 0 or 1 but not itself or a later one;
    // this keeps copies free of cycles, which the recursive walks over records depend on.
    if (copied >= static_cast<std::int32_t>(earlier.size())) throw Damaged("a copy names a record not before it");
    if (copied >= 0) s.copied = earlier[static_cast<std::size_t>(copied)];
    if (s.kind == MakingStep::Kind::CopiedFrom && !s.copied) throw Damaged("a copy without the record it copied");
    s.picture = r.Picture();
    s.tattoos.resize(r.Count(kPlacedBytes));
    for (HandTattooData& t : s.tattoos) r.Placed(t.tattooSprite, t.tattooPosition, t.tattooRotation, t.tattooSizeDelta);
    return s;
}

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& bytes) {
    // The worst-case size, used to allocate; compress2 then sets it to the size really used, and
    // the vector is cut to that.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> packed(size + 8);
    const auto n = static_cast<std::uint64_t>(bytes.size());
    // The uncompressed length goes in front because Inflate must know how large a buffer to give
    // zlib.
    std::memcpy(packed.data(), &n, 8);
    if (compress2(packed.data() + 8, &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_SPEED) != Z_OK)
        return {};
    packed.resize(size + 8);
    return packed;
}

std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& packed) {
    std::uint64_t n = 0;
    if (packed.size() < 8) throw Damaged("it is too short");
    std::memcpy(&n, packed.data(), 8);
    // Must come before the allocation below, as the length is not yet backed by anything.
    if (n > kLargestRecord) throw Damaged("it says it is larger than any record");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
    uLongf size = static_cast<uLongf>(n);
    // More data than `n` makes zlib fail for lack of room; less leaves `size` smaller than `n`.
    // Either way the stated length was wrong.
    if (uncompress(bytes.data(), &size, packed.data() + 8, static_cast<uLong>(packed.size() - 8)) != Z_OK || size != n)
        throw Damaged("its compressed bytes are damaged");
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> MakingOfRecordFile::Encode(const MakingOfRecord& record,
                                                     std::vector<platform::SpritePtr>& pictures) {
    std::map<const NailRecord*, std::int32_t> number;
    std::vector<const NailRecord*> order;
    // Has to finish before any step is written, since PutStep looks up the numbers it gives.
    for (const NailRecordPtr& nail : record.nails) Gather(nail, number, order);
    Writer w(pictures);
    for (char c : kMagic) w.Put<char>(c);
    w.Put<std::uint32_t>(kVersion);
    w.Put<std::uint32_t>(static_cast<std::uint32_t>(order.size()));
    for (const NailRecord* nail : order) {
        w.Put<std::uint32_t>(static_cast<std::uint32_t>(nail->steps.size()));
        for (const MakingStep& step : nail->steps) PutStep(w, step, number);
    }
    // Nails sharing one record write the same number, and Decode gives them one shared record
    // again.
    for (const NailRecordPtr& nail : record.nails) w.Put<std::int32_t>(nail ? number.at(nail.get()) : -1);
    w.Put<std::uint32_t>(static_cast<std::uint32_t>(record.hand.size()));
    for (const MakingStep& step : record.hand) PutStep(w, step, number);
    return Deflate(w.bytes);
}

std::optional<MakingOfRecord> MakingOfRecordFile::Decode(const std::vector<std::uint8_t>& packed,
                                                         const std::vector<platform::SpritePtr>& pictures,
                                                         std::string& why) {
    try {
        const std::vector<std::uint8_t> bytes = Inflate(packed);
        Reader r(bytes, pictures);
        for (char c : kMagic)
            if (r.Get<char>() != c) throw Damaged("it is not a making-of record");
        // Without field names another version's layout cannot be told apart further on, so only
        // the present version is read.
        if (const auto version = r.Get<std::uint32_t>(); version != kVersion)
            throw Damaged("it has version " + std::to_string(version));
        // Each record takes at least the 4 bytes of its step count.
        std::vector<NailRecordPtr> records(r.Count(4));
        for (std::size_t k = 0; k < records.size(); ++k) {
            auto nail = std::make_shared<NailRecord>();
            nail->steps.resize(r.Count(kStepBytes));
            // Only the records already finished; number k is still being filled and must not be
            // named by its own steps.
            const std::vector<NailRecordPtr> earlier(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(k));
            for (MakingStep& step : nail->steps) {
                step = GetStep(r, earlier);
                if (!step.IsNailStep()) throw Damaged("a hand step among a nail's");
            }
            // The record becomes const here, once all its steps are in, and is shared from then
            // on.
            records[k] = std::move(nail);
        }
        MakingOfRecord record;
        for (NailRecordPtr& nail : record.nails) {
            const auto k = r.Get<std::int32_t>();
            // With 3 records, -1 to 2 are valid: -1 leaves the nail without a record, while 3 and
            // -2 are refused.
            if (k >= static_cast<std::int32_t>(records.size()) || k < -1) throw Damaged("a nail names no record");
            if (k >= 0) nail = records[static_cast<std::size_t>(k)];
        }
        record.hand.resize(r.Count(kStepBytes));
        for (MakingStep& step : record.hand) {
            // All nail records are complete by now, so the whole list is passed.
            step = GetStep(r, records);
            if (step.IsNailStep()) throw Damaged("a nail step among the hand's");
        }
        // Bytes left over mean that the contents were not what the counts said, even though each
        // read succeeded.
        if (!r.AtEnd()) throw Damaged("bytes follow its end");
        return record;
    } catch (const std::exception& e) {
        // Catches every standard exception, so a failed allocation also ends as a reason and no
        // record. `why` is left alone on success.
        why = e.what();
        return std::nullopt;
    }
}

}  // namespace lacquerly
