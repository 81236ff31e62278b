#include "platform/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef LACQUERLY_LIBPNG
#include <png.h>
#endif

#include <algorithm>
#include <cstring>

#include "platform/Log.h"

namespace engine {
namespace {

Uint32 SdlFormatOf(TextureFormat format) {
    return format == TextureFormat::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
}

#ifndef LACQUERLY_LIBPNG
// SDL2 has no growable memory stream, so PNG encoding writes through this one.
struct VectorStream {
    std::vector<std::uint8_t>* bytes;
    Sint64 position = 0;
};

VectorStream& StreamOf(SDL_RWops* rw) { return *static_cast<VectorStream*>(rw->hidden.unknown.data1); }

Sint64 StreamSize(SDL_RWops* rw) { return static_cast<Sint64>(StreamOf(rw).bytes->size()); }

Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    VectorStream& s = StreamOf(rw);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.position : StreamSize(rw);
    if (base + offset < 0) return SDL_SetError("seek before the start of a memory stream");
    s.position = base + offset;
    return s.position;
}

size_t StreamRead(SDL_RWops* rw, void* dst, size_t size, size_t count) {
    VectorStream& s = StreamOf(rw);
    const Sint64 available = std::max<Sint64>(0, StreamSize(rw) - s.position);
    const size_t items = size == 0 ? 0 : std::min<size_t>(count, static_cast<size_t>(available) / size);
    std::memcpy(dst, s.bytes->data() + s.position, items * size);
    s.position += static_cast<Sint64>(items * size);
    return items;
}

size_t StreamWrite(SDL_RWops* rw, const void* src, size_t size, size_t count) {
    VectorStream& s = StreamOf(rw);
    const size_t n = size * count;
    const size_t end = static_cast<size_t>(s.position) + n;
    if (s.bytes->size() < end) s.bytes->resize(end);
    std::memcpy(s.bytes->data() + s.position, src, n);
    s.position = static_cast<Sint64>(end);
    return count;
}

int StreamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

SDL_RWops* OpenVectorStream(VectorStream& stream) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->hidden.unknown.data1 = &stream;
    return rw;
}

#endif

}  // namespace

void CopyRowsFlipped(const std::uint8_t* src, std::size_t srcPitch, std::uint8_t* dst, std::size_t dstPitch,
                     std::size_t rowBytes, int height) {
    for (int y = 0; y < height; ++y)
        std::memcpy(dst + static_cast<std::size_t>(height - 1 - y) * dstPitch, src + static_cast<std::size_t>(y) * srcPitch,
                    rowBytes);
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    const int left = std::min(x, o.x), bottom = std::min(y, o.y);
    const int right = std::max(x + width, o.x + o.width);
    const int top = std::max(y + height, o.y + o.height);
    return {left, bottom, right - left, top - bottom};
}

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : width_(std::max(0, width)), height_(std::max(0, height)), format_(format) {
    data_.assign(static_cast<size_t>(width_) * height_ * BytesPerPixel(), 0);
}

std::shared_ptr<Texture2D> Texture2D::Deferred(int width, int height, PixelDecoder decode) {
    auto texture = std::make_shared<Texture2D>(0, 0, TextureFormat::RGBA32);
    texture->width_ = std::max(0, width);
    texture->height_ = std::max(0, height);
    texture->decode_ = std::move(decode);
    texture->decoded_ = !texture->decode_;
    if (texture->decoded_) texture->data_.assign(static_cast<size_t>(texture->width_) * texture->height_ * 4, 0);
    return texture;
}

void Texture2D::EnsurePixels() const {
    if (decoded_) return;
    decoded_ = true;
    const size_t size = static_cast<size_t>(width_) * height_ * BytesPerPixel();
    data_ = decode_();
    if (data_.size() != size) {
        // The file changed or went since its size was read: transparent, as an empty picture.
        Log::Warning("Texture2D: the pixels of '" + name + "' could not be decoded again; it shows nothing");
        data_.assign(size, 0);
    }
}

void Texture2D::MakePixelsOwn() {
    EnsurePixels();
    decode_ = nullptr;
}

std::vector<std::uint8_t>& Texture2D::RawData() {
    MakePixelsOwn();
    return data_;
}

const std::vector<std::uint8_t>& Texture2D::RawData() const {
    EnsurePixels();
    return data_;
}

void Texture2D::AdoptDecodedPixels(std::vector<std::uint8_t> pixels) {
    if (pixels.size() != static_cast<size_t>(width_) * height_ * BytesPerPixel()) return;
    data_ = std::move(pixels);
    decoded_ = true;
}

void Texture2D::ReleasePixels() {
    if (!decode_ || !decoded_) return;
    std::vector<std::uint8_t>().swap(data_);
    decoded_ = false;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    EnsurePixels();
    const std::uint8_t* p = data_.data() + (static_cast<size_t>(y) * width_ + x) * BytesPerPixel();
    return {p[0], p[1], p[2], format_ == TextureFormat::RGBA32 ? p[3] : std::uint8_t{255}};
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    MakePixelsOwn();
    std::uint8_t* p = data_.data() + (static_cast<size_t>(y) * width_ + x) * BytesPerPixel();
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    if (format_ == TextureFormat::RGBA32) p[3] = c.a;
}

glm::vec4 Texture2D::GetPixelFloat(int x, int y) const {
    const Color32 c = GetPixel(x, y);
    return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
}

void Texture2D::LoadRawTextureData(const std::vector<std::uint8_t>& bytes) {
    MakePixelsOwn();
    if (bytes.size() != data_.size()) {
        Log::Warning("Texture2D: LoadRawTextureData of " + std::to_string(bytes.size()) +
                     " bytes into '" + name + "' which holds " + std::to_string(data_.size()) +
                     "; ignored");
        return;
    }
    data_ = bytes;
}

void Texture2D::Changed(const PixelRect& rect) {
    ++version_;
    changes_[version_ % kKeptChanges] = {version_, rect};
}

bool Texture2D::ChangedSince(std::uint64_t since, PixelRect& changed) const {
    changed = {};
    if (since > version_ || version_ - since > kKeptChanges) return false;
    for (std::uint64_t v = since + 1; v <= version_; ++v) {
        const Change& c = changes_[v % kKeptChanges];
        if (c.version != v) return false;
        changed = changed.Empty() ? c.rect : changed.Union(c.rect);
    }
    return true;
}

void Texture2D::Apply() {
    pending_ = {0, 0, width_, height_};
    Changed(pending_);
}

void Texture2D::ApplyRect(const PixelRect& rect) {
    // Clipped, so that the renderer never reads outside the texture.
    const int left = std::max(0, rect.x), bottom = std::max(0, rect.y);
    const int right = std::min(width_, rect.x + rect.width);
    const int top = std::min(height_, rect.y + rect.height);
    const PixelRect clipped{left, bottom, right - left, top - bottom};
    if (clipped.Empty()) return;
    pending_ = pending_.Union(clipped);
    Changed(clipped);
}

std::shared_ptr<Texture2D> Texture2D::Clone() const { return std::make_shared<Texture2D>(*this); }

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    EnsurePixels();
    std::vector<std::uint8_t> png;
#ifdef LACQUERLY_LIBPNG
    // libpng's simplified writer, asked for speed: a screen-sized picture in a few tens of
    // milliseconds rather than SDL_image's default compression. The rows run bottom-up in
    // memory, which a negative row stride tells it.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = format_ == TextureFormat::RGBA32 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    image.flags = PNG_IMAGE_FLAG_FAST;
    const png_int_32 stride = -static_cast<png_int_32>(width_ * BytesPerPixel());
    const std::uint8_t* pixels = data_.data();
    png_alloc_size_t size = 0;
    bool ok = width_ > 0 && height_ > 0 &&
              png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, nullptr) != 0;
    if (ok) {
        png.resize(size);
        ok = png_image_write_to_memory(&image, png.data(), &size, 0, pixels, stride, nullptr) != 0;
        png.resize(size);
    }
    if (!ok) {
        Log::Warning("Texture2D: PNG encoding of '" + name + "' (" + std::to_string(width_) + "x" +
                     std::to_string(height_) + ") failed: " + image.message);
        png.clear();
    }
    png_image_free(&image);
    return png;
#else
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, BytesPerPixel() * 8,
                                                          SdlFormatOf(format_));
    if (!surface) {
        Log::Warning("Texture2D: cannot encode '" + name + "' (" + std::to_string(width_) + "x" +
                     std::to_string(height_) + "): " + SDL_GetError());
        return png;
    }
    const auto rowBytes = static_cast<std::size_t>(width_) * BytesPerPixel();
    CopyRowsFlipped(data_.data(), rowBytes, static_cast<std::uint8_t*>(surface->pixels),
                    static_cast<std::size_t>(surface->pitch), rowBytes, height_);
    VectorStream stream{&png};
    SDL_RWops* rw = OpenVectorStream(stream);
    const bool ok = rw && IMG_SavePNG_RW(surface, rw, 0) == 0;
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    if (!ok) {
        Log::Warning("Texture2D: PNG encoding of '" + name + "' failed: " + IMG_GetError());
        png.clear();
    }
    return png;
#endif
}

std::shared_ptr<Texture2D> Texture2D::FromSurface(SDL_Surface* surface, TextureFormat format) {
    if (!surface) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SdlFormatOf(format), 0);
    if (!converted) {
        Log::Warning(std::string("Texture2D: cannot convert a surface: ") + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(converted->w, converted->h, format);
    const auto rowBytes = static_cast<std::size_t>(converted->w) * texture->BytesPerPixel();
    // The surface's top row becomes our last row: the same flip as encoding, read backwards.
    CopyRowsFlipped(static_cast<const std::uint8_t*>(converted->pixels), static_cast<std::size_t>(converted->pitch),
                    texture->RawData().data(), rowBytes, rowBytes, converted->h);
    SDL_FreeSurface(converted);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::DecodePNG(const std::vector<std::uint8_t>& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        Log::Warning(std::string("Texture2D: cannot decode an image of ") +
                     std::to_string(bytes.size()) + " bytes: " + IMG_GetError());
        return nullptr;
    }
    auto texture = FromSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& pngBytes) {
    auto decoded = DecodePNG(pngBytes);
    if (!decoded) return false;
    decode_ = nullptr;
    decoded_ = true;
    width_ = decoded->width_;
    height_ = decoded->height_;
    format_ = decoded->format_;
    data_ = std::move(decoded->data_);
    Apply();
    return true;
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    if (!texture) Log::Warning("Sprite: Create without a texture for '" + name + "'");
    else sprite->rect = {0, 0, texture->width(), texture->height()};
    sprite->texture = std::move(texture);
    sprite->name = std::move(name);
    return sprite;
}

}  // namespace engine
