// Catalogue groups from the manifest.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "design/ContentDataAsset.h"
#include "platform/AssetLoader.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

// Feeds small JSON manifests to ContentDataAsset::FromManifest and checks order, names, shared
// pictures and the handling of bad entries, then looks up groups in the game's own catalogue. The
// manifest tests use only the list they get back. The catalogue tests go through static calls that
// keep their result, so they begin with UnloadCatalogue to force a fresh load. The log capture is
// static as well and is cleared before its lines are counted or searched.
TEST(ContentDataAssetManifest, KeepsGroupsAndItemsInManifestOrder) {
    const auto manifest = nlohmann::json::parse(R"({"groups": [
        {"name": "shapes", "title": "nails/bare_nail.svg",
         "items": ["nails/shapes/shape_02_squoval.svg", "nails/shapes/shape_00_oval.svg", "nails/shapes/shape_01_almond.svg"]},
        {"name": "empty", "title": "nails/bare_nail.svg", "items": []}
    ]})");
    const auto groups = ContentDataAsset::FromManifest(manifest);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->name, "shapes");
    EXPECT_EQ(groups[1]->name, "empty");
    ASSERT_EQ(groups[0]->content.size(), 3u);
    EXPECT_EQ(groups[0]->content[0]->name, "shape_02_squoval") << "item 0 is the manifest's first path";
    EXPECT_EQ(groups[0]->content[1]->name, "shape_00_oval");
    EXPECT_EQ(groups[0]->content[2]->name, "shape_01_almond");
    ASSERT_TRUE(groups[0]->title);
    EXPECT_EQ(groups[0]->title->name, "bare_nail");
    EXPECT_TRUE(groups[1]->content.empty());
}

TEST(ContentDataAssetManifest, PicturesAreTheSharedAssetSprites) {
    const auto manifest = nlohmann::json::parse(
        R"({"groups": [{"name": "a", "title": "nails/bare_nail.svg", "items": ["nails/shapes/shape_00_oval.svg"]}]})");
    // Two independent passes over the same manifest have to give the same sprite pointer, which
    // works only if both take the picture from the loader's shared store.
    const auto once = ContentDataAsset::FromManifest(manifest);
    const auto again = ContentDataAsset::FromManifest(manifest);
    EXPECT_EQ(once[0]->content[0], again[0]->content[0]) << "pictures are references, compared by identity";
    EXPECT_EQ(once[0]->content[0], platform::AssetLoader::LoadSprite("nails/shapes/shape_00_oval.svg"));
}

TEST(ContentDataAssetManifest, BadEntriesAreSkippedButItemIndexesHold) {
    // Lines captured earlier would otherwise count towards the total checked at the end.
    platform::Log::ClearCapture();
    // Three faults are mixed in: a group without a name, a string where a group belongs, and a
    // number among the items.
    const auto manifest = nlohmann::json::parse(R"({"groups": [
        {"title": "nails/bare_nail.svg", "items": []},
        "not a group",
        {"name": "kept", "items": ["nails/shapes/shape_00_oval.svg", 42, "nails/shapes/shape_01_almond.svg"]}
    ]})");
    const auto groups = ContentDataAsset::FromManifest(manifest);
    ASSERT_EQ(groups.size(), 1u) << "groups without a name are skipped";
    EXPECT_EQ(groups[0]->name, "kept");
    EXPECT_EQ(groups[0]->title, nullptr) << "no title given";
    ASSERT_EQ(groups[0]->content.size(), 3u) << "a bad item keeps its slot so later items keep their index";
    // The 42 still takes up slot 1, so the almond stays at index 2. Dropping the bad item would
    // shift it to 1.
    EXPECT_EQ(groups[0]->content[2]->name, "shape_01_almond");
    // At least one line for each of the three faults; extra lines are allowed.
    EXPECT_GE(platform::Log::LineCount(), 3u);
}

TEST(ContentDataAssetManifest, MissingPicturesShowThePlaceholder) {
    const auto manifest = nlohmann::json::parse(
        R"({"groups": [{"name": "a", "title": "nails/bare_nail.svg", "items": ["catalogue/no_such_picture.svg"]}]})");
    const auto groups = ContentDataAsset::FromManifest(manifest);
    ASSERT_EQ(groups[0]->content.size(), 1u);
    // A picture that cannot be loaded still gives a sprite with a texture, recognised below by its
    // width. The ASSERT protects the dereference that follows.
    ASSERT_TRUE(groups[0]->content[0] && groups[0]->content[0]->texture);
    EXPECT_EQ(groups[0]->content[0]->texture->width(), platform::AssetLoader::kPlaceholderSize);
}

TEST(ContentDataAssetManifest, NoGroupsListGivesNoGroups) {
    // A missing key, a value of the wrong type and a top level that is not an object. All three
    // are valid JSON, so parsing succeeds and FromManifest itself has to cope.
    for (const char* text : {R"({})", R"({"groups": 3})", R"([])"}) {
        platform::Log::ClearCapture();
        EXPECT_TRUE(ContentDataAsset::FromManifest(nlohmann::json::parse(text)).empty()) << text;
        EXPECT_TRUE(platform::Log::ContainsSubstring("groups")) << text;
    }
}

// The game's own catalogue.
TEST(ContentDataAssetCatalogue, HasTheGroupsTheEditorsUse) {
    // Both caches are dropped before the capture is cleared, so the Catalogue call below has to
    // load every picture again and log its failures here. A cached picture would log nothing.
    ContentDataAsset::UnloadCatalogue();
    platform::AssetLoader::ClearCache();
    platform::Log::ClearCapture();
    ASSERT_FALSE(ContentDataAsset::Catalogue().empty()) << "no groups in " << ContentDataAsset::kManifestPath;
    for (const std::string& line : platform::Log::Lines())
        EXPECT_EQ(line.find("cannot load picture"), std::string::npos) << line;
    for (const char* name : {"nailshapes", "glitterynailpolish", "patterns", "stickers", "decals", "rhinestones",
                             "rings", "bracelets", "tattoos"}) {
        const ContentDataAssetPtr group = ContentDataAsset::Load(name);
        ASSERT_TRUE(group) << "no group \"" << name << "\" in " << ContentDataAsset::kManifestPath;
        EXPECT_FALSE(group->content.empty()) << name;
        EXPECT_TRUE(group->title) << name << " has no title picture";
        // A bad item leaves its slot in the list, so the pointer is tested before its texture.
        for (std::size_t i = 0; i < group->content.size(); ++i)
            EXPECT_TRUE(group->content[i] && group->content[i]->texture) << name << " item " << i;
    }
}

TEST(ContentDataAssetCatalogue, AGroupIsOneSharedObject) {
    ContentDataAsset::UnloadCatalogue();
    const ContentDataAssetPtr first = ContentDataAsset::Load("stickers");
    ASSERT_TRUE(first);
    // Equality of pointers is meant here, not equal contents. An unknown name gives null.
    EXPECT_EQ(ContentDataAsset::Load("stickers"), first);
    EXPECT_EQ(ContentDataAsset::Load("no such group"), nullptr);
}

TEST(ContentDataAssetCatalogue, NamesMatchWhateverTheirCase) {
    ContentDataAsset::UnloadCatalogue();
    // The upper-case lookup comes first after unloading, so it cannot lean on an earlier
    // lower-case one.
    const ContentDataAssetPtr upper = ContentDataAsset::Load("STICKERS");
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->name, "stickers") << "the group keeps its own name";
    EXPECT_EQ(upper, ContentDataAsset::Load("stickers"));
}

}  // namespace
}  // namespace lacquerly
