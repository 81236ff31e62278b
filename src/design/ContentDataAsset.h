#pragma once
// A catalogue group: a title picture and the ordered item pictures the selection pop-up
// offers. The group's name is its key (the pop-up dispatches on it, lower-cased).
//
// Rules:
// - The groups are listed in "catalogue/catalogue.json" under the asset root:
//     {"groups": [{"name": "stickers", "title": "catalogue/stickers/title.svg",
//                  "items": ["catalogue/stickers/01_heart.svg", ...]}, ...]}
//   Paths are relative to the asset root. Item i is the i-th path of "items", in the
//   manifest's order; every editor operation addresses items by that index.
// - The catalogue is read once per run; a group is one shared object, so references to it
//   (the group shown last, a scene's nail-shape group) compare equal.
// - A missing or malformed manifest logs a warning and gives an empty catalogue; a bad
//   group entry is skipped with a warning; a missing picture shows the asset placeholder.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Texture2D.h"

namespace lacquerly {

class ContentDataAsset;
using ContentDataAssetPtr = std::shared_ptr<ContentDataAsset>;

class ContentDataAsset {
public:
    std::string name;
    platform::SpritePtr title;
    std::vector<platform::SpritePtr> content;

    // The group of that name from the catalogue (an exact match first, then one that
    // differs only in case), or nullptr with a warning.
    static ContentDataAssetPtr Load(const std::string& groupName);
    // Every group, in manifest order.
    static const std::vector<ContentDataAssetPtr>& Catalogue();
    // Builds groups from a manifest document, loading their pictures.
    static std::vector<ContentDataAssetPtr> FromManifest(const nlohmann::json& manifest);
    // Forgets the catalogue read so far; the next use reads the manifest again.
    static void UnloadCatalogue();

    static constexpr const char* kManifestPath = "catalogue/catalogue.json";
};

}  // namespace lacquerly
