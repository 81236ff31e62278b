/*
 * Builds the catalogue's groups from a JSON manifest and finds them by name. Catalogue reads the
 * manifest on first use and keeps the result in one static slot that Load searches and
 * UnloadCatalogue empties. FromManifest touches no such state, so it can be run on a document of
 * its own. Bad entries cost a warning and not the whole catalogue.
 */
#include "design/ContentDataAsset.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/AssetLoader.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

// Works byte by byte; the unsigned char parameter matters because std::tolower is undefined for
// negative values.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// An empty optional means not read yet, while an empty vector means read with nothing usable. A
// failed read is therefore not repeated on each call.
std::optional<std::vector<ContentDataAssetPtr>>& LoadedCatalogue() {
    static std::optional<std::vector<ContentDataAssetPtr>> catalogue;
    return catalogue;
}

// One "groups" entry; nullptr (logged) when it is not a usable group.
ContentDataAssetPtr GroupFrom(const nlohmann::json& entry, std::size_t position) {
    const std::string where = "catalogue group " + std::to_string(position);
    // contains must come before the lookup: on a const object, operator[] requires the key to
    // exist.
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
        platform::Log::Warning("ContentDataAsset: " + where + " has no name; skipped");
        return nullptr;
    }
    auto group = std::make_shared<ContentDataAsset>();
    group->name = entry["name"].get<std::string>();
    if (entry.contains("title") && entry["title"].is_string())
        group->title = platform::AssetLoader::LoadSprite(entry["title"].get<std::string>());
    else platform::Log::Warning("ContentDataAsset: group \"" + group->name + "\" has no title picture");
    // A group without items is still returned, with empty content, so it can be found by name.
    if (!entry.contains("items") || !entry["items"].is_array()) {
        platform::Log::Warning("ContentDataAsset: group \"" + group->name + "\" has no item list");
        return group;
    }
    for (const auto& item : entry["items"]) {
        if (!item.is_string()) {
            // Keeping the slot keeps every later item at its manifest index.
            platform::Log::Warning("ContentDataAsset: group \"" + group->name + "\" has an item that is not a path");
            group->content.push_back(platform::AssetLoader::LoadSprite(""));
            continue;
        }
        group->content.push_back(platform::AssetLoader::LoadSprite(item.get<std::string>()));
    }
    return group;
}

}  // namespace

std::vector<ContentDataAssetPtr> ContentDataAsset::FromManifest(const nlohmann::json& manifest) {
    std::vector<ContentDataAssetPtr> groups;
    if (!manifest.is_object() || !manifest.contains("groups") || !manifest["groups"].is_array()) {
        platform::Log::Warning("ContentDataAsset: the catalogue manifest has no \"groups\" list");
        return groups;
    }
    // Counts skipped entries too, so the number in a warning is the entry's index in the manifest
    // and not in the returned list.
    std::size_t position = 0;
    for (const auto& entry : manifest["groups"]) {
        ContentDataAssetPtr group = GroupFrom(entry, position++);
        if (!group) continue;
        // A duplicate is reported but stays in the list; Load stops at the first match, which is
        // what makes the earlier one win.
        for (const ContentDataAssetPtr& earlier : groups)
            if (earlier->name == group->name)
                platform::Log::Warning("ContentDataAsset: two catalogue groups are named \"" + group->name +
                                       "\"; the first one is used");
        groups.push_back(std::move(group));
    }
    return groups;
}

// The reference points into the static slot, so it is valid only until UnloadCatalogue. Groups
// held by shared pointer outlive that, but a later read makes new objects that do not compare
// equal to them.
const std::vector<ContentDataAssetPtr>& ContentDataAsset::Catalogue() {
    auto& catalogue = LoadedCatalogue();
    if (!catalogue) {
        const std::optional<nlohmann::json> manifest = platform::AssetLoader::LoadJson(kManifestPath);
        catalogue = manifest ? FromManifest(*manifest) : std::vector<ContentDataAssetPtr>{};
    }
    return *catalogue;
}

// Two full passes let an exact match beat an earlier near match: with "Rings" before "rings",
// asking for "rings" gives the second.
ContentDataAssetPtr ContentDataAsset::Load(const std::string& groupName) {
    for (const ContentDataAssetPtr& group : Catalogue())
        if (group->name == groupName) return group;
    // The pop-up dispatches on lower-cased names, so "bracelets" finds "Bracelets".
    const std::string wanted = Lowered(groupName);
    for (const ContentDataAssetPtr& group : Catalogue())
        if (Lowered(group->name) == wanted) return group;
    platform::Log::Warning("ContentDataAsset: no catalogue group named \"" + groupName + "\"");
    return nullptr;
}

void ContentDataAsset::UnloadCatalogue() { LoadedCatalogue().reset(); }

}  // namespace lacquerly
