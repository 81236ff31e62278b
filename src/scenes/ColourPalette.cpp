/*
 * Turns the colour file into the list of colours behind the nail editor's buttons. Load reads the
 * asset and FromJson walks its list, converting each entry with ColourFrom and putting the
 * fallback where that gives nothing. Position is what ties a colour to its button, so entries are
 * replaced, not skipped.
 */
#include "scenes/ColourPalette.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/AssetLoader.h"
#include "platform/JsonData.h"
#include "platform/Log.h"

namespace scenes {
namespace {

// All or nothing: a list of three channels, or one channel of 256, discards the whole colour. A
// channel of 230 becomes 230 / 255, about 0.90.
std::optional<glm::vec4> ColourFrom(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto rgba = entry.find("rgba");
    if (rgba == entry.end() || !rgba->is_array() || rgba->size() != 4) return std::nullopt;
    glm::vec4 colour{0.0f};
    for (int c = 0; c < 4; ++c) {
        const std::optional<int> channel = platform::JsonData::InRange((*rgba)[static_cast<std::size_t>(c)], 0, 255);
        if (!channel) return std::nullopt;
        colour[c] = static_cast<float>(*channel) / 255.0f;
    }
    return colour;
}

}  // namespace

ColourPalette ColourPalette::FromJson(const nlohmann::json& file) {
    ColourPalette palette;
    // find is called only on an object; anything else takes the end iterator and so shares the
    // missing-list path.
    const auto list = file.is_object() ? file.find("colors") : file.end();
    if (list == file.end() || !list->is_array()) {
        platform::Log::Warning(std::string("ColourPalette: ") + kFile +
                               " has no \"colors\" list; the nail has no colour buttons");
        return palette;
    }
    if (list->size() > static_cast<std::size_t>(kMostColours))
        platform::Log::Warning(std::string("ColourPalette: ") + kFile + " lists " + std::to_string(list->size()) +
                               " colours; the first " + std::to_string(kMostColours) + " have buttons");
    // Every pass adds exactly one colour, so the loop ends after kMostColours entries. Of 20
    // entries, those from index 16 on are not read and get no warning of their own.
    for (std::size_t i = 0; i < list->size() && palette.colours.size() < static_cast<std::size_t>(kMostColours); ++i) {
        std::optional<glm::vec4> colour = ColourFrom((*list)[i]);
        if (!colour)
            platform::Log::Warning(std::string("ColourPalette: ") + kFile + ": colors[" + std::to_string(i) +
                                   "].rgba is not four numbers from 0 to 255; that button paints white");
        palette.colours.push_back(colour.value_or(kFallback));
    }
    return palette;
}

ColourPalette ColourPalette::Load() {
    const std::optional<nlohmann::json> file = platform::AssetLoader::LoadJson(kFile);
    if (!file) return {};  // LoadJson has said why
    return FromJson(*file);
}

}  // namespace scenes
