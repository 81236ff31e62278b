#include "platform/AssetLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <list>
#include <map>
#include <mutex>
#include <set>

#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/JsonData.h"
#include "platform/Log.h"
#include "platform/PictureHeader.h"

namespace platform {
namespace {

struct Recent {
    std::string key;
    TexturePtr texture;
    SpritePtr sprite;  // kept with its texture, so that the path gives the same sprite again
};

struct Cache {
    std::mutex mutex;
    // key: path, or path@WxH for sized SVGs. Entries live as long as something holds them.
    std::map<std::string, std::weak_ptr<Texture2D>> textures;
    std::map<std::string, std::weak_ptr<Sprite>> sprites;
    std::list<Recent> recent;  // the most recently loaded first, within the budget
    std::size_t budget = AssetLoader::kRecentBudgetBytes;
    std::set<std::string> warned;
    std::optional<std::string> rasterRoot;
};

Cache& LoadedAssets() {
    static Cache c;
    return c;
}

bool IsSvgPath(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return ext == ".svg";
}

std::string FileStem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

std::size_t PictureBytes(const Texture2D& t) { return static_cast<std::size_t>(t.width()) * t.height() * 4; }

// An SVG rasterised at width x height, or at the size its root element declares (0 x 0);
// nullptr with a reason. The rasteriser always gets a size of ours, never the file's word
// for it: its surface is at most that large, whatever the rest of the file says.
TexturePtr DecodeSvg(const std::vector<std::uint8_t>& bytes, int width, int height, std::string& reason) {
    const std::optional<PictureSize> declared = PictureHeader::ReadSvg(bytes, reason);
    if (!declared) return nullptr;
    if (width == 0 && height == 0) {
        width = declared->width;
        height = declared->height;
    }
    if (!PictureHeader::Allowed(width, height)) {
        reason = "a size of " + std::to_string(width) + " x " + std::to_string(height) + " was asked for";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        reason = rw ? IMG_GetError() : SDL_GetError();
        return nullptr;
    }
    TexturePtr texture;
    if (surface->w > width || surface->h > height) reason = "the rasteriser went past the size it was given";
    else if (!(texture = Texture2D::FromSurface(surface, TextureFormat::RGBA32))) reason = "the picture is empty";
    SDL_FreeSurface(surface);
    return texture;
}

// Decodes a picture by the format its path names (an SVG is never read as a PNG, nor the
// other way round); width/height > 0 asks an SVG for that size. nullptr with a reason.
TexturePtr Decode(const std::vector<std::uint8_t>& bytes, bool svg, int width, int height, std::string& reason) {
    return svg ? DecodeSvg(bytes, width, height, reason) : Texture2D::DecodePNG(bytes, reason);
}

// The pixels of a file decoded again, for a texture that dropped its own; empty on failure.
std::vector<std::uint8_t> DecodeAgain(const std::optional<std::vector<std::uint8_t>>& bytes, bool svg, int width,
                                      int height) {
    std::string reason;
    TexturePtr again = bytes ? Decode(*bytes, svg, width, height, reason) : nullptr;
    if (!again) return {};
    return std::move(again->RawData());
}

// Where the build put the SVG `relativePath` rasterised at its own size, and its bytes.
// The caller holds the cache's lock, as every function below does.
std::optional<std::vector<std::uint8_t>> ReadRasterised(const std::string& relativePath, std::string& where) {
    const std::string root = LoadedAssets().rasterRoot ? *LoadedAssets().rasterRoot : AssetLoader::DefaultRasterRoot();
    if (root.empty()) return std::nullopt;
    where = root + "/" + relativePath + ".png";
    return FileSystem::ReadFile(where);
}

// A picture the build rasterised: only its size is read now, its pixels on first use.
TexturePtr LoadRasterised(const std::string& relativePath) {
    std::string where;
    auto bytes = ReadRasterised(relativePath, where);
    std::string reason;
    const std::optional<PictureSize> size = bytes ? PictureHeader::ReadPng(*bytes, reason) : std::nullopt;
    if (!size) return nullptr;
    return Texture2D::Deferred(size->width, size->height,
                               [where] { return DecodeAgain(FileSystem::ReadFile(where), false, 0, 0); });
}

TexturePtr LoadUncached(const std::string& relativePath, int width, int height) {
    const bool svg = IsSvgPath(relativePath);
    TexturePtr texture = svg && width == 0 ? LoadRasterised(relativePath) : nullptr;
    if (!texture) {
        auto bytes = FileSystem::ReadAsset(relativePath);
        std::string reason = "file not found at " + FileSystem::AssetPath(relativePath);
        TexturePtr decoded = bytes ? Decode(*bytes, svg, width, height, reason) : nullptr;
        if (decoded) {
            // Kept until the renderer has uploaded them; decoded again when read after that.
            texture = Texture2D::Deferred(decoded->width(), decoded->height(), [relativePath, svg, width, height] {
                return DecodeAgain(FileSystem::ReadAsset(relativePath), svg, width, height);
            });
            texture->AdoptDecodedPixels(std::move(decoded->RawData()));
        } else {
            if (LoadedAssets().warned.insert(relativePath).second)
                Log::Warning("AssetLoader: cannot load picture '" + relativePath + "' (" + reason +
                             "); showing a placeholder");
            texture = AssetLoader::MakePlaceholderTexture();
        }
    }
    texture->name = FileStem(relativePath);
    texture->Apply();
    return texture;
}

// Keeps `entry` among the recent pictures, the oldest going while the budget is exceeded.
void KeepRecent(Recent entry) {
    auto& recent = LoadedAssets().recent;
    for (auto it = recent.begin(); it != recent.end(); ++it)
        if (it->key == entry.key) {
            if (!entry.sprite) entry.sprite = it->sprite;
            recent.erase(it);
            break;
        }
    recent.push_front(std::move(entry));
    std::size_t used = 0;
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        used += PictureBytes(*it->texture);
        if (used > LoadedAssets().budget) {
            recent.erase(it, recent.end());
            break;
        }
    }
}

std::string KeyOf(const std::string& relativePath, int width, int height, bool& sized) {
    sized = IsSvgPath(relativePath) && width > 0 && height > 0;
    return sized ? relativePath + "@" + std::to_string(width) + "x" + std::to_string(height) : relativePath;
}

TexturePtr LoadCached(const std::string& relativePath, int width, int height) {
    bool sized = false;
    const std::string key = KeyOf(relativePath, width, height, sized);
    std::lock_guard lock(LoadedAssets().mutex);
    TexturePtr texture = LoadedAssets().textures[key].lock();
    if (!texture) {
        texture = LoadUncached(relativePath, sized ? width : 0, sized ? height : 0);
        LoadedAssets().textures[key] = texture;
    }
    KeepRecent({key, texture, nullptr});
    return texture;
}

}  // namespace

TexturePtr AssetLoader::LoadTexture(const std::string& relativePath) { return LoadCached(relativePath, 0, 0); }

TexturePtr AssetLoader::LoadTexture(const std::string& relativePath, int width, int height) {
    return LoadCached(relativePath, width, height);
}

SpritePtr AssetLoader::LoadSprite(const std::string& relativePath) {
    {
        std::lock_guard lock(LoadedAssets().mutex);
        if (SpritePtr sprite = LoadedAssets().sprites[relativePath].lock()) {
            KeepRecent({relativePath, sprite->texture, sprite});
            return sprite;
        }
    }
    TexturePtr texture = LoadTexture(relativePath);
    std::lock_guard lock(LoadedAssets().mutex);
    SpritePtr sprite = LoadedAssets().sprites[relativePath].lock();
    if (!sprite) {
        sprite = Sprite::Create(texture, FileStem(relativePath));
        LoadedAssets().sprites[relativePath] = sprite;
    }
    KeepRecent({relativePath, texture, sprite});
    return sprite;
}

TexturePtr AssetLoader::MakePlaceholderTexture() {
    auto texture = std::make_shared<Texture2D>(kPlaceholderSize, kPlaceholderSize, TextureFormat::RGBA32);
    const Color32 magenta{255, 0, 255, 255}, black{0, 0, 0, 255};
    for (int y = 0; y < kPlaceholderSize; ++y)
        for (int x = 0; x < kPlaceholderSize; ++x)
            texture->SetPixel(x, y, (x / kPlaceholderCheck + y / kPlaceholderCheck) % 2 == 0 ? magenta : black);
    texture->name = "placeholder";
    texture->Apply();
    return texture;
}

std::optional<nlohmann::json> AssetLoader::LoadJson(const std::string& relativePath) {
    auto bytes = FileSystem::ReadAsset(relativePath);
    if (!bytes) {
        Log::Warning("AssetLoader: data file '" + relativePath + "' not found at " + FileSystem::AssetPath(relativePath));
        return std::nullopt;
    }
    std::string why;
    std::optional<nlohmann::json> document =
        JsonData::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &why);
    // The reason names the byte where the file went wrong, which is what an author needs.
    if (!document) Log::Warning("AssetLoader: data file '" + relativePath + "' is not valid JSON: " + why);
    return document;
}

void AssetLoader::ClearCache() {
    std::lock_guard lock(LoadedAssets().mutex);
    LoadedAssets().textures.clear();
    LoadedAssets().sprites.clear();
    LoadedAssets().recent.clear();
    LoadedAssets().warned.clear();
}

void AssetLoader::SetRecentBudget(std::size_t bytes) {
    std::lock_guard lock(LoadedAssets().mutex);
    LoadedAssets().budget = bytes;
    LoadedAssets().recent.clear();
}

std::vector<std::string> AssetLoader::RecentPictures() {
    std::lock_guard lock(LoadedAssets().mutex);
    std::vector<std::string> keys;
    for (const Recent& r : LoadedAssets().recent) keys.push_back(r.key);
    return keys;
}

void AssetLoader::SetRasterRoot(std::optional<std::string> folder) {
    std::lock_guard lock(LoadedAssets().mutex);
    LoadedAssets().rasterRoot = std::move(folder);
}

std::string AssetLoader::DefaultRasterRoot() {
    // The Android package carries the rasterised art in its own assets, under this folder
    // (the Gradle build's rasteriseArt step), beside the game's assets at the package's root.
    if constexpr (Application::isAndroid()) return kAndroidRasterFolder;
    namespace fs = std::filesystem;
    // The build rasterises the art into share/lacquerly/raster, beside share/lacquerly/assets,
    // and installs both side by side; an asset folder without one has none.
    const fs::path root = fs::path(Application::assetRoot()).lexically_normal();
    if (root.empty()) return "";
    const fs::path raster = (root.has_filename() ? root : root.parent_path()).parent_path() / "raster";
    std::error_code ec;
    return fs::is_directory(raster, ec) ? raster.string() : "";
}

}  // namespace platform
