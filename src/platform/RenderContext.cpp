#include "platform/RenderContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/Log.h"
#include "platform/SurfaceFade.h"

namespace platform {

TextureCache::~TextureCache() { Clear(); }

namespace {
// Frees and forgets the GPU copies for which `drop` says so.
template <typename Copies, typename Drop>
void DestroyCopiesWhere(Copies& copies, Drop drop) {
    for (auto it = copies.begin(); it != copies.end();) {
        if (drop(*it)) {
            if (it->second.gpu) SDL_DestroyTexture(it->second.gpu);
            it = copies.erase(it);
        } else {
            ++it;
        }
    }
}

Uint32 SdlFormat(TextureFormat f) {
    return f == TextureFormat::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
}

bool EveryPixelOpaque(const Texture2D& texture) {
    if (texture.BytesPerPixel() != 4) return true;
    const std::vector<std::uint8_t>& raw = texture.RawData();
    for (std::size_t i = 3; i < raw.size(); i += 4)
        if (raw[i] != 255) return false;
    return true;
}
}  // namespace

SDL_Texture* TextureCache::Get(SDL_Renderer* renderer, const TexturePtr& texture) {
    if (!texture) return nullptr;
    Entry& e = entries_[texture.get()];
    if (e.source.lock() != texture || e.width != texture->width() || e.height != texture->height()) {
        if (e.gpu) SDL_DestroyTexture(e.gpu);
        e = Entry{};
    }
    e.lastUsed = round_;
    // The pixels of a picture to upload are decoded on a worker; it shows once they are there.
    // Pictures that are there together (a scene's, once decoded) go up a budget a frame.
    if (!e.gpu && texture->releasable() && !waitForPictures_) {
        const std::size_t bytes = static_cast<std::size_t>(texture->width()) * texture->height() * 4;
        if (!texture->PixelsReady() || (firstUploads_ > 0 && firstUploads_ + bytes > kFirstUploadBudget)) {
            ++missed_;
            return nullptr;
        }
        firstUploads_ += bytes;
    }
    // What is to be uploaded decides the copy's format: an opaque picture's copy has no alpha
    // channel (see Entry::solid). A solid copy whose picture is no longer opaque is made anew.
    bool opaque = e.opaque;
    if (e.version != texture->version() || !e.gpu) {
        opaque = EveryPixelOpaque(*texture);
        if (e.gpu && e.solid && !opaque) {
            SDL_DestroyTexture(e.gpu);
            e.gpu = nullptr;
        }
    }
    if (!e.gpu) {
        e.source = texture;
        e.width = texture->width();
        e.height = texture->height();
        // A picture that drops its main-memory pixels is sampled for prepared copies from its
        // GPU copy, which a software renderer lets us read when it is a streaming texture.
        e.readable = texture->releasable() && texture->format() == TextureFormat::RGBA32 && IsSoftware(renderer);
        // XBGR8888 keeps its bytes in RGBA32's order: the same rows go up, and a sampled texel
        // keeps its alpha byte (255).
        e.solid = opaque && texture->format() == TextureFormat::RGBA32 && IsSoftware(renderer);
        e.gpu = SDL_CreateTexture(renderer, e.solid ? Uint32{SDL_PIXELFORMAT_XBGR8888} : SdlFormat(texture->format()),
                                  e.readable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, e.width, e.height);
        if (!e.gpu) {
            Log::Warning(std::string("Cannot create a GPU texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.gpu, SDL_BLENDMODE_BLEND);
        SDL_GetTextureScaleMode(e.gpu, &e.scaleMode);
        e.version = 0;
    }
    if (e.version != texture->version()) {
        // GPU copies keep SDL's row order (top row first), so that drawing never needs a
        // vertical flip: SDL's software renderer misplaces flipped, turned copies.
        const int bpp = texture->BytesPerPixel();
        const std::size_t stride = static_cast<std::size_t>(texture->width()) * bpp;
        PixelRect dirty = texture->PendingUpload();
        if (e.version == 0 || dirty.Empty()) dirty = {0, 0, texture->width(), texture->height()};
        const std::size_t rowBytes = static_cast<std::size_t>(dirty.width) * bpp;
        const std::uint8_t* raw = std::as_const(*texture).RawData().data();
        // The rectangle's top row first, a band of rows at a time: the reordered rows cost a
        // band's bytes, not a whole picture's, however large the picture.
        const int bandRows = BandRows(rowBytes);
        upload_.resize(rowBytes * static_cast<std::size_t>(std::min(bandRows, dirty.height)));
        for (int done = 0; done < dirty.height; done += bandRows) {
            const int rows = std::min(bandRows, dirty.height - done);
            const int bottom = dirty.y + dirty.height - done - rows;  // the band's bottom row
            CopyRowsFlipped(raw + static_cast<std::size_t>(bottom) * stride + static_cast<std::size_t>(dirty.x) * bpp,
                            stride, upload_.data(), rowBytes, rowBytes, rows);
            const SDL_Rect r{dirty.x, texture->height() - dirty.y - dirty.height + done, dirty.width, rows};
            SDL_UpdateTexture(e.gpu, &r, upload_.data(), static_cast<int>(rowBytes));
        }
        e.version = texture->version();
        e.opaque = opaque;
        e.opaqueVersion = e.version;
        texture->ClearPendingUpload();
        texture->ReleasePixels();
    }
    return e.gpu;
}

bool TextureCache::PixelsReadyOrWaited(const Texture2D& texture) {
    if (waitForPictures_ || texture.PixelsReady()) return true;
    ++missed_;
    return false;
}

bool TextureCache::WorkDoneOrWaited(PictureDecoding::Job& job) {
    if (waitForPictures_) PictureDecoding::Wait(job);
    if (job.done.load(std::memory_order_acquire)) return true;
    ++missed_;
    return false;
}

void TextureCache::DropUnused() {
    ++round_;
    preparedDraws_ = 0;
    missed_ = 0;
    firstUploads_ = 0;
    DestroyCopiesWhere(entries_, [](const auto& entry) { return entry.second.source.expired(); });
    for (auto& [key, e] : entries_)
        if (e.gpu && round_ - e.lastUsed > kIdleFrames && !e.fading) {
            SDL_DestroyTexture(e.gpu);
            e.gpu = nullptr;
            e.readable = false;
        }
    DestroyCopiesWhere(prepared_, [](auto& entry) {
        // A picture last drawn in the middle of a fade (the transition cover, hidden or at full
        // alpha between its fades) keeps its copy while it lives, so that its next fade starts
        // without making a full-screen copy in its first frame.
        const PreparedCopy& copy = entry.second;
        const bool fadeKept = entry.first.texture && copy.modulated && copy.lastAlpha != 255 && !copy.source.expired();
        if (!copy.drawn && fadeKept) return false;
        if (!entry.second.drawn) return true;
        entry.second.drawn = false;  // a frame to be drawn in again before the next call
        return false;
    });
}

void TextureCache::TakeResized(const PreparedKey& key, std::uint64_t drawIndex, PreparedCopy& copy) {
    const auto resized = [&](const auto& entry) {
        const PreparedKey& k = entry.first;
        const PreparedCopy& c = entry.second;
        return c.gpu && !c.drawn && k.texture == key.texture && k.x == key.x && k.y == key.y && k.w == key.w &&
               k.h == key.h && k.flip == key.flip && k.color == key.color &&
               (k.width != key.width || k.height != key.height);
    };
    std::size_t candidates = 0;
    auto last = prepared_.end(), only = prepared_.end();
    for (auto it = prepared_.begin(); it != prepared_.end(); ++it)
        if (resized(*it)) {
            ++candidates;
            only = it;
            if (it->second.drawIndex == drawIndex) last = it;
        }
    if (last == prepared_.end() && candidates == 1) last = only;
    if (last == prepared_.end()) return;
    PreparedCopy& old = last->second;
    const bool fits = old.gpuWidth >= key.width && old.gpuHeight >= key.height;
    // A copy shrinking a long way would hold a texture much larger than itself: it is made
    // anew once the old texture is half as large again as it needs.
    const bool snug = 2LL * old.gpuWidth * old.gpuHeight <= 3LL * key.width * key.height;
    if (fits && snug) {
        copy.gpu = old.gpu;
        copy.gpuWidth = old.gpuWidth;
        copy.gpuHeight = old.gpuHeight;
        copy.format = old.format;
        old.gpu = nullptr;
    } else {
        // Growing: room for as much growth again, so that the next frame's size fits too
        // (at most an eighth more in each direction).
        const auto room = [](int now, int before) { return now + std::clamp(now - before, 0, now / 8); };
        copy.roomWidth = room(key.width, last->first.width);
        copy.roomHeight = room(key.height, last->first.height);
    }
    if (old.gpu) SDL_DestroyTexture(old.gpu);
    prepared_.erase(last);
}

void TextureCache::DropOrphans() {
    DestroyCopiesWhere(entries_, [](const auto& entry) { return entry.second.source.expired(); });
    // A plain colour's copy has no source; it is kept as DropUnused would.
    DestroyCopiesWhere(prepared_, [](const auto& entry) { return entry.first.texture && entry.second.source.expired(); });
}

void TextureCache::Clear() {
    for (auto& [key, e] : entries_)
        if (e.gpu) SDL_DestroyTexture(e.gpu);
    entries_.clear();
    for (auto& [key, copy] : prepared_)
        if (copy.gpu) SDL_DestroyTexture(copy.gpu);
    prepared_.clear();
}

TextureCache::Usage TextureCache::usage() const {
    Usage u;
    for (const auto& [key, e] : entries_) {
        if (!e.gpu) continue;
        ++u.copies;
        u.copyBytes += static_cast<std::size_t>(e.width) * e.height * 4;
        if (TexturePtr source = e.source.lock()) u.textureBytes += source->ByteSize();
    }
    for (const auto& [key, copy] : prepared_) {
        if (!copy.gpu) continue;
        ++u.prepared;
        u.preparedBytes += static_cast<std::size_t>(copy.gpuWidth) * copy.gpuHeight * 4;
    }
    return u;
}

std::vector<TextureCache::Held> TextureCache::held() const {
    std::vector<Held> out;
    for (const auto& [key, e] : entries_) {
        if (!e.gpu) continue;
        const TexturePtr source = e.source.lock();
        out.push_back({source ? source->name : std::string(), e.width, e.height, false,
                       static_cast<std::size_t>(e.width) * e.height * 4});
    }
    for (const auto& [key, copy] : prepared_) {
        if (!copy.gpu) continue;
        const TexturePtr source = copy.source.lock();
        out.push_back({source ? source->name : std::string(), key.width, key.height, true,
                       static_cast<std::size_t>(copy.gpuWidth) * copy.gpuHeight * 4});
    }
    std::sort(out.begin(), out.end(), [](const Held& a, const Held& b) { return a.bytes > b.bytes; });
    return out;
}

bool TextureCache::Opaque(const TexturePtr& texture) const {
    auto it = texture ? entries_.find(texture.get()) : entries_.end();
    return it != entries_.end() && it->second.source.lock() == texture &&
           it->second.opaqueVersion == texture->version() && it->second.opaque;
}

bool TextureCache::DrawableNow(const TexturePtr& texture) const {
    if (!texture) return false;
    if (waitForPictures_ || !texture->releasable() || texture->hasPixels()) return true;
    auto it = entries_.find(texture.get());
    return it != entries_.end() && it->second.gpu && it->second.source.lock() == texture &&
           it->second.version == texture->version();
}

void TextureCache::NoteOwnPixels(SDL_Renderer* renderer, const TexturePtr& texture) {
    Entry& e = entries_[texture.get()];
    if (e.source.lock() != texture || e.width != texture->width() || e.height != texture->height()) {
        if (e.gpu) SDL_DestroyTexture(e.gpu);
        e = Entry{};
        e.source = texture;
        e.width = texture->width();
        e.height = texture->height();
        e.scaleMode = DefaultScaleMode(renderer);
    }
    if (e.opaqueVersion != texture->version()) {
        e.opaque = EveryPixelOpaque(*texture);
        e.opaqueVersion = texture->version();
    }
}

SDL_ScaleMode TextureCache::DefaultScaleMode(SDL_Renderer* renderer) {
    if (renderer != scaleProbed_) {
        defaultScaleMode_ = SDL_ScaleModeNearest;
        if (SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
            SDL_GetTextureScaleMode(probe, &defaultScaleMode_);
            SDL_DestroyTexture(probe);
        }
        scaleProbed_ = renderer;
    }
    return defaultScaleMode_;
}

bool TextureCache::Solid(const TexturePtr& texture) const {
    auto it = texture ? entries_.find(texture.get()) : entries_.end();
    return it != entries_.end() && it->second.solid && it->second.source.lock() == texture &&
           it->second.opaqueVersion == texture->version() && it->second.opaque;
}

void TextureCache::DrawnWithAlpha(const TexturePtr& texture, Uint8 alpha) {
    auto it = texture ? entries_.find(texture.get()) : entries_.end();
    if (it != entries_.end()) it->second.fading = alpha != 255;
}

bool TextureCache::ScaleModeOf(const TexturePtr& texture, SDL_ScaleMode& mode) const {
    auto it = texture ? entries_.find(texture.get()) : entries_.end();
    if (it == entries_.end() || it->second.source.lock() != texture) return false;
    mode = it->second.scaleMode;
    return true;
}

bool TextureCache::PreparedKey::operator<(const PreparedKey& o) const {
    return std::tie(texture, x, y, w, h, width, height, flip, color) <
           std::tie(o.texture, o.x, o.y, o.w, o.h, o.width, o.height, o.flip, o.color);
}

bool TextureCache::IsSoftware(SDL_Renderer* renderer) {
    if (renderer != checkedRenderer_) {
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        checkedRenderer_ = renderer;
    }
    return software_;
}

SDL_Texture* TextureCache::Prepared(SDL_Renderer* renderer, const TexturePtr& texture, SDL_Rect src, int width,
                                    int height, SDL_Color color, int flip) {
    const std::uint64_t drawIndex = preparedDraws_++;
    if (!IsSoftware(renderer) || width <= 0 || height <= 0) return nullptr;
    if (texture && (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > texture->width() ||
                    src.y + src.h > texture->height()))
        return nullptr;
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    if (static_cast<long long>(width) * height > 4LL * outputWidth * outputHeight) return nullptr;

    // The alpha is not part of the copy but applied as SDL draws it: a picture fading in or
    // out keeps one copy.
    const Uint32 packed = color.r | color.g << 8 | color.b << 16;
    PreparedKey key{texture.get(), src.x, src.y, src.w, src.h, width, height, flip, packed};
    // A plain colour is the same in every row: a strip of it, copied down the rectangle one
    // strip after another, draws the same pixels as a copy of the whole.
    if (!texture) height = std::min(height, kColourStripRows);
    if (!texture) key = {nullptr, 0, 0, 0, 0, width, height, 0, packed};
    PreparedCopy& copy = prepared_[key];
    if (!copy.gpu) TakeResized(key, drawIndex, copy);
    copy.drawn = true;
    copy.drawIndex = drawIndex;
    // The key holds the texture's address only: a new texture may have taken an old one's.
    const bool current = copy.gpu && copy.made &&
                         (!texture || (copy.source.lock() == texture && copy.version == texture->version()));
    // A copy to make samples the picture's own copy, uploaded now with what changed.
    // A picture whose pixels are its own (a capture, a canvas) is sampled from them: it needs
    // no GPU copy of its own for that.
    if (texture && !current && !texture->releasable()) NoteOwnPixels(renderer, texture);
    else if (texture && !current && !Get(renderer, texture)) {
        if (copy.gpu) SDL_DestroyTexture(copy.gpu);
        prepared_.erase(key);
        return nullptr;
    }
    const bool opaque = color.a == 255 && (!texture || Opaque(texture));
    // A copy holds its alpha while the alpha stays (SDL blends such a copy exactly as the
    // picture drawn before); once the alpha changes it is remade without it, SDL applying
    // the alpha as it draws for as long as the alpha moves, and it takes the alpha in again
    // when the alpha has come to rest.
    // An opaque picture never holds its alpha: its copy has no alpha channel and SDL applies
    // the alpha as it draws, so that a fade (the transition cover's, every frame of it) keeps
    // the copy it made in its first frame.
    const bool solidPicture = texture && Opaque(texture);
    bool modulated = solidPicture || copy.modulated;
    if (!solidPicture) {
        if (current && !modulated && color.a != copy.bakedAlpha) modulated = true;
        else if (current && modulated && color.a == copy.lastAlpha && color.a != 255) modulated = false;
    }
    const bool remake = !current || modulated != copy.modulated;
    copy.lastAlpha = color.a;
    // SDL blends a whole picture with one alpha quickly only when the picture has no alpha
    // of its own: an opaque one fading is copied without its alpha channel.
    const bool solid = !texture || Opaque(texture);
    const Uint32 format = modulated && solid ? SDL_PIXELFORMAT_XBGR8888 : SDL_PIXELFORMAT_RGBA32;
    // The same copy whose texture changed only in rectangles it remembers (a masked canvas
    // being painted): only the copy's pixels that sample them are made again.
    const Uint8 alpha = modulated ? 255 : color.a;
    PixelRect changed;
    const bool refill = remake && texture && copy.gpu && copy.source.lock() == texture && modulated == copy.modulated &&
                        format == copy.format && alpha == copy.bakedAlpha &&
                        texture->ChangedSince(copy.version, changed);
    if (refill && !RefillPrepared(copy, texture, src, width, height, color, flip, alpha, changed)) {
        if (copy.gpu) SDL_DestroyTexture(copy.gpu);
        prepared_.erase(key);
        return nullptr;
    }
    if (remake && !refill && !FillPrepared(renderer, copy, texture, src, width, height, color, flip, alpha, format)) {
        if (copy.gpu) SDL_DestroyTexture(copy.gpu);
        prepared_.erase(key);
        return nullptr;
    }
    copy.modulated = modulated;
    SDL_SetTextureBlendMode(copy.gpu, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(copy.gpu, modulated ? color.a : 255);
    return copy.gpu;
}

bool TextureCache::FillPrepared(SDL_Renderer* renderer, PreparedCopy& copy, const TexturePtr& texture, SDL_Rect src,
                                int width, int height, SDL_Color color, int flip, Uint8 alpha, Uint32 format) {
    copy.bakedAlpha = alpha;
    ++preparedFills_;
    if (copy.gpu && copy.format != format) {
        SDL_DestroyTexture(copy.gpu);
        copy.gpu = nullptr;
    }
    if (!copy.gpu) {
        // XBGR8888 keeps its bytes in RGBA32's order, so that both take the same rows. A
        // streaming texture's pixels are written in place (see SampleInBands).
        copy.gpuWidth = std::max(width, copy.roomWidth);
        copy.gpuHeight = std::max(height, copy.roomHeight);
        copy.gpu = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, copy.gpuWidth, copy.gpuHeight);
        if (!copy.gpu) return false;
        copy.format = format;
    }
    copy.roomWidth = copy.roomHeight = 0;
    copy.made = true;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const int bandRows = BandRows(rowBytes);
    scaled_.resize(rowBytes * static_cast<std::size_t>(std::min(bandRows, height)));
    if (!texture) {
        std::uint8_t* out = scaled_.data();
        for (int i = 0; i < width * std::min(bandRows, height); ++i, out += 4) {
            out[0] = color.r;
            out[1] = color.g;
            out[2] = color.b;
            out[3] = alpha;
        }
        for (int top = 0; top < height; top += bandRows) {
            const SDL_Rect band{0, top, width, std::min(bandRows, height - top)};
            SDL_UpdateTexture(copy.gpu, &band, scaled_.data(), static_cast<int>(rowBytes));
        }
        return true;
    }
    TexelRows rows;
    if (!Rows(texture, rows)) return false;
    SampleInBands(rows, *texture, src, width, height, color, flip, alpha, {0, 0, width, height}, copy.gpu);
    rows.Done();
    copy.source = texture;
    copy.version = texture->version();
    return true;
}

int TextureCache::BandRows(std::size_t rowBytes) {
    return static_cast<int>(std::max<std::size_t>(1, kBandBytes / std::max<std::size_t>(1, rowBytes)));
}

void TextureCache::SampleInBands(const TexelRows& rows, const Texture2D& texture, SDL_Rect src, int width, int height,
                                 SDL_Color color, int flip, Uint8 alpha, SDL_Rect part, SDL_Texture* gpu) {
    // A streaming texture of the software renderer is its pixels in main memory: they are
    // written where they lie, with no buffer between and no copy.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(gpu, &part, &pixels, &pitch) == 0) {
        Sample(rows, texture, src, width, height, color, flip, alpha, part, static_cast<std::uint8_t*>(pixels), pitch);
        SDL_UnlockTexture(gpu);
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(part.w) * 4;
    const int bandRows = BandRows(rowBytes);
    scaled_.resize(rowBytes * static_cast<std::size_t>(std::min(bandRows, part.h)));
    for (int done = 0; done < part.h; done += bandRows) {
        const SDL_Rect band{part.x, part.y + done, part.w, std::min(bandRows, part.h - done)};
        Sample(rows, texture, src, width, height, color, flip, alpha, band, scaled_.data(),
               static_cast<std::ptrdiff_t>(rowBytes));
        SDL_UpdateTexture(gpu, &band, scaled_.data(), static_cast<int>(rowBytes));
    }
}

// SDL's nearest sampling (16.16 steps from the middle of the first one), so that the
// picture is the one SDL's scaled copy would give: the copy's pixels in `part` (copy
// columns and rows from its top) into `out`, row after row. Every animated resize and the
// first frame of a fade make such a copy, so the work per pixel is kept small: the texel
// column of each copy column is found once, a copy row sampling the same texel row as the
// one above is that row again, and the tint is a table.
void TextureCache::Sample(const TexelRows& rows, const Texture2D& texture, SDL_Rect src, int width, int height,
                          SDL_Color color, int flip, Uint8 alpha, SDL_Rect part, std::uint8_t* out,
                          std::ptrdiff_t outPitch) {
    const int bpp = texture.BytesPerPixel();
    const SampleSteps steps(src, width, height, flip);
    columns_.resize(static_cast<std::size_t>(part.w));
    for (int i = 0; i < part.w; ++i) columns_[i] = static_cast<std::uint32_t>(steps.Column(part.x + i) * bpp);
    // One texel per column, left to right: the row's texels as they lie.
    const bool contiguous = bpp == 4 && steps.stepX == (1u << 16) && !steps.flipX;
    const bool untinted = color.r == 255 && color.g == 255 && color.b == 255 && alpha == 255;
    std::array<std::array<std::uint8_t, 256>, 4> tint{};
    if (!untinted) {
        const std::uint8_t by[4] = {color.r, color.g, color.b, alpha};
        for (int channel = 0; channel < 4; ++channel)
            for (int value = 0; value < 256; ++value)
                tint[channel][value] = static_cast<std::uint8_t>(value * by[channel] / 255);
    }
    const std::size_t rowBytes = static_cast<std::size_t>(part.w) * 4;
    int sampledRow = -1;
    const std::uint8_t* sampledOut = nullptr;
    for (int row = part.y; row < part.y + part.h; ++row, out += outPitch) {
        const int gpuRow = steps.GpuRow(row);
        if (gpuRow == sampledRow) {
            std::memcpy(out, sampledOut, rowBytes);
            continue;
        }
        sampledRow = gpuRow;
        sampledOut = out;
        const std::uint8_t* line = rows.Row(gpuRow);
        std::uint8_t* px = out;
        if (untinted && contiguous) {
            std::memcpy(out, line + columns_[0], rowBytes);
        } else if (untinted && bpp == 4) {
            for (const std::uint32_t column : columns_) std::memcpy(px, line + column, 4), px += 4;
        } else if (untinted) {
            for (const std::uint32_t column : columns_) {
                px[0] = line[column];
                px[1] = line[column + 1];
                px[2] = line[column + 2];
                px[3] = 255;
                px += 4;
            }
        } else {
            for (const std::uint32_t column : columns_) {
                const std::uint8_t* texel = line + column;
                px[0] = tint[0][texel[0]];
                px[1] = tint[1][texel[1]];
                px[2] = tint[2][texel[2]];
                px[3] = tint[3][bpp == 4 ? texel[3] : 255];
                px += 4;
            }
        }
    }
}

bool TextureCache::RefillPrepared(PreparedCopy& copy, const TexturePtr& texture, SDL_Rect src, int width, int height,
                                  SDL_Color color, int flip, Uint8 alpha, const PixelRect& changed) {
    ++preparedRefills_;
    copy.version = texture->version();
    if (changed.Empty()) return true;
    // The changed rectangle in GPU rows (top first), and the copy's rows and columns that
    // sample it: one band each, as the sampled index only grows or only shrinks.
    const int top = texture->height() - (changed.y + changed.height), bottom = texture->height() - 1 - changed.y;
    const SampleSteps steps(src, width, height, flip);
    int r0 = height, r1 = -1, c0 = width, c1 = -1;
    for (int row = 0; row < height; ++row)
        if (const int g = steps.GpuRow(row); g >= top && g <= bottom) r0 = std::min(r0, row), r1 = std::max(r1, row);
    for (int column = 0; column < width; ++column)
        if (const int x = steps.Column(column); x >= changed.x && x < changed.x + changed.width)
            c0 = std::min(c0, column), c1 = std::max(c1, column);
    if (r1 < r0 || c1 < c0) return true;
    const SDL_Rect part{c0, r0, c1 - c0 + 1, r1 - r0 + 1};
    TexelRows rows;
    if (!Rows(texture, rows)) return false;
    SampleInBands(rows, *texture, src, width, height, color, flip, alpha, part, copy.gpu);
    rows.Done();
    return true;
}

bool TextureCache::Rows(const TexturePtr& texture, TexelRows& rows) {
    if (texture->hasPixels() || !texture->releasable()) {
        // Main-memory rows run bottom-up.
        const int bpp = texture->BytesPerPixel();
        rows.base = std::as_const(*texture).RawData().data() +
                    static_cast<std::size_t>(texture->height() - 1) * texture->width() * bpp;
        rows.pitch = -static_cast<std::ptrdiff_t>(texture->width()) * bpp;
        return true;
    }
    auto it = entries_.find(texture.get());
    if (it == entries_.end() || !it->second.gpu || !it->second.readable) return false;
    it->second.lastUsed = round_;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(it->second.gpu, nullptr, &pixels, &pitch) != 0) return false;
    rows.base = static_cast<const std::uint8_t*>(pixels);
    rows.pitch = pitch;
    rows.locked = it->second.gpu;
    return true;
}

RenderContext::RenderContext(SDL_Renderer* renderer, TextureCache& cache, CameraView view)
    : renderer_(renderer), cache_(cache), view_(view) {}

void RenderContext::PushScale(glm::vec3 centre, float factor) {
    scalings_.push_back(scaling_);
    // The inner scale first, then the ones around it: p -> S(c + f (p - c)).
    scaling_.offset += scaling_.factor * centre * (1.0f - factor);
    scaling_.factor *= factor;
}

void RenderContext::PopScale() {
    if (scalings_.empty()) return;
    scaling_ = scalings_.back();
    scalings_.pop_back();
}

glm::vec2 RenderContext::ToViewPixels(glm::vec3 world) const {
    if (scaling_.factor != 1.0f || scaling_.offset != glm::vec3(0.0f))
        world = scaling_.offset + scaling_.factor * world;
    glm::vec2 v = view_.WorldToViewport(world);
    const Viewport& vp = Screen::viewport();
    return {v.x * vp.width, (1.0f - v.y) * vp.height};
}

glm::ivec2 RenderContext::ViewOrigin() const { return {Screen::viewport().x, Screen::viewport().y}; }

glm::vec2 RenderContext::ToOutput(glm::vec3 world) const { return ToViewPixels(world) + glm::vec2(ViewOrigin()); }

namespace {
SDL_Color ToSdl(glm::vec4 c) {
    auto b = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

namespace {
// A quad that is a rotated (possibly mirrored) rectangle in output pixels, as SDL's copy
// functions draw it.
struct RectPlacement {
    SDL_FRect dst;
    double angle;
    bool mirrored;
};

bool AsRotatedRect(const glm::vec2 p[4], RectPlacement& out) {
    glm::vec2 right = p[3] - p[0];
    glm::vec2 up = p[1] - p[0];
    float lr = glm::length(right), lu = glm::length(up);
    if (lr < 1e-4f || lu < 1e-4f) return false;
    if (std::abs(glm::dot(right, up)) > 1e-3f * lr * lu) return false;  // skewed: needs geometry
    glm::vec2 center = (p[0] + p[2]) * 0.5f;
    out.dst = {center.x - lr * 0.5f, center.y - lu * 0.5f, lr, lu};
    out.angle = glm::degrees(std::atan2(right.y, right.x));
    // In output pixels (y down) an unmirrored image has "up" turned a quarter counter-clockwise
    // from "right", which makes this cross product negative.
    out.mirrored = right.x * up.y - right.y * up.x > 0.0f;
    // Axis-aligned rectangles land on whole pixels: SDL truncates, and a float error of
    // 1e-4 would otherwise move an edge by a pixel.
    double quarter = std::round(out.angle / 90.0);
    if (std::abs(out.angle - quarter * 90.0) < 0.01) {
        out.angle = quarter * 90.0;
        auto snap = [](float lo, float size, float& outLo, float& outSize) {
            float a = std::round(lo), b = std::round(lo + size);
            outLo = a;
            outSize = b - a;
        };
        snap(out.dst.x, out.dst.w, out.dst.x, out.dst.w);
        snap(out.dst.y, out.dst.h, out.dst.y, out.dst.h);
    }
    return true;
}
}  // namespace

namespace {
// True when the quad's bounds lie wholly outside `clip`.
bool OutsideClip(const glm::vec2 p[4], const SDL_Rect& clip) {
    const glm::vec2 lo = glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3]));
    const glm::vec2 hi = glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3]));
    return hi.x <= clip.x || hi.y <= clip.y || lo.x >= clip.x + clip.w || lo.y >= clip.y + clip.h;
}

// What a rectangle copies: the texture's region in GPU rows (top-down) and SDL's flip. A uv
// range that runs backwards becomes a flip, and so does a mirrored placement.
struct RectSource {
    SDL_Rect src;
    int flip;
};

RectSource SourceOf(const Texture2D& texture, glm::vec4 uv, bool mirrored) {
    bool flipV = mirrored;
    bool flipH = false;
    if (uv.x > uv.z) {
        std::swap(uv.x, uv.z);
        flipH = !flipH;
    }
    if (uv.y > uv.w) {
        std::swap(uv.y, uv.w);
        flipV = !flipV;
    }
    int flip = SDL_FLIP_NONE;
    if (flipV) flip |= SDL_FLIP_VERTICAL;
    if (flipH) flip |= SDL_FLIP_HORIZONTAL;
    const float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    const SDL_Rect src{static_cast<int>(std::lround(uv.x * w)), static_cast<int>(std::lround((1.0f - uv.w) * h)),
                       static_cast<int>(std::lround((uv.z - uv.x) * w)),
                       static_cast<int>(std::lround((uv.w - uv.y) * h))};
    return {src, flip};
}

// Upright rectangles drawn scaled, tinted or mirrored come from a copy prepared at their size
// on screen. The copy samples the nearest texel, as SDL does unless the texture asks for
// smooth scaling (a window's renderer may): such scaling stays SDL's.
bool WantsPreparedCopy(SDL_ScaleMode scaleMode, const RectSource& source, const RectPlacement& placement, SDL_Color c) {
    if (placement.angle != 0.0) return false;
    const int width = static_cast<int>(placement.dst.w), height = static_cast<int>(placement.dst.h);
    const bool resized = width != source.src.w || height != source.src.h;
    const bool plain = !resized && source.flip == SDL_FLIP_NONE && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    if (plain) return false;
    return !resized || scaleMode == SDL_ScaleModeNearest;
}

// Draws the prepared copy of `texture`'s `src` (a plain colour when `texture` is null) at
// `placement`; false when the cache has none to give (see TextureCache::Prepared).
bool CopyPrepared(SDL_Renderer* renderer, TextureCache& cache, const TexturePtr& texture, SDL_Rect src,
                  const RectPlacement& placement, SDL_Color c, int flip, bool draw) {
    const int width = static_cast<int>(placement.dst.w), height = static_cast<int>(placement.dst.h);
    SDL_Texture* ready = cache.Prepared(renderer, texture, src, width, height, c, flip);
    if (!ready) return false;
    if (!draw) return true;
    // The copy is the texture's top-left part (its texture may have room to grow into).
    const int readyHeight = texture ? height : std::min(height, TextureCache::kColourStripRows);
    if (readyHeight >= height) {
        const SDL_Rect whole{0, 0, width, height};
        SDL_RenderCopyF(renderer, ready, &whole, &placement.dst);
        return true;
    }
    // A plain colour's strip (see TextureCache::Prepared), down the rectangle.
    for (int top = 0; top < height; top += readyHeight) {
        const int rows = std::min(readyHeight, height - top);
        const SDL_Rect part{0, 0, width, rows};
        const SDL_FRect to{placement.dst.x, placement.dst.y + static_cast<float>(top), placement.dst.w,
                           static_cast<float>(rows)};
        SDL_RenderCopyF(renderer, ready, &part, &to);
    }
    return true;
}

// SDL's own copy of the GPU texture, tinted and turned, its texture settings put back after.
void CopyWithSdl(SDL_Renderer* renderer, const TextureCache& cache, SDL_Texture* gpu, const TexturePtr& texture,
                 const RectSource& source, const RectPlacement& placement, SDL_Color c) {
    // An opaque picture upright covers what is below it: no blending needed.
    const bool cover = placement.angle == 0.0 && source.flip == SDL_FLIP_NONE && c.a == 255 && cache.Opaque(texture);
    SDL_SetTextureBlendMode(gpu, cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(gpu, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(gpu, c.a);
    SDL_RenderCopyExF(renderer, gpu, &source.src, &placement.dst, placement.angle, nullptr,
                      static_cast<SDL_RendererFlip>(source.flip));
    SDL_SetTextureColorMod(gpu, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu, 255);
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
}

// Any other quad (skewed, or a colour SDL fills): two triangles.
void DrawTriangles(SDL_Renderer* renderer, SDL_Texture* gpu, const glm::vec2 p[4], glm::vec4 uv, SDL_Color c) {
    // GPU rows run top-down, so v = 0 (the bottom) is the last row.
    const glm::vec2 tex[4] = {{uv.x, 1 - uv.y}, {uv.x, 1 - uv.w}, {uv.z, 1 - uv.w}, {uv.z, 1 - uv.y}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{p[i].x, p[i].y}, c, {tex[i].x, tex[i].y}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, gpu, v, 4, indices, 6);
}
}  // namespace

void RenderContext::DrawQuad(const TexturePtr& texture, const std::array<glm::vec3, 4>& corners, glm::vec4 uv,
                             glm::vec4 color) {
    if (color.a <= 0.0f) return;
    // The quad in the view's pixels first, where a rectangle is snapped to whole pixels, then
    // moved by the bars' whole-pixel offset into the output.
    glm::vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = ToViewPixels(corners[i]);
    RectPlacement placement{};
    const bool isRect = AsRotatedRect(p, placement);
    const glm::vec2 origin(ViewOrigin());
    for (glm::vec2& corner : p) corner += origin;
    placement.dst.x += origin.x;
    placement.dst.y += origin.y;
    // Panels parked outside the view cost nothing (a prepared copy of them would), and nor
    // does a quad without area (a pop-up about to grow from nothing): it covers no pixel.
    if (!clips_.empty() && OutsideClip(p, clips_.back())) return;
    const float area = (p[0].x * p[1].y - p[1].x * p[0].y) + (p[1].x * p[2].y - p[2].x * p[1].y) +
                       (p[2].x * p[3].y - p[3].x * p[2].y) + (p[3].x * p[0].y - p[0].x * p[3].y);
    if (std::abs(area) < 1e-6f) return;
    if (notesOnly()) {
        Note(texture);
        return;
    }
    const SDL_Color c = ToSdl(color);

    // Rectangles go through SDL's copy: the software renderer's geometry path misplaces
    // axis-aligned textured quads by up to a texel and smears quarter turns.
    // A plain colour: a prepared rectangle copies far faster than SDL fills with blending.
    if (!texture && isRect && placement.angle == 0.0 &&
        CopyPrepared(renderer_, cache_, nullptr, {}, placement, c, SDL_FLIP_NONE, !prepareOnly_))
        return;
    // A picture drawn from its prepared copy needs its own copy only to make that one: the
    // cache frees an own copy that goes unused.
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    // So does a picture whose pixels are its own, drawn as a rectangle: a prepared copy is
    // made from those pixels (the save dialog's 1080 x 1920 preview, drawn small).
    SDL_Texture* gpu = nullptr;
    if (texture && !cache_.ScaleModeOf(texture, scaleMode)) {
        if (texture->releasable() || !isRect) gpu = cache_.Get(renderer_, texture);
        else scaleMode = cache_.DefaultScaleMode(renderer_);
    }
    if (gpu) SDL_GetTextureScaleMode(gpu, &scaleMode);
    if (texture && isRect) {
        const RectSource source = SourceOf(*texture, uv, placement.mirrored);
        if (source.src.w <= 0 || source.src.h <= 0) return;
        // An opaque picture's own copy has no alpha channel: drawn at its own size, upright and
        // untinted, SDL fades it as fast as it would a prepared copy, with the same pixels, so
        // it needs none (the transition cover fades so, from its one copy).
        if (cache_.Solid(texture) && placement.angle == 0.0 && source.flip == SDL_FLIP_NONE && c.r == 255 &&
            c.g == 255 && c.b == 255 && static_cast<int>(placement.dst.w) == source.src.w &&
            static_cast<int>(placement.dst.h) == source.src.h) {
            if (!gpu) gpu = cache_.Get(renderer_, texture);
            if (gpu && cache_.Solid(texture)) {
                // Faded into the frame's surface by our own code where it can (see SurfaceFade).
                const SDL_Rect dst{static_cast<int>(placement.dst.x), static_cast<int>(placement.dst.y), source.src.w,
                                   source.src.h};
                if (!prepareOnly_ &&
                    !SurfaceFade::Draw(renderer_, gpu, source.src, dst, clips_.empty() ? nullptr : &clips_.back(), c.a))
                    CopyWithSdl(renderer_, cache_, gpu, texture, source, placement, c);
                cache_.DrawnWithAlpha(texture, c.a);
                return;
            }
        }
        if (WantsPreparedCopy(scaleMode, source, placement, c) &&
            CopyPrepared(renderer_, cache_, texture, source.src, placement, c, source.flip, !prepareOnly_))
            return;
        if (!gpu) gpu = cache_.Get(renderer_, texture);
        if (gpu && !prepareOnly_) CopyWithSdl(renderer_, cache_, gpu, texture, source, placement, c);
        return;
    }
    if (!gpu) gpu = cache_.Get(renderer_, texture);
    if (!prepareOnly_) DrawTriangles(renderer_, gpu, p, uv, c);
}

bool RenderContext::HidesView(const TexturePtr& texture, const std::array<glm::vec3, 4>& corners, glm::vec4 uv,
                              glm::vec4 color) const {
    if (!texture || ToSdl(color).a != 255 || uv.x > uv.z || uv.y > uv.w) return false;
    if (!cache_.DrawableNow(texture) || !cache_.Opaque(texture)) return false;
    glm::vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = ToViewPixels(corners[i]);
    RectPlacement placement{};
    if (!AsRotatedRect(p, placement) || placement.angle != 0.0 || placement.mirrored) return false;
    // Placed as DrawQuad places it (on whole pixels), it must reach past every edge of the view.
    const Viewport& vp = Screen::viewport();
    return placement.dst.x <= 0.0f && placement.dst.y <= 0.0f &&
           placement.dst.x + placement.dst.w >= static_cast<float>(vp.width) &&
           placement.dst.y + placement.dst.h >= static_cast<float>(vp.height);
}

void RenderContext::DrawMesh(const TexturePtr& texture, const std::vector<glm::vec3>& worldPositions,
                             const std::vector<glm::vec2>& uvs, const std::vector<int>& indices, glm::vec4 color) {
    if (worldPositions.empty() || indices.empty() || color.a <= 0.0f) return;
    // A quad mesh (the nail canvas) draws as a quad, so it gets the rectangle path too.
    static const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};
    if (worldPositions.size() == 4 && uvs.size() == 4 && indices == kQuad && uvs[0].x == uvs[1].x &&
        uvs[2].x == uvs[3].x && uvs[0].y == uvs[3].y && uvs[1].y == uvs[2].y) {
        DrawQuad(texture, {worldPositions[0], worldPositions[1], worldPositions[2], worldPositions[3]},
                 {uvs[0].x, uvs[0].y, uvs[2].x, uvs[2].y}, color);
        return;
    }
    if (notesOnly()) {
        Note(texture);
        return;
    }
    SDL_Texture* gpu = cache_.Get(renderer_, texture);
    if (prepareOnly_) return;
    SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> v(worldPositions.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        glm::vec2 p = ToOutput(worldPositions[i]);
        glm::vec2 t = i < uvs.size() ? uvs[i] : glm::vec2(0.0f);
        v[i] = SDL_Vertex{{p.x, p.y}, c, {t.x, 1.0f - t.y}};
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
    if (!notesOnly()) SDL_RenderSetClipRect(renderer_, &clips_.back());
}

void RenderContext::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    if (!notesOnly()) SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace platform
