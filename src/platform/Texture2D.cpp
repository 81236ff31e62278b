#include "platform/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#ifdef LACQUERLY_LIBPNG
#include <png.h>
#endif

#include "platform/Log.h"
#include "platform/PictureHeader.h"
#include "platform/PngEncoder.h"

namespace platform {
namespace {

Uint32 SdlFormatOf(TextureFormat format) {
    return format == TextureFormat::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
}

// The length of the PNG chunk at `at` (its first four bytes, big-endian); its type follows,
// then its data and a four-byte checksum.
std::size_t ChunkLength(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::size_t>(bytes[at]) << 24 | static_cast<std::size_t>(bytes[at + 1]) << 16 |
           static_cast<std::size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

// True when every chunk lies whole within the file, up to its end chunk. SDL_image's reader
// does not stop at the end of a cut file: it reads the last chunk's bytes again and again and
// never returns, so such a file is refused before any decoder sees it.
bool ChunksLieWithinFile(const std::vector<std::uint8_t>& bytes) {
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::size_t length = ChunkLength(bytes, at);
        if (length > bytes.size() - at - 12) return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return false;
}

#ifdef LACQUERLY_LIBPNG
// The IHDR fields after the size: bit depth at byte 24 of the file, colour type at 25.
constexpr std::size_t kBitDepthAt = 24, kColourTypeAt = 25;
constexpr std::uint8_t kColourRgb = 2, kColourRgba = 6;

// A PNG of 8-bit RGB or RGBA, decoded by libpng straight into the texture's rows, bottom row
// first (a negative row stride), so that decoding holds one copy of the picture where SDL_image
// held two (its surface, then the texture). nullptr when the file is of any other kind, which
// SDL_image decodes as before: palettes, grey, transparency chunks, 16 bits a channel and
// colour spaces other than sRGB come out of SDL_image and of libpng's simplified reader with
// different pixels (a colour key's black, 16 bits cut or converted, gamma), and the game's
// pictures must stay as they were. The game's own PNGs (the build's rasterised art) are all
// of the kinds taken here. A file libpng cannot finish is left to SDL_image too, which then
// gives the reason.
// True when a chunk before the pixels names a gamma, a colour space or a transparent colour
// (or no pixels follow): libpng's simplified reader would honour them, SDL_image does not.
bool HasColourChunks(const std::vector<std::uint8_t>& bytes) {
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::size_t length = ChunkLength(bytes, at);
        const char* type = reinterpret_cast<const char*>(bytes.data() + at + 4);
        if (std::memcmp(type, "IDAT", 4) == 0) return false;
        for (const char* named : {"gAMA", "cHRM", "iCCP", "tRNS"})
            if (std::memcmp(type, named, 4) == 0) return true;
        at += 12 + length;
    }
    return true;
}

std::shared_ptr<Texture2D> DecodeRgbPng(const std::vector<std::uint8_t>& bytes, const PictureSize& size) {
    if (bytes.size() <= kColourTypeAt || bytes[kBitDepthAt] != 8) return nullptr;
    const std::uint8_t colourType = bytes[kColourTypeAt];
    if (colourType != kColourRgb && colourType != kColourRgba) return nullptr;
    if (HasColourChunks(bytes)) return nullptr;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
    const bool plain = (image.flags & PNG_IMAGE_FLAG_COLORSPACE_NOT_sRGB) == 0 &&
                       (image.format & (PNG_FORMAT_FLAG_LINEAR | PNG_FORMAT_FLAG_COLORMAP)) == 0 &&
                       ((image.format & PNG_FORMAT_FLAG_ALPHA) != 0) == (colourType == kColourRgba) &&
                       static_cast<int>(image.width) == size.width && static_cast<int>(image.height) == size.height;
    if (!plain) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;  // an RGB picture gets an opaque alpha, as SDL's conversion gives it
    auto texture = std::make_shared<Texture2D>(size.width, size.height, TextureFormat::RGBA32);
    const auto rowBytes = static_cast<png_int_32>(size.width) * 4;
    if (!png_image_finish_read(&image, nullptr, texture->RawData().data(), -rowBytes, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return texture;
}
#endif

}  // namespace

void CopyRowsFlipped(const std::uint8_t* src, std::size_t srcPitch, std::uint8_t* dst, std::size_t dstPitch,
                     std::size_t rowBytes, int height) {
    for (int y = 0; y < height; ++y)
        std::memcpy(dst + static_cast<std::size_t>(height - 1 - y) * dstPitch,
                    src + static_cast<std::size_t>(y) * srcPitch, rowBytes);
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

std::shared_ptr<Texture2D> Texture2D::Remade(int width, int height, std::vector<std::uint8_t> pixels,
                                             PixelDecoder remake) {
    auto texture = Deferred(width, height, std::move(remake));
    texture->remadeOnMainThread_ = texture->releasable();
    texture->AdoptDecodedPixels(std::move(pixels));
    return texture;
}

const Texture2D::PixelDecoder& Texture2D::decoder() const {
    static const PixelDecoder none;
    return remadeOnMainThread_ ? none : decode_;
}

void Texture2D::Adopt(std::vector<std::uint8_t> pixels) const {
    decoded_ = true;
    const size_t size = static_cast<size_t>(width_) * height_ * BytesPerPixel();
    data_ = std::move(pixels);
    if (data_.size() != size) {
        // The file changed or went since its size was read: transparent, as an empty picture.
        Log::Warning("Texture2D: the pixels of '" + name + "' could not be decoded again; it shows nothing");
        data_.assign(size, 0);
    }
}

void Texture2D::TakeDecoded() const {
    std::vector<std::uint8_t> pixels = std::move(decoding_->pixels);
    decoding_.reset();
    Adopt(std::move(pixels));
}

void Texture2D::EnsurePixels() const {
    if (decoded_) return;
    if (decoding_) {
        PictureDecoding::Wait(*decoding_);
        TakeDecoded();
        return;
    }
    Adopt(decode_());
}

bool Texture2D::PixelsReady() const {
    if (decoded_) return true;
    if (remadeOnMainThread_) {
        EnsurePixels();
        return true;
    }
    if (!decoding_) {
        decoding_ = PictureDecoding::Start(decode_);
        return false;
    }
    if (!decoding_->done.load(std::memory_order_acquire)) return false;
    TakeDecoded();
    return true;
}

void Texture2D::MakePixelsOwn() {
    EnsurePixels();
    decode_ = nullptr;
    remadeOnMainThread_ = false;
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
    decoding_.reset();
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
        Log::Warning("Texture2D: LoadRawTextureData of " + std::to_string(bytes.size()) + " bytes into '" + name +
                     "' which holds " + std::to_string(data_.size()) + "; ignored");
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

std::shared_ptr<Texture2D> Texture2D::Clone() const {
    // A decoding in flight is taken first: two textures never share one.
    if (decoding_) EnsurePixels();
    return std::make_shared<Texture2D>(*this);
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    EnsurePixels();
    if (width_ <= 0 || height_ <= 0) return {};
    // The rows run bottom-up in memory: the top row is the last.
    const auto rowBytes = static_cast<std::ptrdiff_t>(width_) * BytesPerPixel();
    std::vector<std::uint8_t> png =
        EncodePng(data_.data() + rowBytes * (height_ - 1), -rowBytes, width_, height_, BytesPerPixel());
    if (png.empty())
        Log::Warning("Texture2D: PNG encoding of '" + name + "' (" + std::to_string(width_) + "x" +
                     std::to_string(height_) + ") failed");
    return png;
}

std::shared_ptr<Texture2D> Texture2D::FromSurface(SDL_Surface* surface, TextureFormat format) {
    // A decoder may hand back a surface without pixels (a damaged file it half understood):
    // nothing is copied from it.
    if (!surface || !surface->pixels || surface->w <= 0 || surface->h <= 0) {
        if (surface) Log::Warning("Texture2D: a decoded picture has no pixels; it is left out");
        return nullptr;
    }
    // A surface already in the format (a decoded RGBA picture) is read as it is: converting it
    // would only make one more copy of a picture, which a full-screen one pays in 8 MiB.
    const bool asItIs = surface->format->format == SdlFormatOf(format) && !SDL_HasColorKey(surface) &&
                        !SDL_HasSurfaceRLE(surface) && SDL_MUSTLOCK(surface) == 0;
    SDL_Surface* converted = asItIs ? surface : SDL_ConvertSurfaceFormat(surface, SdlFormatOf(format), 0);
    if (!converted || !converted->pixels || converted->w != surface->w || converted->h != surface->h) {
        Log::Warning(std::string("Texture2D: cannot convert a surface: ") + SDL_GetError());
        if (converted && converted != surface) SDL_FreeSurface(converted);
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(converted->w, converted->h, format);
    const auto rowBytes = static_cast<std::size_t>(converted->w) * texture->BytesPerPixel();
    // The surface's top row becomes our last row: the same flip as encoding, read backwards.
    CopyRowsFlipped(static_cast<const std::uint8_t*>(converted->pixels), static_cast<std::size_t>(converted->pitch),
                    texture->RawData().data(), rowBytes, rowBytes, converted->h);
    if (converted != surface) SDL_FreeSurface(converted);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::DecodePNG(const std::vector<std::uint8_t>& bytes) {
    std::string why;
    auto texture = DecodePNG(bytes, why);
    if (!texture)
        Log::Warning("Texture2D: cannot decode an image of " + std::to_string(bytes.size()) + " bytes: " + why);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::DecodePNG(const std::vector<std::uint8_t>& bytes, std::string& why) {
    // The header first: only a PNG of a size the game can hold is handed to the decoder,
    // and to the PNG decoder alone (SDL_image would guess the format from the bytes).
    const std::optional<PictureSize> size = PictureHeader::ReadPng(bytes, why);
    if (!size) return nullptr;
    if (!ChunksLieWithinFile(bytes)) {
        why = "the file is cut short or a chunk of it runs past its end";
        return nullptr;
    }
#ifdef LACQUERLY_LIBPNG
    if (std::shared_ptr<Texture2D> direct = DecodeRgbPng(bytes, *size)) return direct;
#endif
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        why = IMG_GetError();
        return nullptr;
    }
    std::shared_ptr<Texture2D> texture;
    if (surface->w != size->width || surface->h != size->height) why = "the decoder disagrees with its header";
    else if (!(texture = FromSurface(surface))) why = "its pixels could not be read";
    SDL_FreeSurface(surface);
    return texture;
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& pngBytes) {
    auto decoded = DecodePNG(pngBytes);
    if (!decoded) return false;
    decode_ = nullptr;
    decoding_.reset();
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

}  // namespace platform
