#pragma once
// Loading pictures and data files from the asset root (Application::assetRoot()).
//
// Rules:
// - Paths are relative to the asset root, with '/' ("catalogue/rings/ring3.png").
// - Pictures are PNG or SVG, by the path's extension: a path ending in ".svg" is read as an
//   SVG only, any other as a PNG only (no other format is decoded, whatever its bytes say).
//   An SVG is rasterised at the size its root element declares, or at the size asked for.
//   A picture larger than PictureHeader::kMaxSide a side is refused before anything is
//   allocated for it. Every texture is RGBA32 with row 0 at the bottom.
// - Loads are cached by path (and size) for as long as something holds the picture: the
//   same path gives the same shared texture and the same shared sprite, because catalogue
//   pictures are compared by reference. A picture nothing holds any more is freed, but
//   for the most recently loaded ones within a small budget (kRecentBudgetBytes, counted
//   as 4 bytes a pixel), which the next scene is likely to show again.
// - Pictures keep their pixels on the GPU: a loaded texture is deferred (Texture2D.h),
//   its main-memory pixels dropped once the renderer has them and decoded again when code
//   reads them. An SVG the build rasterised (at its own size, as a PNG under the raster
//   root, see DefaultRasterRoot) is not even decoded until it is first drawn or read.
// - A missing or bad picture logs "WARNING: ..." naming the path once and gives a visible
//   placeholder (64 x 64 magenta and black checks), never nullptr; later loads of that
//   path return the same placeholder while it is held.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Texture2D.h"

namespace platform {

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

    // --- Recent pictures kept when nothing holds them
    static constexpr std::size_t kRecentBudgetBytes = 16u << 20;
    // A new budget (tests); forgets the recent pictures kept so far.
    static void SetRecentBudget(std::size_t bytes);
    // The keys ("path", or "path@WxH" for a sized SVG) of the recent pictures, newest first.
    static std::vector<std::string> RecentPictures();

    // --- SVGs rasterised by the build
    // The folder holding <path>.png for each <path> of an SVG, or std::nullopt for the
    // default; "" for none (every SVG is rasterised when loaded).
    static void SetRasterRoot(std::optional<std::string> folder);
    // The "raster" folder beside the asset root (share/lacquerly/raster beside
    // share/lacquerly/assets, in the build tree as installed), else "".
    // On Android: the folder of the package's assets that holds the rasterised art.
    static std::string DefaultRasterRoot();
    static constexpr const char* kAndroidRasterFolder = "raster";
};

}  // namespace platform
