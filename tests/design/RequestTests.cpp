// Client requests: the colour words, the sentences, the day's choice and the rating, all
// pure functions of a date, a request and a design's facts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "design/ColourFamily.h"
#include "design/DesignFacts.h"
#include "design/GlobalVariables.h"
#include "design/RequestCard.h"
#include "design/RequestRating.h"

namespace lacquerly {
namespace {

using F = ColourFamily;

struct ColourCase {
    const char* name;
    std::uint8_t r, g, b;
    F family;
};

class ColourFamilies : public ::testing::TestWithParam<ColourCase> {};

// The palette's own colours and the glitters' base colours land where a player would say.
TEST_P(ColourFamilies, ClassifyAsAPlayerWouldNameThem) {
    const ColourCase& c = GetParam();
    // Compares the names and not the enum values, so a failure prints words such as the two
    // colours instead of raw numbers.
    EXPECT_EQ(ColourFamilyName(ClassifyColour(c.r, c.g, c.b)), ColourFamilyName(c.family)) << c.name;
}

// Several rows sit close to a border: PalePink is still pink though nearly white, SilverGlitter at
// about 200 counts as white, and Plum is purple while the brighter Berry is pink. The function at
// the end turns each name into the test's name, and gtest accepts only letters, digits and
// underscores there, so names are written as one word.
INSTANTIATE_TEST_SUITE_P(
    Palette, ColourFamilies,
    ::testing::Values(ColourCase{"Cherry", 220, 30, 62, F::Red}, ColourCase{"Tangerine", 255, 146, 48, F::Orange},
                      ColourCase{"Sunshine", 255, 212, 64, F::Yellow}, ColourCase{"Mint", 112, 218, 176, F::Green},
                      ColourCase{"Emerald", 22, 150, 112, F::Green}, ColourCase{"Sky", 96, 178, 240, F::Blue},
                      ColourCase{"Navy", 38, 52, 122, F::Blue}, ColourCase{"Lavender", 182, 150, 232, F::Purple},
                      ColourCase{"Plum", 122, 42, 112, F::Purple}, ColourCase{"Bubblegum", 255, 122, 182, F::Pink},
                      ColourCase{"Berry", 200, 40, 120, F::Pink}, ColourCase{"Nude", 232, 186, 166, F::Nude},
                      ColourCase{"Snow", 250, 250, 250, F::White}, ColourCase{"Midnight", 32, 30, 38, F::Black},
                      ColourCase{"Lilac", 214, 190, 250, F::Purple}, ColourCase{"GoldGlitter", 226, 182, 86, F::Yellow},
                      ColourCase{"SilverGlitter", 200, 200, 206, F::White},
                      ColourCase{"PalePink", 255, 205, 215, F::Pink}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Sentences

struct SentenceCase {
    // Their order matters, as the sentence puts wishes of the same sort in the order given.
    std::vector<Wish> wishes;
    const char* sentence;
};

// Short forms for the tables below. Leaving out the finger means the whole hand for colour,
// glitter and pattern; for a ring it means that any finger will do, as the AnyRing row shows.
Wish Kind(WishKind kind, int finger = Wish::kEveryNail) { return Wish::Of(kind, finger); }
Wish Colour(F f, int finger = Wish::kEveryNail) { return Wish::Colour(f, finger); }
Wish Deco(std::string_view kind, int finger) { return Wish::Decoration(kind, finger); }
// The number is the one GlobalVariables keeps as the nail shape. In these tables 1 reads as almond
// and 4 as stiletto.
Wish Shape(int shape) { return Wish::Shape(shape); }

TEST(RequestSentence, SaysEveryWishInTheDesignsOwnWords) {
    // A colour or shape for the whole hand leads the sentence, and both together share one noun:
    // "Red stiletto nails". Wishes for single nails follow after "with". Ring, bracelet and tattoo
    // come last, after a comma and "and". Fingers count from 0, the thumb, to 4, the little
    // finger.
    const std::vector<SentenceCase> cases{
        {{Colour(F::Pink), Deco("star", 3)}, "Pink nails with a star on the ring finger"},
        {{Kind(WishKind::Glitter), Kind(WishKind::Bracelet)}, "Glitter on every nail, and a bracelet"},
        {{Shape(1), Kind(WishKind::TwoColours)}, "Almond nails in two colours"},
        {{Colour(F::Red), Shape(4)}, "Red stiletto nails"},
        {{Kind(WishKind::Pattern), Kind(WishKind::Ring)}, "A pattern on every nail, and a ring"},
        {{Colour(F::Purple), Kind(WishKind::Glitter, 3), Kind(WishKind::Ring, 3)},
         "Purple nails with glitter on the ring finger, and a ring on the ring finger"},
        {{Colour(F::Red, 0), Colour(F::Pink, 1)}, "A red thumb and a pink index finger"},
        {{Colour(F::Pink), Kind(WishKind::Ring, 3), Kind(WishKind::Bracelet), Kind(WishKind::Tattoo)},
         "Pink nails, and a ring on the ring finger, a bracelet and a tattoo"},
        {{Kind(WishKind::Glitter), Kind(WishKind::Tattoo)}, "Glitter on every nail, and a tattoo"},
        {{Kind(WishKind::Pattern, 0), Deco("music note", 4)},
         "A pattern on the thumb and a music note on the little finger"},
    };
    // The two leading zeros are placeholders; the sentence here depends on the wishes alone.
    for (const SentenceCase& c : cases) EXPECT_EQ(RequestCard::Sentence({0, 0, c.wishes}), c.sentence);
}

TEST(RequestBook, HasManyDistinctRequestsFromEveryClient) {
    const auto& all = RequestCard::Templates();
    // Fatal, so that an empty or shortened book stops the test before the loops pass for want of
    // requests.
    ASSERT_GE(all.size(), 40u);
    std::set<std::string> sentences;
    std::set<int> clients;
    std::set<WishKind> kinds;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].id, static_cast<int>(i)) << "ids are places in the book";
        // insert reports false when the sentence is already there. Two requests with different
        // wishes that happen to read the same count as repeats too, because the player sees only
        // the sentence.
        EXPECT_TRUE(sentences.insert(RequestCard::Sentence(all[i])).second)
            << "asked twice: " << RequestCard::Sentence(all[i]);
        EXPECT_FALSE(all[i].wishes.empty());
        clients.insert(all[i].client);
        for (const Wish& w : all[i].wishes) kinds.insert(w.kind);
        // Compares addresses: Find must give the entry in the book itself, not a copy.
        EXPECT_EQ(RequestCard::Find(all[i].id), &all[i]);
    }
    EXPECT_EQ(clients.size(), static_cast<std::size_t>(RequestCard::kClients)) << "every portrait asks something";
    // Colour, shape, decoration, glitter, pattern, two colours, ring, bracelet and tattoo. The
    // number is written out, so a new kind needs a request that asks for it and a new count here.
    EXPECT_EQ(kinds.size(), 9u) << "every kind of wish is asked somewhere";
    // One step outside the book at either end gives null and not the nearest request.
    EXPECT_EQ(RequestCard::Find(-1), nullptr);
    EXPECT_EQ(RequestCard::Find(static_cast<int>(all.size())), nullptr);
}

// Every decoration kind a request names is one the catalogue's decorations have.
TEST(RequestBook, AsksOnlyForDecorationsTheCatalogueHas) {
    // Written out by hand, so a new decoration that a request asks for must be added here as well.
    // The kinds are worked out from these names, and one name may give several: "10_moonstars"
    // gives both moon and star.
    const std::vector<std::string> stems{
        "01_swirl",     "02_rose",      "03_snowflake",     "04_fern",       "05_butterfly", "06_lightning",
        "07_evileye",   "08_music",     "09_feather",       "10_moonstars",  "11_sun",       "12_blossom",
        "13_goldheart", "14_dragonfly", "01_round_crystal", "03_heart_ruby", "08_star_aqua", "11_pearl"};
    std::set<std::string> offered;
    for (const std::string& stem : stems)
        for (const std::string& kind : DecorationKinds(stem)) offered.insert(kind);
    for (const Request& r : RequestCard::Templates()) {
        for (const Wish& w : r.wishes) {
            // The decoration name has a meaning only for this kind of wish, so the others are
            // passed over.
            if (w.kind != WishKind::Decoration) continue;
            EXPECT_TRUE(offered.count(std::string(w.decoration))) << w.decoration;
        }
    }
    // A name without a known kind gives an empty list, so an unknown picture meets no decoration
    // wish.
    EXPECT_TRUE(DecorationKinds("no_such_picture").empty());
}

// --- The day's request

TEST(DayRequest, IsTheSameForADayAndChangesFromDayToDay) {
    // Pinned: every player, on every version, gets the same request on the same day, so a
    // change to the choice (or to the book's order) shows here before it reaches players.
    EXPECT_EQ(RequestCard::OfTheDay({2026, 12, 24}).id, 24);
    EXPECT_EQ(RequestCard::OfTheDay({2027, 1, 1}).id, 7);
    EXPECT_EQ(RequestCard::Sentence(RequestCard::OfTheDay({2027, 2, 14})),
              "Blue nails with a pattern on the ring finger");
    const auto more = RequestCard::MoreFor({2027, 1, 1});
    // The order is pinned along with the choice: 11, 8, 26 in another order would fail. None of
    // them is 7, the request of that day.
    EXPECT_EQ((std::array<int, 3>{more[0]->id, more[1]->id, more[2]->id}), (std::array<int, 3>{11, 8, 26}));
    std::set<int> seen;
    // February 2027 has 28 days, so these are all real dates. At least 15 different requests are
    // needed, which allows up to 13 repeats: the choice need not avoid earlier days.
    for (int day = 1; day <= 28; ++day) seen.insert(RequestCard::OfTheDay({2027, 2, day}).id);
    EXPECT_GE(seen.size(), 15u) << "four weeks of requests should rarely repeat";
}

TEST(DayRequest, OffersThreeMoreThatDifferFromItAndEachOther) {
    for (int day = 1; day <= 31; ++day) {
        const CalendarDay date{2026, 12, day};
        // Starts with the day's own request, so an extra that equals it fails to insert just like
        // one offered twice.
        std::set<int> ids{RequestCard::OfTheDay(date).id};
        for (const Request* more : RequestCard::MoreFor(date)) {
            // Fatal, since the next line follows the pointer.
            ASSERT_NE(more, nullptr);
            EXPECT_TRUE(ids.insert(more->id).second) << "day " << day << " offers request " << more->id << " twice";
        }
    }
}

// --- Rating

NailFacts Painted(F family, float share = 0.9f) {
    NailFacts nail;
    // The cover is an array with one share for each colour family, and the other families stay at
    // zero. The default of 0.9 counts as painted in the ratings below.
    nail.cover[static_cast<std::size_t>(family)] = share;
    return nail;
}

DesignFacts Hand(F family) {
    DesignFacts design;
    design.nails.fill(Painted(family));
    return design;
}

// One row of the rating table. The lines are expected in the order of the wishes, one for each,
// whether the wish is met or not.
struct RatingCase {
    const char* name;
    std::vector<Wish> wishes;
    DesignFacts design;
    int stars;
    std::vector<std::string> lines;
};

DesignFacts PinkWithStarOnRing() {
    DesignFacts d = Hand(F::Pink);
    // The star comes second, after a rhinestone, so the rating has to search the nail's
    // decorations and not look at the first alone.
    d.nails[3].decorations = {"rhinestone", "star"};
    return d;
}

DesignFacts PinkWithStarOnThumb() {
    DesignFacts d = Hand(F::Pink);
    // Same star, wrong finger: it must not count for a wish that names the ring finger.
    d.nails[0].decorations = {"star"};
    return d;
}

DesignFacts FourPinkOneBlue() {
    DesignFacts d = Hand(F::Pink);
    // The middle nail alone is blue. This breaks "pink on every nail", and it also serves as the
    // design in two colours.
    d.nails[2] = Painted(F::Blue);
    return d;
}

DesignFacts HalfPaintedPink() {
    DesignFacts d;
    // Each nail is pink, but on only 0.3 of its surface. That is too little for a colour wish,
    // while the 0.9 of Painted is enough.
    d.nails.fill(Painted(F::Pink, 0.3f));
    return d;
}

DesignFacts GlitterAndBracelet(bool lastNailGlitter, bool bracelet) {
    DesignFacts d = Hand(F::Yellow);
    for (NailFacts& n : d.nails) n.glitter = true;
    // Comes after the loop, which has just set glitter on each nail; the other way round, the loop
    // would undo it.
    d.nails[4].glitter = lastNailGlitter;
    d.bracelet = bracelet;
    return d;
}

DesignFacts Almond(bool twoColours) {
    // The second colour comes from FourPinkOneBlue, so the two designs differ in one nail and
    // nothing else.
    DesignFacts d = twoColours ? FourPinkOneBlue() : Hand(F::Pink);
    d.nailShape = 1;
    return d;
}

DesignFacts Jewelled(bool ringOnRing, bool tattoo) {
    DesignFacts d = Hand(F::Pink);
    // Index 3 is the ring finger and index 1 the index finger, so there is a ring on the hand in
    // both cases and only its place varies.
    d.rings[ringOnRing ? 3 : 1] = true;
    d.tattoos = tattoo ? 1 : 0;
    return d;
}

class Rating : public ::testing::TestWithParam<RatingCase> {};

TEST_P(Rating, GivesStarsAndALinePerWish) {
    const RatingCase& c = GetParam();
    // The rating looks only at the wishes and the facts, so the id and client may be zero.
    const RequestRating rating = RequestRating::Rate({0, 0, c.wishes}, c.design);
    EXPECT_EQ(rating.stars, c.stars);
    EXPECT_EQ(rating.lines, c.lines);
}

// Three stars when each wish is met, two when some are and one when none is: two of three wishes
// give 2, and so does one of two. Even the bare design gets one star. In OneNailColour the middle
// finger is blue as wished but the thumb is pink and not red, so one wish of two is met and the
// result is 2.
INSTANTIATE_TEST_SUITE_P(
    Table, Rating,
    ::testing::Values(RatingCase{"AllMet",
                                 {Colour(F::Pink), Deco("star", 3)},
                                 PinkWithStarOnRing(),
                                 3,
                                 {"Lovely pink!", "The star on the ring finger is darling!"}},
                      RatingCase{"StarOnTheWrongFinger",
                                 {Colour(F::Pink), Deco("star", 3)},
                                 PinkWithStarOnThumb(),
                                 2,
                                 {"Lovely pink!", "The star is missing from the ring finger"}},
                      RatingCase{"OneNailAnotherColour",
                                 {Colour(F::Pink), Deco("star", 3)},
                                 FourPinkOneBlue(),
                                 1,
                                 {"Not every nail is pink yet", "The star is missing from the ring finger"}},
                      RatingCase{
                          "TooLittlePaint", {Colour(F::Pink)}, HalfPaintedPink(), 1, {"Not every nail is pink yet"}},
                      RatingCase{"BareDesign",
                                 {Kind(WishKind::Glitter), Kind(WishKind::Bracelet)},
                                 DesignFacts{},
                                 1,
                                 {"Not every nail has glitter", "No bracelet yet"}},
                      RatingCase{"GlitterMissingOnOneNail",
                                 {Kind(WishKind::Glitter), Kind(WishKind::Bracelet)},
                                 GlitterAndBracelet(false, true),
                                 2,
                                 {"Not every nail has glitter", "The bracelet finishes the look!"}},
                      RatingCase{"GlitterAndBracelet",
                                 {Kind(WishKind::Glitter), Kind(WishKind::Bracelet)},
                                 GlitterAndBracelet(true, true),
                                 3,
                                 {"Such sparkle!", "The bracelet finishes the look!"}},
                      RatingCase{"AlmondInTwoColours",
                                 {Shape(1), Kind(WishKind::TwoColours)},
                                 Almond(true),
                                 3,
                                 {"Perfect almond shape!", "Two colours, beautifully matched!"}},
                      RatingCase{"AlmondInOneColour",
                                 {Shape(1), Kind(WishKind::TwoColours)},
                                 Almond(false),
                                 2,
                                 {"Perfect almond shape!", "I hoped for two colours"}},
                      RatingCase{"WrongShape",
                                 {Shape(4), Kind(WishKind::TwoColours)},
                                 Almond(true),
                                 2,
                                 {"I wanted stiletto nails", "Two colours, beautifully matched!"}},
                      RatingCase{"RingOnTheRightFingerNoTattoo",
                                 {Colour(F::Pink), Kind(WishKind::Ring, 3), Kind(WishKind::Tattoo)},
                                 Jewelled(true, false),
                                 2,
                                 {"Lovely pink!", "The ring on the ring finger is perfect!", "No tattoo yet"}},
                      RatingCase{"RingOnTheWrongFinger",
                                 {Colour(F::Pink), Kind(WishKind::Ring, 3), Kind(WishKind::Tattoo)},
                                 Jewelled(false, true),
                                 2,
                                 {"Lovely pink!", "The ring finger has no ring", "The tattoo is so cute!"}},
                      RatingCase{"AnyRing", {Kind(WishKind::Ring)}, Jewelled(false, false), 3, {"What a pretty ring!"}},
                      RatingCase{"OneNailColour",
                                 {Colour(F::Blue, 2), Colour(F::Red, 0)},
                                 FourPinkOneBlue(),
                                 2,
                                 {"Lovely blue middle finger!", "The thumb is not red"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Reading the facts off a design

platform::TexturePtr Filled(int w, int h, platform::Color32 c) {
    // Each pixel is written, so the pictures compared below hold no value that the test did not
    // choose.
    auto t = std::make_shared<platform::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    return t;
}

TEST(DesignFactsCover, CountsPaintInsideTheShapeOnly) {
    const platform::Color32 bare{240, 200, 190, 255}, pink{255, 122, 182, 255}, blue{96, 178, 240, 255};
    platform::TexturePtr canvas = Filled(4, 4, bare);
    // Has only 2 by 2 pixels against the canvas's 4 by 4. Comparing pixel by pixel without scaling
    // would read outside this picture.
    platform::TexturePtr bareNail = Filled(2, 2, bare);  // smaller pictures are sampled to the canvas
    platform::TexturePtr mask = Filled(4, 4, {255, 255, 255, 255});
    // Clears one column of four, which leaves 16 - 4 = 12 pixels inside the shape. That is the
    // divisor of the shares below, not the 16 of the whole canvas.
    for (int y = 0; y < 4; ++y) mask->SetPixel(3, y, {0, 0, 0, 0});  // the right column is outside
    for (int y = 0; y < 4; ++y) canvas->SetPixel(0, y, pink);
    canvas->SetPixel(1, 0, blue);
    for (int y = 0; y < 4; ++y) canvas->SetPixel(3, y, blue);  // outside: not counted
    const auto cover = MeasureCover(*canvas, bareNail.get(), mask.get());
    // The left column gives four pink pixels and (1, 0) one blue one, out of 12. The four blue
    // pixels in the right column are outside the mask. The other seven equal the bare nail and
    // count for no family, though they stay in the divisor.
    EXPECT_FLOAT_EQ(cover[static_cast<std::size_t>(F::Pink)], 4.0f / 12.0f);
    EXPECT_FLOAT_EQ(cover[static_cast<std::size_t>(F::Blue)], 1.0f / 12.0f);
    EXPECT_FLOAT_EQ(cover[static_cast<std::size_t>(F::Nude)], 0.0f) << "the bare nail is not paint";

    const auto unmasked = MeasureCover(*canvas, nullptr, nullptr);
    // Without a mask the right column counts too: 1 + 4 blue pixels, now out of all 16. Both
    // pictures may be null.
    EXPECT_FLOAT_EQ(unmasked[static_cast<std::size_t>(F::Blue)], 5.0f / 16.0f);
}

TEST(DesignFactsOfCurrentDesign, ReadsEveryPartOfTheHeldDesign) {
    // Starts from a bare design, since the facts are read from static state and anything left by
    // another test would show up in them.
    GlobalVariables::ResetToLaunchState();
    GlobalVariables::nailTextures[2] = Filled(3, 3, {220, 30, 62, 255});
    // Glitter and pattern go on different fingers, so a mix-up of the two flags or of the indices
    // shows. Nail 4 has no picture at all, and its pattern must be reported all the same.
    GlobalVariables::nailFinishes[2].glitter = true;
    GlobalVariables::nailFinishes[4].pattern = true;
    // A list of one decoration. Its kinds come from the sprite's name and not from its pixels, so
    // a picture of a single pixel will do.
    auto list = std::make_shared<NailDecorationList>(1);
    (*list)[0].decoSprite = platform::Sprite::Create(Filled(1, 1, {}), "10_moonstars");
    GlobalVariables::nailDecoDataPerFinger[3] = list;
    GlobalVariables::savedRings[1] = platform::Sprite::Create(Filled(1, 1, {}), "01_gold_solitaire");
    GlobalVariables::currentBracelet = platform::Sprite::Create(Filled(1, 1, {}), "01_gold_chain");
    // Two default records are enough, because the facts hold only the number of tattoos.
    GlobalVariables::handTattooData->resize(2);
    GlobalVariables::currentNailShape = 5;

    // Both arguments are null, so the whole picture counts as nail: finger 2 is covered entirely
    // by the palette's Cherry, well above the 0.5 asked for below.
    const DesignFacts facts = DesignFacts::OfCurrentDesign(nullptr, nullptr);
    EXPECT_EQ(facts.nails[2].Main(0.5f), F::Red);
    // Even with a threshold as low as 0.01 there is no answer, so a nail without a picture is told
    // apart from one with very little paint.
    EXPECT_FALSE(facts.nails[0].Main(0.01f).has_value()) << "a bare nail has no colour";
    EXPECT_TRUE(facts.nails[2].glitter);
    EXPECT_FALSE(facts.nails[2].pattern);
    EXPECT_TRUE(facts.nails[4].pattern);
    EXPECT_EQ(facts.nails[3].decorations, (std::vector<std::string>{"moon", "star"}));
    EXPECT_EQ(facts.rings, (std::array<bool, 5>{false, true, false, false, false}));
    EXPECT_TRUE(facts.bracelet);
    EXPECT_EQ(facts.tattoos, 2);
    EXPECT_EQ(facts.nailShape, 5);
    // Leaves the static design bare again for the tests that run after this one.
    GlobalVariables::ResetToLaunchState();
}

}  // namespace
}  // namespace lacquerly
