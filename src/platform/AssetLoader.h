#pragma once
// Loading pictures and data files from the asset root (Application::assetRoot()).
//
// Rules:
// - Paths are relative to the asset root, with '/' ("catalogue/rings/ring3.png").
// - Pictures are PNG or SVG. An SVG is rasterised at its own size, or at the size asked
//   for. Every texture is RGBA32 with row 0 at the bottom.
// - Loads are cached by path (and size): the same path gives the same shared texture and
//   the same shared sprite, because catalogue pictures are compared by reference.
// - A missing or bad picture logs "WARNING: ..." naming the path once and gives a visible
//   placeholder (64 x 64 magenta and black checks), never nullptr; later loads of that
//   path return the same placeholder.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Texture2D.h"

namespace engine {

class AssetLoader {
public:
    // --- Pictures
    static TexturePtr LoadTexture(const std::string& relativePath);
    // An SVG rasterised at width x height (a PNG ignores the size and loads as it is).
    static TexturePtr LoadTexture(const std::string& relativePath, int width, int height);
    // A sprite covering the whole texture, named after the file without its extension.
    static SpritePtr LoadSprite(const std::string& relativePath);

    // What a missing picture looks like; a new texture on every call.
    static TexturePtr MakePlaceholderTexture();
    static constexpr int kPlaceholderSize = 64;
    static constexpr int kPlaceholderCheck = 8;  // side of one check, in pixels

    // --- Data
    // A JSON document, or std::nullopt with a warning when missing or malformed. Not cached.
    static std::optional<nlohmann::json> LoadJson(const std::string& relativePath);

    // Forgets every cached texture and sprite; holders keep theirs alive.
    static void ClearCache();
};

}  // namespace engine
