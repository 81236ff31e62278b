#pragma once
// What a client looks at when she judges a design, read off the design itself: for each
// nail, how much of it each colour family paints, whether glitter or a pattern is on it and
// what its decorations are (a star, a heart, a rhinestone...); the nail shape, the rings,
// the bracelet and the tattoos. Requests are rated on these facts alone, so the rating is
// a pure function of the design.
//
// Rules:
// - Cover is measured on the nail's canvas inside the nail shape's mask: a pixel counts as
//   paint where it differs from the bare nail's picture, and goes to its colour's family.
// - Decoration kinds come from the catalogue picture's name (its file stem), by a fixed
//   table; a picture the table does not know gives no kind.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/ColourFamily.h"
#include "platform/Texture2D.h"

namespace lacquerly {

struct NailFacts {
    std::array<float, kColourFamilyCount> cover{};  // share of the nail each family paints
    bool glitter = false;
    bool pattern = false;
    std::vector<std::string> decorations;  // kinds, one entry per decoration kind

    // The share of the nail that is painted at all.
    float Painted() const;
    // The family that paints the most of the nail, if it paints at least `least` of it.
    std::optional<ColourFamily> Main(float least) const;
    bool Has(std::string_view decorationKind) const;
};

struct DesignFacts {
    static constexpr int kFingers = 5;  // 0 thumb, 1 index, 2 middle, 3 ring, 4 little

    std::array<NailFacts, kFingers> nails;
    int nailShape = 0;
    std::array<bool, kFingers> rings{};
    bool bracelet = false;
    int tattoos = 0;

    // The design the game holds now, measured against the bare nail picture and the nail
    // shape's mask (either may be missing: then every opaque canvas pixel is paint, inside
    // the whole canvas).
    static DesignFacts OfCurrentDesign(const platform::Texture2D* bareNail, const platform::Texture2D* shapeMask);
};

// How much of the canvas each family paints, as shares of the nail's area.
std::array<float, kColourFamilyCount> MeasureCover(const platform::Texture2D& canvas, const platform::Texture2D* bareNail,
                                                   const platform::Texture2D* shapeMask);
// The kinds of a decoration picture named `stem` ("08_star_aqua" gives star and rhinestone).
std::vector<std::string> DecorationKinds(std::string_view stem);

}  // namespace lacquerly
