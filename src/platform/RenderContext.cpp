#include "platform/RenderContext.h"

#include <algorithm>

#include "platform/Log.h"

namespace engine {

TextureCache::~TextureCache() { Clear(); }

namespace {
Uint32 SdlFormat(TextureFormat f) { return f == TextureFormat::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24; }
}  // namespace

SDL_Texture* TextureCache::Get(SDL_Renderer* renderer, const TexturePtr& texture) {
    if (!texture) return nullptr;
    Entry& e = entries_[texture.get()];
    if (e.gpu && (e.source.expired() || e.width != texture->width() || e.height != texture->height())) {
        SDL_DestroyTexture(e.gpu);
        e = Entry{};
    }
    if (!e.gpu) {
        e.source = texture;
        e.width = texture->width();
        e.height = texture->height();
        e.gpu = SDL_CreateTexture(renderer, SdlFormat(texture->format()), SDL_TEXTUREACCESS_STATIC, e.width, e.height);
        if (!e.gpu) {
            Log::Warning(std::string("Cannot create a GPU texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.gpu, SDL_BLENDMODE_BLEND);
        e.version = 0;
    }
    if (e.version != texture->version()) {
        // Rows are uploaded in memory order (bottom row first); drawing flips v to match.
        const int stride = texture->width() * texture->BytesPerPixel();
        PixelRect dirty = texture->PendingUpload();
        if (e.version == 0 || dirty.Empty()) dirty = {0, 0, texture->width(), texture->height()};
        SDL_Rect r{dirty.x, dirty.y, dirty.width, dirty.height};
        const std::uint8_t* start = texture->RawData().data() + static_cast<std::size_t>(dirty.y) * stride +
                                    static_cast<std::size_t>(dirty.x) * texture->BytesPerPixel();
        SDL_UpdateTexture(e.gpu, &r, start, stride);
        e.version = texture->version();
        texture->ClearPendingUpload();
    }
    return e.gpu;
}

void TextureCache::DropUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            if (it->second.gpu) SDL_DestroyTexture(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    for (auto& [key, e] : entries_)
        if (e.gpu) SDL_DestroyTexture(e.gpu);
    entries_.clear();
}

RenderContext::RenderContext(SDL_Renderer* renderer, TextureCache& cache, CameraView view)
    : renderer_(renderer), cache_(cache), view_(view) {}

glm::vec2 RenderContext::ToOutput(glm::vec3 world) const {
    glm::vec2 v = view_.WorldToViewport(world);
    const Viewport& vp = Screen::viewport();
    return {vp.x + v.x * vp.width, vp.y + (1.0f - v.y) * vp.height};
}

namespace {
SDL_Color ToSdl(glm::vec4 c) {
    auto b = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

void RenderContext::DrawQuad(const TexturePtr& texture, const std::array<glm::vec3, 4>& corners, glm::vec4 uv,
                             glm::vec4 color) {
    if (color.a <= 0.0f) return;
    SDL_Texture* gpu = cache_.Get(renderer_, texture);
    SDL_Color c = ToSdl(color);
    // Texture memory holds the bottom row first, so v maps to SDL's row coordinate as it is.
    const glm::vec2 tex[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        glm::vec2 p = ToOutput(corners[i]);
        v[i] = SDL_Vertex{{p.x, p.y}, c, {tex[i].x, tex[i].y}};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, gpu, v, 4, indices, 6);
}

void RenderContext::DrawMesh(const TexturePtr& texture, const std::vector<glm::vec3>& worldPositions,
                             const std::vector<glm::vec2>& uvs, const std::vector<int>& indices, glm::vec4 color) {
    if (worldPositions.empty() || indices.empty() || color.a <= 0.0f) return;
    SDL_Texture* gpu = cache_.Get(renderer_, texture);
    SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> v(worldPositions.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        glm::vec2 p = ToOutput(worldPositions[i]);
        glm::vec2 t = i < uvs.size() ? uvs[i] : glm::vec2(0.0f);
        v[i] = SDL_Vertex{{p.x, p.y}, c, {t.x, t.y}};
    }
    SDL_RenderGeometry(renderer_, gpu, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void RenderContext::PushClip(SDL_Rect rect) {
    if (!clips_.empty()) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&rect, &clips_.back(), &both)) both = {0, 0, 0, 0};
        rect = both;
    }
    clips_.push_back(rect);
    SDL_RenderSetClipRect(renderer_, &clips_.back());
}

void RenderContext::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace engine
