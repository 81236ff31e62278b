#pragma once
// Readable, writable textures kept in main memory; the renderer mirrors them on the GPU.
//
// Rules:
// - Row 0 is the BOTTOM row, as the paint engine and the raycast texture coordinates expect.
//   Raw data is row-major from the bottom row up, tightly packed (width * bytesPerPixel).
// - Writes change memory only; Apply() (whole texture) or ApplyRect() (changed rectangle)
//   tell the renderer what to upload before the next frame that draws the texture.
// - Textures are shared: design entries, scenes and sprites hold std::shared_ptr.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

struct SDL_Surface;

namespace engine {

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
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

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
    std::vector<std::uint8_t>& RawData() { return data_; }
    const std::vector<std::uint8_t>& RawData() const { return data_; }
    void LoadRawTextureData(const std::vector<std::uint8_t>& bytes);  // size must match

    // Marks the whole texture, or one rectangle, for upload.
    void Apply();
    void ApplyRect(const PixelRect& rect);

    // For the renderer: what changed since it last uploaded, and a counter that moves on
    // every Apply so that a renderer can tell its copy is stale.
    PixelRect PendingUpload() const { return pending_; }
    void ClearPendingUpload() { pending_ = {}; }
    std::uint64_t version() const { return version_; }

    std::shared_ptr<Texture2D> Clone() const;

    // PNG encoding and decoding (through SDL_image). Decoding gives RGBA32, flipped so
    // that row 0 is the bottom. A bad file logs and returns nullptr.
    std::vector<std::uint8_t> EncodeToPNG() const;
    static std::shared_ptr<Texture2D> DecodePNG(const std::vector<std::uint8_t>& bytes);
    bool LoadImage(const std::vector<std::uint8_t>& pngBytes);  // replaces size and pixels

    // A copy of an SDL surface (top row first, any pixel format) in `format`, flipped so
    // that row 0 is the bottom. Used by decoding, asset loading and screen capture.
    static std::shared_ptr<Texture2D> FromSurface(SDL_Surface* surface,
                                                  TextureFormat format = TextureFormat::RGBA32);

private:
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<std::uint8_t> data_;
    PixelRect pending_;
    std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture2D>;

// A rectangle of a texture: what images show. Sprites are shared references; the design
// keeps them by pointer and never copies them.
struct Sprite {
    TexturePtr texture;
    PixelRect rect;          // in texture pixels, bottom-left origin
    std::string name;
    static std::shared_ptr<Sprite> Create(TexturePtr texture, std::string name = {});
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
