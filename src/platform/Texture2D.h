#pragma once
// Readable, writable textures kept in main memory; the renderer mirrors them on the GPU.
//
// Rules:
// - Row 0 is the BOTTOM row, as the paint engine and the raycast texture coordinates expect.
//   Raw data is row-major from the bottom row up, tightly packed (width * bytesPerPixel).
// - Writes change memory only; Apply() (whole texture) or ApplyRect() (changed rectangle)
//   tell the renderer what to upload before the next frame that draws the texture.
// - Textures are shared: design entries, scenes and sprites hold std::shared_ptr.
// - A picture loaded from a file may keep its pixels on the GPU only: it is made with a
//   way to decode them again (Deferred), decodes on its first use, and the renderer drops
//   its main-memory pixels once they are uploaded (ReleasePixels). Reading its pixels
//   (RawData, GetPixel) decodes them again and keeps them from then on. Writing to it
//   (SetPixel, the writable RawData, LoadRawTextureData, LoadImage) makes its pixels its
//   own: they are never dropped again.
// - The renderer has the pixels of a picture it is to draw decoded on a worker
//   (PixelsReady); code reading them (RawData, GetPixel) waits for a decoding in flight.
// - Main thread only, but for DecodePNG and FromSurface, which touch no shared state, and
//   EncodeToPNG of a texture that nothing writes to meanwhile (a capture being saved).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/PictureDecoding.h"

struct SDL_Surface;

namespace platform {

enum class TextureFormat { RGBA32, RGB24 };

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

// A rectangle of pixels, x/y from the bottom-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    PixelRect Union(const PixelRect& o) const;
};

class Texture2D {
public:
    // RGBA32 pixels, bottom row first, exactly width * height * 4 bytes; empty on failure.
    using PixelDecoder = std::function<std::vector<std::uint8_t>()>;

    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    // An RGBA32 picture whose pixels `decode` gives when they are first needed.
    static std::shared_ptr<Texture2D> Deferred(int width, int height, PixelDecoder decode);
    // An RGBA32 picture made from other textures, its pixels (`pixels`) made already: it drops
    // them as a deferred picture does, and `remake` makes them again on the main thread when
    // they are needed, as it reads those textures (never on a worker: PixelsReady makes them at
    // once, and it has no decoder to give).
    static std::shared_ptr<Texture2D> Remade(int width, int height, std::vector<std::uint8_t> pixels,
                                             PixelDecoder remake);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int BytesPerPixel() const { return format_ == TextureFormat::RGBA32 ? 4 : 3; }

    std::string name;

    // Pixel access; out-of-range reads give transparent black, writes are ignored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // Colour in 0..1, as the engine's float colours.
    glm::vec4 GetPixelFloat(int x, int y) const;

    // Raw bytes, bottom row first. Writing through RawData() needs an Apply afterwards.
    std::vector<std::uint8_t>& RawData();
    const std::vector<std::uint8_t>& RawData() const;

    // --- Pixels kept on the GPU only
    // True while the pixels are in main memory (a deferred picture: decoded, not dropped).
    bool hasPixels() const { return decoded_; }
    // True when the pixels can be dropped and decoded again.
    bool releasable() const { return static_cast<bool>(decode_); }
    // What decodes a releasable texture's pixels again (empty when it is not releasable): it
    // touches no shared state, so work made from the same file can run on a worker.
    const PixelDecoder& decoder() const;
    // For the renderer: true once the pixels are in main memory. When they are not, their
    // decoding starts on a worker (PictureDecoding) and later calls take them; never waits.
    bool PixelsReady() const;
    // Drops the main-memory pixels of a releasable texture; the next read decodes them again.
    void ReleasePixels();
    // For loaders: the pixels a deferred picture's decoder would give, decoded already.
    void AdoptDecodedPixels(std::vector<std::uint8_t> pixels);
    // Main-memory bytes this texture holds now.
    std::size_t ByteSize() const { return data_.capacity(); }
    void LoadRawTextureData(const std::vector<std::uint8_t>& bytes);  // size must match

    // Marks the whole texture, or one rectangle, for upload.
    void Apply();
    void ApplyRect(const PixelRect& rect);

    // For the renderer: what changed since it last uploaded, and a counter that moves on
    // every Apply so that a renderer can tell its copy is stale.
    PixelRect PendingUpload() const { return pending_; }
    void ClearPendingUpload() { pending_ = {}; }
    std::uint64_t version() const { return version_; }
    // For copies made from this texture (a masked copy, say): the rectangle that changed
    // after `since` (a version() read earlier), empty when nothing did. False when that is
    // no longer known (only the last kKeptChanges versions are remembered).
    static constexpr std::size_t kKeptChanges = 16;
    bool ChangedSince(std::uint64_t since, PixelRect& changed) const;

    std::shared_ptr<Texture2D> Clone() const;

    // PNG encoding (EncodePng, PngEncoder.h) and decoding, after the header said the file is
    // a PNG of at most PictureHeader::kMaxSide a side: 8-bit RGB and RGBA files in sRGB (the
    // game's own) by libpng straight into the texture's pixels where the build has libpng,
    // every other file by SDL_image's PNG decoder alone, the same pixels either way. Encoding
    // keeps the format's channels; decoding gives RGBA32, flipped so that row 0 is the
    // bottom. A bad file logs and returns nullptr (the second form gives the reason instead
    // of logging); a failed encoding logs and returns no bytes.
    std::vector<std::uint8_t> EncodeToPNG() const;
    static std::shared_ptr<Texture2D> DecodePNG(const std::vector<std::uint8_t>& bytes);
    static std::shared_ptr<Texture2D> DecodePNG(const std::vector<std::uint8_t>& bytes, std::string& why);
    bool LoadImage(const std::vector<std::uint8_t>& pngBytes);  // replaces size and pixels

    // A copy of an SDL surface (top row first, any pixel format) in `format`, flipped so
    // that row 0 is the bottom; nullptr (logged) for a surface without pixels. Used by
    // decoding, asset loading and screen capture.
    static std::shared_ptr<Texture2D> FromSurface(SDL_Surface* surface, TextureFormat format = TextureFormat::RGBA32);

private:
    void EnsurePixels() const;
    void MakePixelsOwn();
    void TakeDecoded() const;
    void Adopt(std::vector<std::uint8_t> pixels) const;

    int width_;
    int height_;
    TextureFormat format_;
    mutable std::vector<std::uint8_t> data_;
    mutable bool decoded_ = true;
    PixelDecoder decode_;
    bool remadeOnMainThread_ = false;                         // decode_ reads other textures (Remade)
    mutable std::shared_ptr<PictureDecoding::Job> decoding_;  // pixels being decoded on a worker
    void Changed(const PixelRect& rect);

    PixelRect pending_;
    std::uint64_t version_ = 1;
    struct Change {
        std::uint64_t version = 0;
        PixelRect rect;
    };
    std::array<Change, kKeptChanges> changes_{};  // version v at v % kKeptChanges
};

using TexturePtr = std::shared_ptr<Texture2D>;

// Textures keep the bottom row first, SDL the top row: copies `height` rows of `rowBytes`
// bytes from `src` to `dst` in the other order (row y of `src` becomes row height - 1 - y of
// `dst`). Pitches are the bytes from one row's start to the next.
void CopyRowsFlipped(const std::uint8_t* src, std::size_t srcPitch, std::uint8_t* dst, std::size_t dstPitch,
                     std::size_t rowBytes, int height);

// A rectangle of a texture: what images show. Sprites are shared references; the design
// keeps them by pointer and never copies them.
struct Sprite {
    TexturePtr texture;
    PixelRect rect;  // in texture pixels, bottom-left origin
    std::string name;
    static std::shared_ptr<Sprite> Create(TexturePtr texture, std::string name = {});
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform
