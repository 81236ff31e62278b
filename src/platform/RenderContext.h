#pragma once
// What a drawing component gets: world-to-pixel mapping through the main camera, the GPU
// copies of textures, and quad / mesh drawing with SDL_RenderGeometry (so rotation and
// scale of every parent show).
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/Texture2D.h"

namespace platform {

class TextureCache {
public:
    ~TextureCache();
    // The GPU copy of `texture`, uploading what changed since last time. A picture whose
    // pixels are still being decoded on a worker has none yet (nullptr: it is not drawn in
    // this frame), unless the cache waits for pictures.
    SDL_Texture* Get(SDL_Renderer* renderer, const TexturePtr& texture);
    // Whether Get waits for pictures being decoded (a frame that is captured shows them all).
    void SetWaitForPictures(bool wait) { waitForPictures_ = wait; }
    bool waitsForPictures() const { return waitForPictures_; }
    // For drawing code that reads a picture's pixels itself (a masked copy): true when they
    // are in main memory or this frame waits for them; otherwise their decoding goes on on a
    // worker, what needs them is left out of this frame, and it counts as a picture missed.
    bool PixelsReadyOrWaited(const Texture2D& texture);
    // The same for a picture drawing code makes on a picture worker (a masked copy): true when
    // the job has run, waiting for it when this frame waits for pictures.
    bool WorkDoneOrWaited(PictureDecoding::Job& job);
    // How many pictures Get could not give since the last DropUnused (their pixels were
    // still being decoded).
    std::size_t picturesMissed() const { return missed_; }
    // True when every pixel of the GPU copy of `texture` is opaque (known once Get has
    // uploaded it): it can be drawn without blending, which costs much less in software.
    bool Opaque(const TexturePtr& texture) const;
    // True when drawing `texture` now cannot leave it out: its own copy is up to date, or its
    // pixels are in main memory (or this frame waits for them), not still being decoded.
    bool DrawableNow(const TexturePtr& texture) const;
    // SDL's software renderer copies a texture one to one quickly, but scales or tints it an
    // order of magnitude slower. On a software renderer, a rectangle drawn scaled or tinted
    // is drawn from a prepared copy instead: the texture's region `src` (GPU rows) resized
    // to width x height with SDL's own nearest sampling, flipped (SDL_RendererFlip) and
    // multiplied by `color`; a null texture gives a plain `color` rectangle. The copy is
    // keyed by the colour's red, green and blue: a picture fading in or out keeps its copy,
    // and SDL applies the moving alpha as it draws (see Prepared). A copy lasts while it is
    // drawn in every frame (a picture drawn at a new size in place of the last frame's, as a
    // zoom does, takes over the old size's texture when it fits, else frees it as it makes the
    // new one: see TakeResized) and is remade when its texture changes: only in part when the
    // texture knows which rectangle changed. The copy is the top-left width x height of the
    // texture returned. nullptr on other renderers, or when the copy would be too large: draw
    // as before.
    // A plain colour's copy is a strip of at most kColourStripRows rows, to be copied down
    // the rectangle (its texture is then shorter than `height`).
    static constexpr int kColourStripRows = 64;
    SDL_Texture* Prepared(SDL_Renderer* renderer, const TexturePtr& texture, SDL_Rect src, int width, int height,
                          SDL_Color color, int flip);
    // Frees copies of textures that no longer exist, copies of textures not drawn nor sampled
    // in the last kIdleFrames calls (a closed pop-up's panel, a picture drawn only through its
    // prepared copy: drawn again, it is uploaded again) but for one last drawn fading (see
    // DrawnWithAlpha), and prepared copies not drawn since
    // the last call (once per drawn frame) unless last drawn fading (they stay while their
    // texture lives: the next fade starts from them).
    void DropUnused();
    static constexpr std::uint64_t kIdleFrames = 30;
    // Decoded pictures given their GPU copy in one frame, in bytes of pixels: past it, unless
    // the frame waits for pictures, a picture whose pixels came from a worker goes up in the
    // next frame (left out of this one, as one still decoding): pictures that arrive together,
    // a scene's, are spread over frames instead of making one long one. The first always goes.
    static constexpr std::size_t kFirstUploadBudget = std::size_t{12} << 20;
    // True when the own copy of `texture` (made now, or when it is drawn again) has no alpha
    // channel, the picture being opaque: SDL blends it with one alpha much faster than a
    // copy with an alpha channel. Known once Get has uploaded the picture.
    bool Solid(const TexturePtr& texture) const;
    // Notes that the own copy of `texture` was drawn with `alpha`: one last drawn fading (the
    // transition cover, hidden between its fades) is kept while its texture lives, however
    // long it goes undrawn, so that its next fade starts without decoding it again.
    void DrawnWithAlpha(const TexturePtr& texture, Uint8 alpha);
    // How SDL scales a new copy on `renderer` (its scale-quality hint at the renderer's start).
    SDL_ScaleMode DefaultScaleMode(SDL_Renderer* renderer);
    // How a copy of `texture` scales when SDL draws it; false when no copy was ever made.
    bool ScaleModeOf(const TexturePtr& texture, SDL_ScaleMode& mode) const;
    // Frees the copies, prepared ones included, of textures that no longer exist (when a
    // scene has ended, before the next one's pictures come).
    void DropOrphans();
    void Clear();
    // How many times a prepared copy has been filled with pixels (made or remade).
    std::uint64_t preparedFills() const { return preparedFills_; }
    // How many times a part of one was made again (its texture changed in part).
    std::uint64_t preparedRefills() const { return preparedRefills_; }
    // What the copies hold now, counted as 4 bytes a pixel (for profiling tools).
    struct Usage {
        std::size_t copies = 0, copyBytes = 0;        // copies of textures
        std::size_t prepared = 0, preparedBytes = 0;  // prepared (scaled or tinted) copies
        std::size_t textureBytes = 0;                 // main-memory pixels of the textures copied
    };
    Usage usage() const;
    // Each copy held now, largest first: the texture's name (empty for a plain colour), the
    // copy's size and whether it is a prepared one (for profiling tools).
    struct Held {
        std::string name;
        int width = 0, height = 0;
        bool prepared = false;
        std::size_t bytes = 0;
    };
    std::vector<Held> held() const;

private:
    struct PreparedKey {
        const Texture2D* texture;
        int x, y, w, h, width, height, flip;
        Uint32 color;
        bool operator<(const PreparedKey& o) const;
    };
    struct PreparedCopy {
        std::weak_ptr<Texture2D> source;
        SDL_Texture* gpu = nullptr;
        std::uint64_t version = 0;
        bool drawn = false;
        Uint8 bakedAlpha = 255;  // the alpha multiplied into the copy's pixels
        Uint8 lastAlpha = 255;   // the alpha it was last drawn with
        bool modulated = false;  // drawn with SDL's alpha modulation instead
        Uint32 format = SDL_PIXELFORMAT_RGBA32;
        std::uint64_t drawIndex = 0;  // which Prepared call of its round last drew it
        // The GPU texture may be larger than the copy, which is its top-left part: a zoom
        // draws each frame's size into the texture of the last, while it fits.
        int gpuWidth = 0, gpuHeight = 0;
        int roomWidth = 0, roomHeight = 0;  // the size to give its texture when it is made
        bool made = false;                  // its pixels are this key's (not a texture taken over)
    };
    // A picture drawn at a new size where the same picture was drawn at another size in the
    // last round (a pop-up zooming, frame after frame): the old copy, not drawn in this round
    // yet, goes now instead of at the round's end, so that a zoom holds one copy at a time,
    // not two. The old copy is the one the Prepared call of the same rank drew, or else the
    // only one there is: what is drawn before a zooming pop-up comes and goes (a sparkle, a
    // text), which moves the pop-up's rank. A picture drawn at several sizes in one frame
    // keeps them all (each has its own rank). The old copy's texture becomes `copy`'s when
    // the new size fits in it, and a growing copy's texture is made with room for the next
    // frame's growth, so that a zoom does not make a texture in every frame.
    void TakeResized(const PreparedKey& key, std::uint64_t drawIndex, PreparedCopy& copy);
    std::uint64_t preparedDraws_ = 0;  // Prepared calls in this round
    // Rows of a texture's pixels, top row first, for sampling: main memory when it has its
    // pixels there, else its GPU copy (locked until Done).
    struct TexelRows {
        const std::uint8_t* base = nullptr;
        std::ptrdiff_t pitch = 0;
        SDL_Texture* locked = nullptr;
        const std::uint8_t* Row(int gpuRow) const { return base + gpuRow * pitch; }
        void Done() {
            if (locked) SDL_UnlockTexture(locked);
            locked = nullptr;
        }
    };
    bool Rows(const TexturePtr& texture, TexelRows& rows);
    bool FillPrepared(SDL_Renderer* renderer, PreparedCopy& copy, const TexturePtr& texture, SDL_Rect src, int width,
                      int height, SDL_Color color, int flip, Uint8 alpha, Uint32 format);
    // Makes again the part of a copy whose texture changed in `changed` (texture pixels).
    bool RefillPrepared(PreparedCopy& copy, const TexturePtr& texture, SDL_Rect src, int width, int height,
                        SDL_Color color, int flip, Uint8 alpha, const PixelRect& changed);
    // Where the copy's row (from its top) and column sample the texture (GPU row, column).
    struct SampleSteps {
        std::uint32_t stepX, stepY;
        int width, height;
        SDL_Rect src;
        bool flipX, flipY;
        SampleSteps(SDL_Rect s, int w, int h, int flip)
            : stepX((static_cast<std::uint32_t>(s.w) << 16) / static_cast<std::uint32_t>(w)),
              stepY((static_cast<std::uint32_t>(s.h) << 16) / static_cast<std::uint32_t>(h)),
              width(w),
              height(h),
              src(s),
              flipX((flip & SDL_FLIP_HORIZONTAL) != 0),
              flipY((flip & SDL_FLIP_VERTICAL) != 0) {}
        int GpuRow(int row) const {
            const int sample =
                static_cast<int>((stepY / 2 + stepY * static_cast<std::uint32_t>(flipY ? height - 1 - row : row)) >> 16);
            return src.y + std::min(sample, src.h - 1);
        }
        int Column(int column) const {
            const int sample = static_cast<int>(
                (stepX / 2 + stepX * static_cast<std::uint32_t>(flipX ? width - 1 - column : column)) >> 16);
            return src.x + std::min(sample, src.w - 1);
        }
    };
    // Rows `outPitch` bytes apart.
    void Sample(const TexelRows& rows, const Texture2D& texture, SDL_Rect src, int width, int height, SDL_Color color,
                int flip, Uint8 alpha, SDL_Rect part, std::uint8_t* out, std::ptrdiff_t outPitch);
    // Sample's pixels of `part` written into `gpu`: in place when it can be locked, else a
    // band of rows at a time.
    void SampleInBands(const TexelRows& rows, const Texture2D& texture, SDL_Rect src, int width, int height,
                       SDL_Color color, int flip, Uint8 alpha, SDL_Rect part, SDL_Texture* gpu);
    // Pixels go to the GPU in bands of rows of at most this many bytes (a row at least): the
    // buffers they pass through stay small, where whole pictures kept two full-screen buffers.
    static constexpr std::size_t kBandBytes = 256 * 1024;
    static int BandRows(std::size_t rowBytes);
    bool IsSoftware(SDL_Renderer* renderer);
    // What a prepared copy of a picture whose pixels are its own needs to know without a GPU
    // copy of it: its opacity, and how a copy would scale.
    void NoteOwnPixels(SDL_Renderer* renderer, const TexturePtr& texture);
    SDL_Renderer* scaleProbed_ = nullptr;
    SDL_ScaleMode defaultScaleMode_ = SDL_ScaleModeNearest;
    SDL_Renderer* checkedRenderer_ = nullptr;
    bool software_ = false;
    std::map<PreparedKey, PreparedCopy> prepared_;
    std::uint64_t preparedFills_ = 0;
    std::uint64_t preparedRefills_ = 0;
    std::vector<std::uint8_t> scaled_;    // a band of a prepared copy's rows
    std::vector<std::uint32_t> columns_;  // Sample's texel offset of each copy column

    struct Entry {
        std::weak_ptr<Texture2D> source;
        SDL_Texture* gpu = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        bool opaque = false;
        bool readable = false;  // a streaming copy whose pixels can be read back
        bool solid = false;     // the copy is XBGR8888, its picture opaque (kept when it is freed)
        bool fading = false;    // last drawn directly with an alpha below 255
        // Kept when an idle copy is freed: a prepared copy of the picture goes on knowing it.
        std::uint64_t opaqueVersion = 0;  // the texture's version `opaque` was found for
        SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
        std::uint64_t lastUsed = 0;  // the DropUnused round it was last drawn or sampled in
    };
    std::uint64_t round_ = 0;
    bool waitForPictures_ = false;
    std::size_t missed_ = 0;
    std::size_t firstUploads_ = 0;  // bytes of decoded pictures given a GPU copy since DropUnused
    std::unordered_map<const Texture2D*, Entry> entries_;
    std::vector<std::uint8_t> upload_;  // a band of rows reordered for the upload
};

class RenderContext {
public:
    RenderContext(SDL_Renderer* renderer, TextureCache& cache, CameraView view);

    SDL_Renderer* renderer() const { return renderer_; }
    const CameraView& view() const { return view_; }
    // World point → output pixel (SDL's top-left origin).
    glm::vec2 ToOutput(glm::vec3 world) const;
    // World point → pixel of the view (its top-left origin), and where the view's pixel (0, 0)
    // lies in the output. Edges are snapped to whole pixels in the view's own pixels, before
    // the bars' offset is added: an edge on a half pixel then rounds the same way whatever
    // the bars (a float sum with the offset would round it either way).
    glm::vec2 ToViewPixels(glm::vec3 world) const;
    glm::ivec2 ViewOrigin() const;

    // A textured quad. Corners in the order bottom-left, top-left, top-right, bottom-right;
    // uv: (u0, v0, u1, v1) in 0..1 with v = 0 at the bottom. A null texture fills with colour.
    void DrawQuad(const TexturePtr& texture, const std::array<glm::vec3, 4>& corners, glm::vec4 uv, glm::vec4 color);
    void DrawMesh(const TexturePtr& texture, const std::vector<glm::vec3>& worldPositions,
                  const std::vector<glm::vec2>& uvs, const std::vector<int>& indices, glm::vec4 color);

    // What follows is drawn scaled by `factor` about the world point `centre`, nested inside
    // any scale pushed before (Transform::drawScale).
    void PushScale(glm::vec3 centre, float factor);
    void PopScale();

    // Axis-aligned clipping in output pixels, nested by intersection.
    void PushClip(SDL_Rect rect);
    void PopClip();

    TextureCache& cache() { return cache_; }

    // True when a quad (corners as DrawQuad takes them) of `texture` in `color` would hide
    // the whole view: upright, not mirrored, opaque in every pixel (known once its copy is
    // made) and drawn without transparency over every pixel of the view.
    bool HidesView(const TexturePtr& texture, const std::array<glm::vec3, 4>& corners, glm::vec4 uv,
                   glm::vec4 color) const;
    // While set, what is drawn is made ready as drawing it would (uploads, prepared copies,
    // the cache's note that it was used) but not drawn: an opaque picture drawn after it
    // over the whole view hides it (see Renderer).
    void SetPrepareOnly(bool prepareOnly) { prepareOnly_ = prepareOnly; }
    bool prepareOnly() const { return prepareOnly_; }

    // A context that draws nothing and only notes the pictures it would draw (those a quad
    // drawn within the clip shows, and the mask a masked picture is cut by), in `pictures`.
    void NoteOnly(std::vector<TexturePtr>* pictures) { noted_ = pictures; }
    bool notesOnly() const { return noted_ != nullptr; }
    void Note(const TexturePtr& texture) {
        if (noted_ && texture) noted_->push_back(texture);
    }

private:
    SDL_Renderer* renderer_;
    std::vector<TexturePtr>* noted_ = nullptr;
    TextureCache& cache_;
    bool prepareOnly_ = false;
    CameraView view_;
    std::vector<SDL_Rect> clips_;
    // The drawing scales pushed, composed: a world point p is drawn at offset + factor * p.
    struct Scaling {
        glm::vec3 offset{0.0f};
        float factor = 1.0f;
    };
    Scaling scaling_;
    std::vector<Scaling> scalings_;
};

}  // namespace platform
