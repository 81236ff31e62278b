/*
 * Holds the fixed book of requests, picks a day's request and the further offers from it, and
 * turns a request's wishes into the sentence the client says. The book is built once, on the first
 * call of Templates, and then shared, so the references and pointers handed out by the lookups
 * point into that one list. Both day picks start from the same date seed and draw from the same
 * number sequence, which lets MoreFor leave out what OfTheDay returns. Sentence works in three
 * parts: Subject for the nails as a whole, Detail for single wishes, Jewel for what is worn
 * besides.
 */
#include "design/RequestCard.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ctime>

namespace lacquerly {
namespace {

using F = ColourFamily;
constexpr int kEvery = Wish::kEveryNail;
constexpr int kThumb = 0, kIndex = 1, kMiddle = 2, kRing = 3, kLittle = 4;
// The order must match the names in ShapeName, since the number is used as an index there: Almond
// is 1 and names[1] is "almond".
enum Shape { Oval, Almond, Squoval, Round, Stiletto, Square, Lipstick, Coffin };

Wish Colour(F family, int finger = kEvery) { return Wish::Colour(family, finger); }
Wish NailShape(int shape) { return Wish::Shape(shape); }
// Unlike the others, this takes no default finger, so a decoration in the book names its nail. The
// kind is kept as a view, so it must be text that outlives the book, such as a literal.
Wish Decoration(std::string_view kind, int finger) { return Wish::Decoration(kind, finger); }
Wish Of(WishKind kind, int finger = kEvery) { return Wish::Of(kind, finger); }
Wish TwoColours() { return Of(WishKind::TwoColours); }
Wish Glitter(int finger = kEvery) { return Of(WishKind::Glitter, finger); }
Wish Pattern(int finger = kEvery) { return Of(WishKind::Pattern, finger); }
Wish Ring(int finger = kEvery) { return Of(WishKind::Ring, finger); }
Wish Bracelet() { return Of(WishKind::Bracelet); }
Wish Tattoo() { return Of(WishKind::Tattoo); }

// A request's id is its place in this list, so inserting, removing or moving a row changes what a
// stored id refers to. Adding a row at the end keeps the ids, but changes the list's size and with
// it the picks for a given date.
std::vector<Request> MakeTemplates() {
    const std::vector<std::vector<Wish>> book{
        {Colour(F::Pink), Decoration("star", kRing)},
        {Glitter(), Bracelet()},
        {NailShape(Almond), TwoColours()},
        {Colour(F::Red), NailShape(Stiletto)},
        {Colour(F::Blue), Decoration("snowflake", kMiddle)},
        {Colour(F::Purple), Glitter(kRing), Ring(kRing)},
        {Colour(F::Nude), Decoration("pearl", kIndex)},
        {Colour(F::Black), Decoration("moon", kMiddle), Tattoo()},
        {Colour(F::White), Decoration("flower", kThumb)},
        {Colour(F::Green), Decoration("leaf", kRing)},
        {Colour(F::Yellow), Decoration("sun", kMiddle)},
        {Colour(F::Orange), Bracelet()},
        {Pattern(), Ring()},
        {NailShape(Coffin), Glitter()},
        {NailShape(Square), Colour(F::Red), Ring(kIndex)},
        {NailShape(Round), Colour(F::Pink), Decoration("heart", kThumb)},
        {Colour(F::Blue), Pattern(kRing)},
        {Colour(F::Pink), Decoration("butterfly", kIndex), Bracelet()},
        {Glitter(), Decoration("rhinestone", kRing)},
        {TwoColours(), Tattoo()},
        {Colour(F::Black), Glitter(kThumb)},
        {Colour(F::White), NailShape(Almond), Ring(kRing)},
        {NailShape(Oval), Colour(F::Purple)},
        {NailShape(Lipstick), Colour(F::Red), Decoration("heart", kRing)},
        {NailShape(Squoval), Colour(F::Nude), Bracelet()},
        {Colour(F::Yellow), Decoration("butterfly", kThumb), Tattoo()},
        {Colour(F::Green), Glitter(kMiddle)},
        {Pattern(), Decoration("star", kThumb)},
        {Colour(F::Red), Decoration("rhinestone", kIndex), Ring(kIndex)},
        {Colour(F::Pink), Glitter(kLittle)},
        {NailShape(Stiletto), Colour(F::Black), Decoration("rhinestone", kMiddle)},
        {Colour(F::Blue), Ring(), Bracelet()},
        {Colour(F::Orange), Decoration("flower", kRing)},
        {TwoColours(), Decoration("heart", kMiddle), Bracelet()},
        {Colour(F::Purple), Decoration("moon", kThumb)},
        {Glitter(), Tattoo()},
        {NailShape(Coffin), Pattern(kMiddle), Ring(kMiddle)},
        {Colour(F::White), Decoration("snowflake", kRing), Bracelet()},
        {Colour(F::Red, kThumb), Colour(F::Pink, kIndex)},
        {NailShape(Almond), Colour(F::Green), Tattoo()},
        {Colour(F::Nude), Glitter(kRing), Decoration("rhinestone", kRing)},
        {Pattern(kThumb), Decoration("music note", kLittle)},
        {NailShape(Square), TwoColours(), Ring()},
        {Colour(F::Pink), Ring(kRing), Bracelet(), Tattoo()},
    };
    std::vector<Request> requests;
    // Clients take turns through the book: with kClients at 8, row 7 goes to client 7 and row 8 to
    // client 0 again.
    for (std::size_t i = 0; i < book.size(); ++i)
        requests.push_back({static_cast<int>(i), static_cast<int>(i) % RequestCard::kClients, book[i]});
    return requests;
}

std::string Capitalised(std::string text) {
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// "a", "a and b", "a, b and c".
std::string JoinedWithAnd(const std::vector<std::string>& parts) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The separator goes before each part but the first, and the last part gets " and ". With
        // three parts, i = 1 adds ", " and i = 2 adds " and "; with two, i = 1 is already the
        // last.
        if (i > 0) joined += i + 1 == parts.size() ? " and " : ", ";
        joined += parts[i];
    }
    return joined;
}

std::string OnFinger(int finger) { return " on the " + std::string(RequestCard::FingerName(finger)); }

// What a wish for one nail, or for every nail after the sentence's subject, says.
std::string Detail(const Wish& wish) {
    // An empty result means the wish is worded elsewhere, by Subject or Jewel. Sentence skips
    // colour wishes for every nail before calling this, so the colour case gets a single finger to
    // name.
    switch (wish.kind) {
        case WishKind::Colour:  // "a red thumb"
            return "a " + std::string(ColourFamilyName(wish.colour)) + " " +
                   std::string(RequestCard::FingerName(wish.finger));
        case WishKind::Glitter: return wish.finger == kEvery ? "glitter" : "glitter" + OnFinger(wish.finger);
        case WishKind::Pattern: return wish.finger == kEvery ? "a pattern" : "a pattern" + OnFinger(wish.finger);
        case WishKind::Decoration: return "a " + std::string(wish.decoration) + OnFinger(wish.finger);
        default: return {};
    }
}

std::string Jewel(const Wish& wish) {
    switch (wish.kind) {
        case WishKind::Ring: return wish.finger == kEvery ? "a ring" : "a ring" + OnFinger(wish.finger);
        case WishKind::Bracelet: return "a bracelet";
        case WishKind::Tattoo: return "a tattoo";
        default: return {};
    }
}

// The nails as a whole: "Pink almond nails in two colours", or "" when no wish is about them.
std::string Subject(const Request& request, bool& glitterSaid, bool& patternSaid) {
    const Wish* colour = nullptr;
    const Wish* shape = nullptr;
    bool two = false, glitter = false, pattern = false;
    for (const Wish& wish : request.wishes) {
        if (wish.kind == WishKind::Colour && wish.finger == kEvery) colour = &wish;
        if (wish.kind == WishKind::Shape) shape = &wish;
        two |= wish.kind == WishKind::TwoColours;
        glitter |= wish.kind == WishKind::Glitter && wish.finger == kEvery;
        pattern |= wish.kind == WishKind::Pattern && wish.finger == kEvery;
    }
    std::string subject;
    if (colour) subject += std::string(ColourFamilyName(colour->colour)) + " ";
    if (shape) subject += std::string(RequestCard::ShapeName(shape->shape)) + " ";
    // "nails" is also needed when two colours are the sole wish about the whole hand: this gives
    // "nails in two colours".
    if (!subject.empty() || two) subject += "nails";
    if (two) subject += " in two colours";
    // Without a colour, shape or two colours there is no "nails" to hang "with glitter" on, so the
    // glitter takes that place. If both glitter and pattern are wished for, glitter wins and the
    // pattern stays a detail.
    if (subject.empty() && (glitter || pattern)) {
        subject = glitter ? "glitter on every nail" : "a pattern on every nail";
        (glitter ? glitterSaid : patternSaid) = true;
    }
    return subject;
}

// One step of the SplitMix64 generator. The state moves on with each call, so calls on one state
// give a repeatable sequence; unsigned overflow wraps by definition and is part of the mixing.
// Changing a constant changes the request of each day.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Writes the date as one number, so that different dates give different seeds: 24 December 2026
// becomes 20261224.
std::uint64_t DaySeed(CalendarDay day) {
    return static_cast<std::uint64_t>(day.year) * 10000u + static_cast<std::uint64_t>(day.month) * 100u +
           static_cast<std::uint64_t>(day.day);
}

}  // namespace

// The fields that don't belong to the kind keep their defaults, so a glitter wish still carries
// Pink. Read kind before trusting the other fields.
Wish Wish::Of(WishKind kind, int finger) {
    Wish wish;
    wish.kind = kind;
    wish.finger = finger;
    return wish;
}

Wish Wish::Colour(ColourFamily family, int finger) {
    Wish wish = Of(WishKind::Colour, finger);
    wish.colour = family;
    return wish;
}

Wish Wish::Shape(int shape) {
    Wish wish = Of(WishKind::Shape);
    wish.shape = shape;
    return wish;
}

Wish Wish::Decoration(std::string_view kind, int finger) {
    Wish wish = Of(WishKind::Decoration, finger);
    wish.decoration = kind;
    return wish;
}

const std::vector<Request>& RequestCard::Templates() {
    static const std::vector<Request> templates = MakeTemplates();
    return templates;
}

const Request* RequestCard::Find(int id) {
    const auto& all = Templates();
    // The negative check must come before the cast, which would turn -1 into a huge index. An id
    // past the end, say from a longer book, gives nullptr too.
    return id >= 0 && static_cast<std::size_t>(id) < all.size() ? &all[static_cast<std::size_t>(id)] : nullptr;
}

std::string RequestCard::Sentence(const Request& request) {
    bool glitterSaid = false, patternSaid = false;
    std::string sentence = Subject(request, glitterSaid, patternSaid);
    std::vector<std::string> details, jewels;
    for (const Wish& wish : request.wishes) {
        // A colour for every nail needs no flag, because Subject puts it in whenever there is one.
        const bool saidAlready = (wish.kind == WishKind::Glitter && wish.finger == kEvery && glitterSaid) ||
                                 (wish.kind == WishKind::Pattern && wish.finger == kEvery && patternSaid) ||
                                 (wish.kind == WishKind::Colour && wish.finger == kEvery);
        if (saidAlready) continue;
        if (std::string detail = Detail(wish); !detail.empty()) details.push_back(std::move(detail));
        if (std::string jewel = Jewel(wish); !jewel.empty()) jewels.push_back(std::move(jewel));
    }
    // The joining words depend on what is there already. Pink with a ring on the ring finger, a
    // bracelet and a tattoo has no details and reads "Pink nails, and a ring on the ring finger, a
    // bracelet and a tattoo"; a request without a subject starts straight with its details.
    if (!details.empty()) sentence += sentence.empty() ? JoinedWithAnd(details) : " with " + JoinedWithAnd(details);
    if (!jewels.empty()) sentence += sentence.empty() ? JoinedWithAnd(jewels) : ", and " + JoinedWithAnd(jewels);
    return Capitalised(sentence);
}

const Request& RequestCard::OfTheDay(CalendarDay day) {
    std::uint64_t state = DaySeed(day);
    const auto& all = Templates();
    return all[SplitMix(state) % all.size()];
}

std::array<const Request*, RequestCard::kMoreRequests> RequestCard::MoreFor(CalendarDay day) {
    std::uint64_t state = DaySeed(day);
    const auto& all = Templates();
    // The first draw repeats the one in OfTheDay, so the day's own request counts as taken. Both
    // must keep the same seed and the same first step.
    std::vector<std::size_t> taken{SplitMix(state) % all.size()};
    std::array<const Request*, kMoreRequests> more{};
    for (const Request*& next : more) {
        // A pick that is taken moves on to the next free row, from the last row back to row 0.
        // This ends because the book has more rows than the day's request and the kMoreRequests
        // offers together need.
        std::size_t pick = SplitMix(state) % all.size();
        while (std::find(taken.begin(), taken.end(), pick) != taken.end()) pick = (pick + 1) % all.size();
        taken.push_back(pick);
        next = &all[pick];
    }
    return more;
}

CalendarDay RequestCard::Today() {
    if (todayOverride) return *todayOverride;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string_view RequestCard::FingerName(int finger) {
    static constexpr std::array<std::string_view, 5> names{"thumb", "index finger", "middle finger", "ring finger",
                                                           "little finger"};
    // A finger outside 0 to 4, kEveryNail included, reads as "nail", so a sentence stays readable.
    return finger >= 0 && finger < 5 ? names[static_cast<std::size_t>(finger)] : "nail";
}

std::string_view RequestCard::ShapeName(int shape) {
    static constexpr std::array<std::string_view, kShapes> names{"oval",     "almond", "squoval",  "round",
                                                                 "stiletto", "square", "lipstick", "coffin"};
    return shape >= 0 && shape < kShapes ? names[static_cast<std::size_t>(shape)] : "pretty";
}

}  // namespace lacquerly
