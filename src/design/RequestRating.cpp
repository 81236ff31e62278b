/*
 * Checks a finished design against a request and puts the client's opinion into words. Rate goes
 * through the wishes in order, asks Met about each one, and takes its line from Praise or Missing,
 * so the lines match the wishes one to one. The share of wishes met then decides the stars.
 * Nothing is kept between calls. A new kind of wish needs a case in all three helpers.
 */
#include "design/RequestRating.h"

#include <algorithm>

namespace lacquerly {
namespace {

constexpr int kFingers = DesignFacts::kFingers;

std::string Colour(ColourFamily family) { return std::string(ColourFamilyName(family)); }
std::string Finger(int finger) { return std::string(RequestCard::FingerName(finger)); }
std::string TheFinger(int finger) { return "The " + Finger(finger); }

bool Covered(const NailFacts& nail, ColourFamily family) {
    // The limit itself counts as covered. One family's share is tested alone, not against the
    // others, so a nail with shares of 0.5 and 0.45 would satisfy a wish for either colour.
    return nail.cover[static_cast<std::size_t>(family)] >= RequestRating::kCovered;
}

// True when `test` holds for the wish's nail, or for every nail.
template <class Test>
bool OnNails(const DesignFacts& design, int finger, Test test) {
    // Apart from kEveryNail, the finger is used as an index without a check, so a wish must hold 0
    // to 4.
    if (finger != Wish::kEveryNail) return test(design.nails[static_cast<std::size_t>(finger)]);
    return std::all_of(design.nails.begin(), design.nails.end(), test);
}

template <class Test>
bool OnAnyNail(const DesignFacts& design, Test test) {
    return std::any_of(design.nails.begin(), design.nails.end(), test);
}

// Counts families over the whole hand, so the two colours may sit on different nails: 0.25 of red
// on the thumb and 0.2 of pink on the little finger make two, while 0.15 of pink would not count.
int FamiliesPainting(const DesignFacts& design, float least) {
    int families = 0;
    for (int f = 0; f < kColourFamilyCount; ++f)
        families += OnAnyNail(design, [&](const NailFacts& n) { return n.cover[static_cast<std::size_t>(f)] >= least; });
    return families;
}

bool Met(const Wish& wish, const DesignFacts& design) {
    switch (wish.kind) {
        case WishKind::Colour:
            return OnNails(design, wish.finger, [&](const NailFacts& n) { return Covered(n, wish.colour); });
        case WishKind::TwoColours: return FamiliesPainting(design, RequestRating::kSecondColour) >= 2;
        case WishKind::Shape: return design.nailShape == wish.shape;
        case WishKind::Glitter: return OnNails(design, wish.finger, [](const NailFacts& n) { return n.glitter; });
        case WishKind::Pattern: return OnNails(design, wish.finger, [](const NailFacts& n) { return n.pattern; });
        case WishKind::Decoration:
            // For a decoration or a ring, kEveryNail means that one anywhere is enough, while
            // colour, glitter and pattern must then be on all the nails.
            if (wish.finger == Wish::kEveryNail)
                return OnAnyNail(design, [&](const NailFacts& n) { return n.Has(wish.decoration); });
            return design.nails[static_cast<std::size_t>(wish.finger)].Has(wish.decoration);
        case WishKind::Ring:
            if (wish.finger == Wish::kEveryNail)
                return std::find(design.rings.begin(), design.rings.end(), true) != design.rings.end();
            return design.rings[static_cast<std::size_t>(wish.finger)];
        case WishKind::Bracelet: return design.bracelet;
        case WishKind::Tattoo: return design.tattoos > 0;
    }
    // The switch has no default, so a compiler can warn when a WishKind has no case. A value
    // outside the enum counts as not met.
    return false;
}

std::string Praise(const Wish& wish) {
    const bool every = wish.finger == Wish::kEveryNail;
    switch (wish.kind) {
        case WishKind::Colour:
            return every ? "Lovely " + Colour(wish.colour) + "!"
                         : "Lovely " + Colour(wish.colour) + " " + Finger(wish.finger) + "!";
        case WishKind::TwoColours: return "Two colours, beautifully matched!";
        case WishKind::Shape: return "Perfect " + std::string(RequestCard::ShapeName(wish.shape)) + " shape!";
        case WishKind::Glitter:
            return every ? "Such sparkle!" : "Glitter on the " + Finger(wish.finger) + ", gorgeous!";
        case WishKind::Pattern:
            return every ? "What a pattern!" : "Love the pattern on the " + Finger(wish.finger) + "!";
        case WishKind::Decoration:
            // This wording has no form for every nail; with kEveryNail, FingerName supplies "nail"
            // and the line reads "The star on the nail is darling!".
            return "The " + std::string(wish.decoration) + " on the " + Finger(wish.finger) + " is darling!";
        case WishKind::Ring:
            return every ? "What a pretty ring!" : "The ring on the " + Finger(wish.finger) + " is perfect!";
        case WishKind::Bracelet: return "The bracelet finishes the look!";
        case WishKind::Tattoo: return "The tattoo is so cute!";
    }
    return {};
}

// The counterpart of Praise, with the same split between every nail and one finger. For colour,
// glitter and pattern the wording says "not every nail", because Met fails as soon as one nail
// lacks it.
std::string Missing(const Wish& wish) {
    const bool every = wish.finger == Wish::kEveryNail;
    switch (wish.kind) {
        case WishKind::Colour:
            return every ? "Not every nail is " + Colour(wish.colour) + " yet"
                         : TheFinger(wish.finger) + " is not " + Colour(wish.colour);
        case WishKind::TwoColours: return "I hoped for two colours";
        case WishKind::Shape: return "I wanted " + std::string(RequestCard::ShapeName(wish.shape)) + " nails";
        case WishKind::Glitter:
            return every ? "Not every nail has glitter" : TheFinger(wish.finger) + " has no glitter";
        case WishKind::Pattern:
            return every ? "Not every nail has a pattern" : TheFinger(wish.finger) + " has no pattern";
        case WishKind::Decoration:
            return "The " + std::string(wish.decoration) + " is missing from the " + Finger(wish.finger);
        case WishKind::Ring: return every ? "No ring yet" : TheFinger(wish.finger) + " has no ring";
        case WishKind::Bracelet: return "No bracelet yet";
        case WishKind::Tattoo: return "No tattoo yet";
    }
    return {};
}

}  // namespace

RequestRating RequestRating::Rate(const Request& request, const DesignFacts& design) {
    RequestRating rating;
    for (const Wish& wish : request.wishes) {
        const bool met = Met(wish, design);
        rating.met += met ? 1 : 0;
        rating.lines.push_back(met ? Praise(wish) : Missing(wish));
    }
    const int wishes = static_cast<int>(request.wishes.size());
    // The test for no wishes comes first because it also guards the division; such a request gets
    // 3 stars. Multiplying before dividing matters in whole numbers: three of four gives 1 + 6 / 4
    // = 2, where met / wishes alone would be 0. One of three gives 1 + 2 / 3 = 1, so a single wish
    // met doesn't always raise the stars.
    rating.stars = wishes == 0 || rating.met == wishes ? 3 : 1 + 2 * rating.met / wishes;
    return rating;
}

}  // namespace lacquerly
