#include "platform/UiGraphic.h"

#include "platform/GameObject.h"
#include "platform/Mask.h"

namespace platform {

UiGraphic::UiGraphic() : maskCache_(std::make_unique<MaskedPictureCache>()) {}

// A copy (a template's instance) starts with an empty mask cache of its own.
UiGraphic::UiGraphic(const UiGraphic& other)
    : Graphic(other),
      raycastTarget(other.raycastTarget),
      tint(other.tint),
      clipMask(other.clipMask),
      maskCache_(std::make_unique<MaskedPictureCache>()) {}

UiGraphic::~UiGraphic() = default;

bool UiGraphic::HiddenByOwnMask() const {
    const Mask* mask = gameObject().GetComponent<Mask>();
    return mask && mask->enabled() && !mask->showMaskGraphic;
}

const Mask* UiGraphic::DrawingMask() const {
    if (clipMask && clipMask->masking()) return clipMask.get();
    return Mask::Above(gameObject());
}

void UiGraphic::OnCloned(const CloneMap& map) {
    Graphic::OnCloned(map);
    map.Remap(clipMask);
}

void UiGraphic::Draw(RenderContext& context) {
    if (HiddenByOwnMask()) return;
    std::optional<UiPicture> picture = CurrentPicture();
    if (!picture) return;
    DrawPicture(context, *picture, drawColor(), *maskCache_);
}

void UiGraphic::DrawPicture(RenderContext& context, const UiPicture& picture, glm::vec4 colour,
                            MaskedPictureCache& cache) {
    if (colour.a <= 0.0f) return;
    TexturePtr texture = picture.texture;
    glm::vec4 uv = picture.uv;
    const Mask* mask = DrawingMask();
    if (mask && mask->ClipsByAlpha(context) && context.notesOnly()) {
        // The masked copy is made from both pictures; the quad below notes the picture's.
        if (UiGraphic* maskGraphic = mask->graphic())
            if (std::optional<UiPicture> maskPicture = maskGraphic->CurrentPicture())
                context.Note(maskPicture->texture);
    } else if (mask && mask->ClipsByAlpha(context)) {
        // Pixels the copy is made from are decoded on a worker, and its first copy is made on
        // one; it shows from the frame it is there (a captured frame waits for it).
        TextureCache& pictures = context.cache();
        texture = cache.Get(
            *mask, transform(), picture, [&pictures](const Texture2D& t) { return pictures.PixelsReadyOrWaited(t); },
            [&pictures](PictureDecoding::Job& job) { return pictures.WorkDoneOrWaited(job); });
        if (!texture) return;
        uv = {0.0f, 0.0f, 1.0f, 1.0f};
    }
    context.DrawQuad(texture, WorldCorners(picture.rect), uv, colour);
}

std::array<glm::vec3, 4> UiGraphic::WorldCorners(const Rect& r) const {
    const glm::mat4 world = transform().localToWorldMatrix();
    auto corner = [&](float x, float y) { return glm::vec3(world * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {corner(r.x, r.y), corner(r.x, r.y + r.height), corner(r.x + r.width, r.y + r.height),
            corner(r.x + r.width, r.y)};
}

bool UiGraphic::PictureHidesView(const RenderContext& context, const UiPicture& picture, glm::vec4 colour) const {
    // A picture drawn through a mask is cut to it.
    if (HiddenByOwnMask() || DrawingMask()) return false;
    return context.HidesView(picture.texture, WorldCorners(picture.rect), picture.uv, colour);
}

}  // namespace platform
