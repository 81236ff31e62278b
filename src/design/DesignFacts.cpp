/*
 * Reads the design held in GlobalVariables into plain facts, without changing it. OfCurrentDesign
 * goes finger by finger; for each one the canvas pixels are measured into colour shares by
 * MeasureCover, and the decoration pictures' names are turned into kinds through a fixed table.
 * The bare nail picture and the mask may differ in size from the canvas, since both are sampled in
 * proportion to it.
 */
#include "design/DesignFacts.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "design/GlobalVariables.h"

namespace lacquerly {
namespace {

// Below this difference from the bare nail (summed over r, g, b) a pixel is the bare nail
// under a faint glint, not paint.
constexpr int kPaintDifference = 36;
// Serves both the mask and the canvas: alpha 128 and above counts, 127 and below does not.
constexpr std::uint8_t kInsideAlpha = 128;

// The pixel of `picture` at the canvas pixel (x, y) of a w x h canvas, by nearest sample.
platform::Color32 Sample(const platform::Texture2D& picture, int x, int y, int w, int h) {
    // Multiplying before dividing keeps the integer result useful, and x < w keeps it inside the
    // picture: for a 256 wide picture and a 512 wide canvas, x = 511 reads column 255.
    return picture.GetPixel(x * picture.width() / w, y * picture.height() / h);
}

bool IsPaint(platform::Color32 pixel, const platform::Texture2D* bareNail, int x, int y, int w, int h) {
    if (pixel.a < kInsideAlpha) return false;
    // With no bare nail to compare against, an opaque pixel is taken as paint.
    if (!bareNail) return true;
    const platform::Color32 bare = Sample(*bareNail, x, y, w, h);
    // The limit itself is still bare nail: 12 steps off in each channel sums to 36 and is not
    // paint, 37 is.
    return std::abs(pixel.r - bare.r) + std::abs(pixel.g - bare.g) + std::abs(pixel.b - bare.b) > kPaintDifference;
}

// The catalogue's decorations by their pictures' names; rhinestones are all "rhinestone".
const std::map<std::string_view, std::vector<std::string>>& KindTable() {
    // The keys are views of string literals, which live as long as the program, so the table never
    // holds a dangling name.
    static const std::map<std::string_view, std::vector<std::string>> table{
        {"01_swirl", {"swirl"}},
        {"02_rose", {"flower"}},
        {"03_snowflake", {"snowflake"}},
        {"04_fern", {"leaf"}},
        {"05_butterfly", {"butterfly"}},
        {"06_lightning", {"lightning"}},
        {"07_evileye", {"eye"}},
        {"08_music", {"music note"}},
        {"09_feather", {"feather"}},
        {"10_moonstars", {"moon", "star"}},
        {"11_sun", {"sun"}},
        {"12_blossom", {"flower"}},
        {"13_goldheart", {"heart"}},
        {"14_dragonfly", {"dragonfly"}},
        {"01_round_crystal", {"rhinestone"}},
        {"02_round_pink", {"rhinestone"}},
        {"03_heart_ruby", {"rhinestone", "heart"}},
        {"04_pear_sapphire", {"rhinestone"}},
        {"05_princess_emerald", {"rhinestone"}},
        {"06_marquise_amethyst", {"rhinestone"}},
        {"07_oval_topaz", {"rhinestone"}},
        {"08_star_aqua", {"rhinestone", "star"}},
        {"09_trillion_rose", {"rhinestone"}},
        {"10_baguette_crystal", {"rhinestone"}},
        {"11_pearl", {"rhinestone", "pearl"}},
        {"12_octagon_jet", {"rhinestone"}},
    };
    return table;
}

// finger indexes the global arrays unchecked and must be from 0 to kFingers - 1. A finger with no
// canvas keeps a cover of all zeros.
NailFacts NailOfCurrentDesign(int finger, const platform::Texture2D* bareNail, const platform::Texture2D* shapeMask) {
    const auto f = static_cast<std::size_t>(finger);
    NailFacts nail;
    if (const platform::TexturePtr& canvas = GlobalVariables::nailTextures[f])
        nail.cover = MeasureCover(*canvas, bareNail, shapeMask);
    nail.glitter = GlobalVariables::nailFinishes[f].glitter;
    nail.pattern = GlobalVariables::nailFinishes[f].pattern;
    if (const NailDecorationListPtr& list = GlobalVariables::nailDecoDataPerFinger[f]) {
        for (const NailDecorationData& decoration : *list) {
            if (!decoration.decoSprite) continue;
            // Each kind is listed once however many pictures give it: a "02_rose" and a
            // "12_blossom" on one nail leave a single "flower".
            for (const std::string& kind : DecorationKinds(decoration.decoSprite->name))
                if (!nail.Has(kind)) nail.decorations.push_back(kind);
        }
    }
    return nail;
}

}  // namespace

// A pixel is counted in at most one family, so the sum runs from 0 to 1, apart from float
// rounding.
float NailFacts::Painted() const {
    float sum = 0.0f;
    for (float share : cover) sum += share;
    return sum;
}

std::optional<ColourFamily> NailFacts::Main(float least) const {
    const auto most = std::max_element(cover.begin(), cover.end());
    // The second test keeps a bare nail from reporting a family when least is 0. On a tie
    // max_element returns the first, so the family declared earlier wins.
    if (*most < least || *most <= 0.0f) return std::nullopt;
    // The slot number is the enum value, so the order of ColourFamily and the layout of cover must
    // stay in step.
    return static_cast<ColourFamily>(most - cover.begin());
}

bool NailFacts::Has(std::string_view decorationKind) const {
    return std::find(decorations.begin(), decorations.end(), decorationKind) != decorations.end();
}

std::array<float, kColourFamilyCount> MeasureCover(const platform::Texture2D& canvas, const platform::Texture2D* bareNail,
                                                   const platform::Texture2D* shapeMask) {
    std::array<int, kColourFamilyCount> painted{};
    int inside = 0;
    const int w = canvas.width(), h = canvas.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (shapeMask && Sample(*shapeMask, x, y, w, h).a < kInsideAlpha) continue;
            // Bare pixels count here too, so shares are of the whole nail and not of its paint:
            // 250 red pixels among 1000 inside give 0.25.
            ++inside;
            const platform::Color32 pixel = canvas.GetPixel(x, y);
            if (IsPaint(pixel, bareNail, x, y, w, h))
                ++painted[static_cast<std::size_t>(ClassifyColour(pixel.r, pixel.g, pixel.b))];
        }
    }
    std::array<float, kColourFamilyCount> cover{};
    // A mask that lets nothing through, or an empty canvas, gives all zeros instead of a division
    // by zero.
    if (inside == 0) return cover;
    for (std::size_t i = 0; i < cover.size(); ++i)
        cover[i] = static_cast<float>(painted[i]) / static_cast<float>(inside);
    return cover;
}

std::vector<std::string> DecorationKinds(std::string_view stem) {
    const auto& table = KindTable();
    const auto found = table.find(stem);
    // The stem must match a key exactly, case included; an unknown one gives an empty list, so
    // that decoration adds nothing to the nail.
    return found == table.end() ? std::vector<std::string>{} : found->second;
}

DesignFacts DesignFacts::OfCurrentDesign(const platform::Texture2D* bareNail, const platform::Texture2D* shapeMask) {
    DesignFacts facts;
    for (int finger = 0; finger < kFingers; ++finger) {
        facts.nails[static_cast<std::size_t>(finger)] = NailOfCurrentDesign(finger, bareNail, shapeMask);
        facts.rings[static_cast<std::size_t>(finger)] = GlobalVariables::savedRings[static_cast<std::size_t>(finger)] !=
                                                        nullptr;
    }
    facts.nailShape = GlobalVariables::currentNailShape;
    facts.bracelet = GlobalVariables::currentBracelet != nullptr;
    // No tattoo list counts the same as an empty one.
    facts.tattoos = GlobalVariables::handTattooData ? static_cast<int>(GlobalVariables::handTattooData->size()) : 0;
    return facts;
}

}  // namespace lacquerly
