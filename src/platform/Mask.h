#pragma once
// Clips the objects below it to its picture: the nail-shape picture over a nail's texture.
//
// SDL's renderers have no stencil buffer and the software renderer no custom blend modes,
// so a mask works in two ways:
// - Everything below it is clipped to the screen rectangle that bounds the mask's
//   rectangle. For a mask without a picture that stands upright on screen this is exact.
// - When the mask has a picture (its alpha is the shape) or is turned on screen, every UI
//   graphic below it (Image, RawImage, Text) is drawn from a copy of its own picture whose
//   alpha is multiplied by the mask's alpha at the same world point. The copy is made on the
//   CPU and kept until the graphic's texture changes (its version moves), the mask's picture
//   changes, or the two move relative to each other.
//
// Limits:
// - Only the nearest mask above a graphic multiplies its alpha (or the graphic's own
//   clipMask, anywhere in the scene, in its place); masks further up clip by their bounding
//   rectangle only.
// - Drawing components that are not UI graphics (meshes, say) get the bounding rectangle.
// - The mask is sampled in its own plane: a graphic tilted out of it (turned about x or y)
//   is sampled as if flattened onto the mask.
// - The copy has the pixel size of the graphic's texture region (a plain colour: its
//   rectangle in reference units, at most 1024): a mask finer than that shows coarser.
// - A masked texture that changes every frame (a canvas being painted) is multiplied again
//   where it changed (the rectangle its ApplyRect calls name, one multiply per pixel), and
//   only that part of the copy is uploaded; once a texture has changed in part, the mask's
//   alpha over it is kept while nothing moves. Over any other texture the alpha is made
//   while its copy is made and then dropped, and the copy's main-memory pixels go once the
//   renderer has uploaded them: they are made again, whole, when something reads them.
// - Pointer events: a point outside the mask's rectangle reaches nothing below the mask;
//   the picture's alpha is not consulted.
// - A mask needs a UI graphic on its own object; without one it masks nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Graphic.h"
#include "platform/UiGraphic.h"

namespace platform {

class GameObject;

class Mask : public Graphic {
public:
    bool showMaskGraphic = true;  // false: the mask's own picture is not drawn, only used

    // The UI graphic on the mask's object, whose picture is the mask; nullptr when none.
    UiGraphic* graphic() const;
    // Enabled, active and with a graphic: it masks.
    bool masking() const;
    // True when the graphics below need the mask's alpha multiplied in (see above).
    bool ClipsByAlpha(const RenderContext& context) const;
    // The mask's alpha (0..1) at a world point; 0 outside its rectangle.
    float AlphaAt(glm::vec3 world) const;

    // The nearest masking Mask strictly above `object`, or nullptr.
    static Mask* Above(const GameObject& object);

    void BeginChildren(RenderContext& context) override;
    void EndChildren(RenderContext& context) override;

private:
    bool clipPushed_ = false;
};

// A UI graphic's picture with its mask's alpha multiplied in, remade only when needed.
class MaskedPictureCache {
public:
    // The picture of the graphic on `graphicTransform`, masked by `mask`, as a texture to be
    // drawn whole (uv 0..1) over the picture's rectangle. nullptr when the copy must be made
    // (again) from pixels still being decoded on a worker and `pixelsReady` says they are not
    // there yet (asked of the mask's picture and the graphic's, which it also sets decoding).
    // With `workDone`, the first copy is made on a picture worker from copies of both
    // pictures' pixels, the same pixels as made at once: nullptr until `workDone` says the job
    // has run (it may wait for it). A graphic that moves, or whose picture changes, before its
    // first copy is there has it made at once, as every later copy is.
    TexturePtr Get(const Mask& mask, const Transform& graphicTransform, const UiPicture& picture,
                   const std::function<bool(const Texture2D&)>& pixelsReady = {},
                   const std::function<bool(PictureDecoding::Job&)>& workDone = {});
    // Main-memory bytes it holds: the copy's pixels (none once uploaded, but over a picture
    // painted in part), and the mask's alpha when it keeps it.
    std::size_t heldBytes() const;

private:
    // What the mask's alpha over the picture depends on.
    struct AlphaKey {
        TexturePtr maskTexture;
        std::uint64_t maskVersion = 0;
        glm::vec4 maskUv{0.0f};
        glm::vec4 maskRect{0.0f};
        glm::mat3 pictureToMask{0.0f};  // 2-D affine: the picture's frame to the mask's
        glm::vec4 pictureRect{0.0f};
        int width = 0, height = 0;
        bool operator==(const AlphaKey&) const = default;
    };
    // What the final texture depends on besides the alpha.
    struct ResultKey {
        std::uint64_t alphaGeneration = 0;
        TexturePtr source;
        std::uint64_t sourceVersion = 0;
        glm::vec4 sourceUv{0.0f};
        bool operator==(const ResultKey&) const = default;
    };

    // The mask's alpha over the copy's pixels, for alphaKey_.
    void BuildAlpha(const UiPicture& maskPicture);
    void BuildResult(const UiPicture& picture);
    void BuildResultPart(const UiPicture& picture, const PixelRect& changed);
    void Compose(const Texture2D* source, const PixelRect& part);  // pixels of `part` of the copy
    // The source pixel under each column and row of a copy w x h; the source, or nullptr for none.
    static const Texture2D* MapSource(const UiPicture& picture, int w, int h, std::vector<int>& columns,
                                      std::vector<int>& rows);
    // Makes the whole copy just made one whose pixels the renderer drops once uploaded.
    void LetPixelsGoOnceUploaded(const UiPicture& maskPicture, const UiPicture& picture);
    void StartFirstCopy(const AlphaKey& key, const UiPicture& maskPicture, const UiPicture& picture);

    AlphaKey alphaKey_;
    bool haveAlpha_ = false;
    std::vector<float> alpha_;    // width x height, bottom row first; empty when not kept
    bool paintedInPart_ = false;  // the picture has changed in part: the alpha is kept
    std::uint64_t alphaGeneration_ = 0;
    ResultKey resultKey_;
    TexturePtr result_;
    std::vector<int> sourceColumn_, sourceRow_;  // the source pixel under each copy column, row
    // The first copy being made on a worker, and what it is made for.
    std::shared_ptr<PictureDecoding::Job> firstCopy_;
    AlphaKey firstCopyAlpha_;
    ResultKey firstCopyResult_;  // its alphaGeneration unused
};

}  // namespace platform
