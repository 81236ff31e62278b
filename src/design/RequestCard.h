#pragma once
// A client's request: a short list of wishes about the design ("pink nails", "a star on the
// ring finger", "and a bracelet"), the sentence she says, and which client says it. The
// game carries a fixed book of templates; the day decides which one is the day's request,
// the same for every player, and three more are on offer at any time.
//
// Rules:
// - Wishes use the design's own vocabulary: colour families, the nail shapes' names, glitter
//   and pattern, decoration kinds, fingers, rings, the bracelet and tattoos.
// - The sentence is built from the wishes, so that what is asked and what is rated can
//   never disagree.
// - Everything is decided by the date alone: no clock, network or random device.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/ColourFamily.h"

namespace lacquerly {

enum class WishKind : std::uint8_t { Colour, TwoColours, Shape, Glitter, Pattern, Decoration, Ring, Bracelet, Tattoo };

struct Wish {
    static constexpr int kEveryNail = -1;  // as a finger: every nail (or, for a ring, any)

    WishKind kind = WishKind::Colour;
    int finger = kEveryNail;                   // 0 thumb to 4 little
    ColourFamily colour = ColourFamily::Pink;  // Colour
    int shape = 0;                             // Shape: index into the nail shapes
    std::string_view decoration;               // Decoration: a kind ("star")

    // The wishes as the book writes them.
    static Wish Of(WishKind kind, int finger = kEveryNail);
    static Wish Colour(ColourFamily family, int finger = kEveryNail);
    static Wish Shape(int shape);
    static Wish Decoration(std::string_view kind, int finger);
};

struct Request {
    int id = 0;      // the template's place in the book, stable between versions
    int client = 0;  // which portrait asks, 0 to kClients - 1
    std::vector<Wish> wishes;
};

struct CalendarDay {
    int year = 2026, month = 1, day = 1;
};

class RequestCard {
public:
    static constexpr int kClients = 8;
    static constexpr int kMoreRequests = 3;

    // Every template, in book order.
    static const std::vector<Request>& Templates();
    // The template with this id, or nullptr.
    static const Request* Find(int id);
    // What the client says ("Pink nails with a star on the ring finger").
    static std::string Sentence(const Request& request);

    // The day's request, and three others for the same day (none of them the day's).
    static const Request& OfTheDay(CalendarDay day);
    static std::array<const Request*, kMoreRequests> MoreFor(CalendarDay day);
    // Today on this device's calendar, unless a day is set (tests and tours pin one).
    static CalendarDay Today();
    static inline std::optional<CalendarDay> todayOverride;

    // Names as a sentence says them.
    static std::string_view FingerName(int finger);  // "ring finger", "thumb"
    static std::string_view ShapeName(int shape);    // "almond"
    static constexpr int kShapes = 8;
};

}  // namespace lacquerly
