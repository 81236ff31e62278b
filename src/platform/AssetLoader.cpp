#include "platform/AssetLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace engine {
namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, TexturePtr> textures;  // key: path, or path@WxH for sized SVGs
    std::map<std::string, SpritePtr> sprites;
};

Cache& C() {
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

// Decodes a picture; width/height > 0 asks an SVG for that size. nullptr with a reason.
TexturePtr Decode(const std::vector<std::uint8_t>& bytes, bool svg, int width, int height,
                  std::string& reason) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        reason = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* surface = svg && width > 0 && height > 0 ? IMG_LoadSizedSVG_RW(rw, width, height)
                                                          : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!surface) {
        reason = IMG_GetError();
        return nullptr;
    }
    TexturePtr texture = Texture2D::FromSurface(surface, TextureFormat::RGBA32);
    SDL_FreeSurface(surface);
    if (!texture || texture->width() == 0 || texture->height() == 0) {
        reason = "the picture is empty";
        return nullptr;
    }
    return texture;
}

TexturePtr LoadUncached(const std::string& relativePath, int width, int height) {
    auto bytes = FileSystem::ReadAsset(relativePath);
    std::string reason = "file not found at " + FileSystem::AssetPath(relativePath);
    TexturePtr texture = bytes ? Decode(*bytes, IsSvgPath(relativePath), width, height, reason) : nullptr;
    if (!texture) {
        Log::Warning("AssetLoader: cannot load picture '" + relativePath + "' (" + reason +
                     "); showing a placeholder");
        texture = AssetLoader::MakePlaceholderTexture();
    }
    texture->name = FileStem(relativePath);
    texture->Apply();
    return texture;
}

TexturePtr LoadCached(const std::string& relativePath, int width, int height) {
    const bool sized = IsSvgPath(relativePath) && width > 0 && height > 0;
    const std::string key =
        sized ? relativePath + "@" + std::to_string(width) + "x" + std::to_string(height) : relativePath;
    std::lock_guard lock(C().mutex);
    TexturePtr& slot = C().textures[key];
    if (!slot) slot = LoadUncached(relativePath, sized ? width : 0, sized ? height : 0);
    return slot;
}

}  // namespace

TexturePtr AssetLoader::LoadTexture(const std::string& relativePath) { return LoadCached(relativePath, 0, 0); }

TexturePtr AssetLoader::LoadTexture(const std::string& relativePath, int width, int height) {
    return LoadCached(relativePath, width, height);
}

SpritePtr AssetLoader::LoadSprite(const std::string& relativePath) {
    {
        std::lock_guard lock(C().mutex);
        if (auto it = C().sprites.find(relativePath); it != C().sprites.end()) return it->second;
    }
    TexturePtr texture = LoadTexture(relativePath);
    std::lock_guard lock(C().mutex);
    SpritePtr& slot = C().sprites[relativePath];
    if (!slot) slot = Sprite::Create(texture, FileStem(relativePath));
    return slot;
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
        Log::Warning("AssetLoader: data file '" + relativePath + "' not found at " +
                     FileSystem::AssetPath(relativePath));
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(bytes->begin(), bytes->end());
    } catch (const nlohmann::json::parse_error& e) {
        // The message names the byte where the file went wrong, which is what an author needs.
        Log::Warning("AssetLoader: data file '" + relativePath + "' is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

void AssetLoader::ClearCache() {
    std::lock_guard lock(C().mutex);
    C().textures.clear();
    C().sprites.clear();
}

}  // namespace engine
