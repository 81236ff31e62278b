#include "platform/Mask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Canvas.h"
#include "platform/GameObject.h"

namespace platform {
namespace {

constexpr int kMaxColourSide = 1024;  // a plain-colour picture has no pixels of its own
constexpr int kMaxTextureSide = 4096;

glm::vec4 AsVec4(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// The mask picture's alpha at points of the mask's frame: what does not change from point to
// point (the picture's rectangle, its pixels) is looked up once, as a masked copy asks for
// every one of its pixels.
class PictureAlphaSampler {
public:
    explicit PictureAlphaSampler(const UiPicture& mask) : rect_(mask.rect), uv_(mask.uv) {
        const Texture2D* t = mask.texture.get();
        const bool read = t && t->format() == TextureFormat::RGBA32 && t->width() > 0 && t->height() > 0 &&
                          rect_.width > 0.0f && rect_.height > 0.0f;
        Init(read ? std::as_const(*t).RawData().data() : nullptr, t ? t->width() : 0, t ? t->height() : 0);
    }
    // The same over a copy of the mask picture's RGBA pixels (nullptr: it has none to read).
    PictureAlphaSampler(const Rect& rect, glm::vec4 uv, const std::uint8_t* rgba, int width, int height)
        : rect_(rect), uv_(uv) {
        Init(rgba, width, height);
    }

    float At(glm::vec2 local) const {
        if (empty_) return 0.0f;
        const Rect& r = rect_;
        const float fx = (local.x - r.x) / r.width;
        const float fy = (local.y - r.y) / r.height;
        if (fx < 0.0f || fx > 1.0f || fy < 0.0f || fy > 1.0f) return 0.0f;
        if (whole_) return 1.0f;
        const glm::vec4& uv = uv_;
        return Bilinear(uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy);
    }

private:
    void Init(const std::uint8_t* rgba, int width, int height) {
        empty_ = rect_.width <= 0.0f || rect_.height <= 0.0f;
        whole_ = !rgba || width <= 0 || height <= 0;
        if (empty_ || whole_) return;
        w_ = width;
        h_ = height;
        data_ = rgba;
    }

    // The texture's alpha at (u, v), interpolated between the four nearest pixels.
    float Bilinear(float u, float v) const {
        const float x = u * static_cast<float>(w_) - 0.5f;
        const float y = v * static_cast<float>(h_) - 0.5f;
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        auto at = [&](int px, int py) {
            px = std::clamp(px, 0, w_ - 1);
            py = std::clamp(py, 0, h_ - 1);
            return static_cast<float>(data_[(static_cast<std::size_t>(py) * w_ + px) * 4 + 3]) / 255.0f;
        };
        const float bottom = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
        const float top = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
        return bottom + (top - bottom) * fy;
    }

    Rect rect_;
    glm::vec4 uv_{0.0f};
    bool empty_ = false;  // no area: nothing shows
    bool whole_ = false;  // no alpha to read (a plain colour, an RGB picture): all of it shows
    int w_ = 0, h_ = 0;
    const std::uint8_t* data_ = nullptr;
};

// Pixel size of the masked copy: that of the picture's texture region.
glm::ivec2 CopySize(const UiPicture& p) {
    if (!p.texture) {
        return {std::clamp(static_cast<int>(std::lround(std::abs(p.rect.width))), 1, kMaxColourSide),
                std::clamp(static_cast<int>(std::lround(std::abs(p.rect.height))), 1, kMaxColourSide)};
    }
    return {
        std::clamp(static_cast<int>(std::lround(std::abs(p.uv.z - p.uv.x) * p.texture->width())), 1, kMaxTextureSide),
        std::clamp(static_cast<int>(std::lround(std::abs(p.uv.w - p.uv.y) * p.texture->height())), 1, kMaxTextureSide)};
}

// The affine map from a graphic's frame to the mask's frame, as the camera sees them; all
// zero (everything masked away) when either is edge-on or collapsed.
glm::mat3 GraphicToMask(const Transform& graphic, const Transform& mask) {
    glm::vec2 at[3];
    const glm::vec3 probes[3] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    for (int i = 0; i < 3; ++i)
        if (!Canvas::WorldPointToLocalPoint(mask, graphic.TransformPoint(probes[i]), at[i])) return glm::mat3(0.0f);
    return glm::mat3(glm::vec3(at[1] - at[0], 0.0f), glm::vec3(at[2] - at[0], 0.0f), glm::vec3(at[0], 1.0f));
}

// The mask's alpha over each pixel centre of a copy of key.width x key.height pixels over
// key.pictureRect, bottom row first, walked in the mask's frame one step at a time.
template <typename Key>
void SampleAlpha(const Key& key, const PictureAlphaSampler& sampler, std::vector<float>& alpha) {
    alpha.assign(static_cast<std::size_t>(key.width) * key.height, 0.0f);
    const float stepX = key.pictureRect.z / static_cast<float>(key.width);
    const float stepY = key.pictureRect.w / static_cast<float>(key.height);
    const glm::mat3& m = key.pictureToMask;
    const glm::vec2 first =
        glm::vec2(m * glm::vec3(key.pictureRect.x + 0.5f * stepX, key.pictureRect.y + 0.5f * stepY, 1.0f));
    const glm::vec2 alongX = glm::vec2(m[0]) * stepX;
    const glm::vec2 alongY = glm::vec2(m[1]) * stepY;
    for (int j = 0; j < key.height; ++j) {
        glm::vec2 p = first + alongY * static_cast<float>(j);
        float* row = alpha.data() + static_cast<std::size_t>(j) * key.width;
        for (int i = 0; i < key.width; ++i, p += alongX) row[i] = sampler.At(p);
    }
}

// The picture's pixels a masked copy is made from: none for a plain colour (white).
struct SourcePixels {
    const std::uint8_t* bytes = nullptr;
    int width = 0, bytesPerPixel = 0;
};

// `part` of a masked copy `width` pixels wide: each pixel the source pixel of its column and
// row, its alpha multiplied by the mask's.
void ComposeMasked(const SourcePixels& source, const std::vector<int>& columns, const std::vector<int>& rows,
                   const std::vector<float>& alpha, int width, const PixelRect& part, std::vector<std::uint8_t>& out) {
    const int bpp = source.bytesPerPixel;
    for (int j = part.y; j < part.y + part.height; ++j) {
        const std::uint8_t* sourceRow =
            source.bytes ? source.bytes + static_cast<std::size_t>(rows[static_cast<std::size_t>(j)]) * source.width * bpp
                         : nullptr;
        for (int i = part.x; i < part.x + part.width; ++i) {
            std::uint8_t texel[4] = {255, 255, 255, 255};
            if (sourceRow)
                std::copy_n(sourceRow + static_cast<std::size_t>(columns[static_cast<std::size_t>(i)]) * bpp, bpp, texel);
            const std::size_t o = (static_cast<std::size_t>(j) * width + i) * 4;
            const float a = alpha[static_cast<std::size_t>(j) * width + i];
            out[o] = texel[0];
            out[o + 1] = texel[1];
            out[o + 2] = texel[2];
            out[o + 3] = static_cast<std::uint8_t>(std::lround(texel[3] * a));
        }
    }
}

// Upright on screen: every edge runs along x or along y.
bool AxisAligned(const std::array<glm::vec2, 4>& c) {
    auto same = [](float a, float b) { return std::abs(a - b) < 0.01f; };
    const bool upright = same(c[0].x, c[1].x) && same(c[2].x, c[3].x) && same(c[0].y, c[3].y) && same(c[1].y, c[2].y);
    const bool quarterTurn = same(c[0].y, c[1].y) && same(c[2].y, c[3].y) && same(c[0].x, c[3].x) && same(c[1].x, c[2].x);
    return upright || quarterTurn;
}

}  // namespace

// ---------------------------------------------------------------- Mask

UiGraphic* Mask::graphic() const { return gameObject().GetComponent<UiGraphic>(); }

bool Mask::masking() const {
    const UiGraphic* g = graphic();
    return isActiveAndEnabled() && g && g->enabled();
}

bool Mask::ClipsByAlpha(const RenderContext& context) const {
    if (!masking()) return false;
    std::optional<UiPicture> picture = graphic()->CurrentPicture();
    if (picture && picture->texture) return true;
    std::array<glm::vec2, 4> onScreen;
    const auto corners = transform().GetWorldCorners();
    for (int i = 0; i < 4; ++i) onScreen[i] = context.ToViewPixels(corners[i]);
    return !AxisAligned(onScreen);
}

float Mask::AlphaAt(glm::vec3 world) const {
    if (!masking()) return 1.0f;
    std::optional<UiPicture> picture = graphic()->CurrentPicture();
    if (!picture) return 0.0f;
    glm::vec2 local;
    if (!Canvas::WorldPointToLocalPoint(transform(), world, local)) return 0.0f;
    return PictureAlphaSampler(*picture).At(local);
}

Mask* Mask::Above(const GameObject& object) {
    for (GameObject* o = object.parent(); o; o = o->parent())
        if (Mask* m = o->GetComponent<Mask>(); m && m->masking()) return m;
    return nullptr;
}

void Mask::BeginChildren(RenderContext& context) {
    clipPushed_ = masking();
    if (!clipPushed_) return;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const glm::vec3& corner : transform().GetWorldCorners()) {
        const glm::vec2 p = context.ToViewPixels(corner);  // whole pixels found as the drawing's edges are
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    const int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    const int x1 = static_cast<int>(std::ceil(maxX)), y1 = static_cast<int>(std::ceil(maxY));
    const glm::ivec2 origin = context.ViewOrigin();
    context.PushClip(SDL_Rect{origin.x + x0, origin.y + y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
}

void Mask::EndChildren(RenderContext& context) {
    if (clipPushed_) context.PopClip();
    clipPushed_ = false;
}

// ---------------------------------------------------------------- MaskedPictureCache

TexturePtr MaskedPictureCache::Get(const Mask& mask, const Transform& graphicTransform, const UiPicture& picture,
                                   const std::function<bool(const Texture2D&)>& pixelsReady,
                                   const std::function<bool(PictureDecoding::Job&)>& workDone) {
    UiGraphic* maskGraphic = mask.graphic();
    std::optional<UiPicture> maskPicture = maskGraphic ? maskGraphic->CurrentPicture() : std::nullopt;
    if (!maskPicture) maskPicture = UiPicture{nullptr, {0.0f, 0.0f, 1.0f, 1.0f}, Rect{}};  // masks everything

    const glm::ivec2 size = CopySize(picture);
    AlphaKey key;
    key.maskTexture = maskPicture->texture;
    key.maskVersion = maskPicture->texture ? maskPicture->texture->version() : 0;
    key.maskUv = maskPicture->uv;
    key.maskRect = AsVec4(maskPicture->rect);
    key.pictureToMask = GraphicToMask(graphicTransform, mask.transform());
    key.pictureRect = AsVec4(picture.rect);
    key.width = size.x;
    key.height = size.y;
    const bool alphaStale = !haveAlpha_ || !(key == alphaKey_);
    ResultKey result{alphaStale ? alphaGeneration_ + 1 : alphaGeneration_, picture.texture,
                     picture.texture ? picture.texture->version() : 0, picture.uv};
    const bool resultStale = !result_ || !(result == resultKey_);
    // A new copy samples the mask's picture again when its alpha was not kept.
    const bool alphaNeeded = alphaStale || (resultStale && alpha_.empty());
    // Both pictures are asked, so that both decode at once when neither is there yet.
    if (pixelsReady) {
        const bool maskReady = !alphaNeeded || !maskPicture->texture || pixelsReady(*maskPicture->texture);
        const bool pictureReady = !resultStale || !picture.texture || pixelsReady(*picture.texture);
        if (!maskReady || !pictureReady) return nullptr;
    }
    if (workDone && !result_ && resultStale) {
        // The first copy: made on a worker while the frames go on (a scene's cover waits for it).
        ResultKey wanted = result;
        wanted.alphaGeneration = 0;
        if (firstCopy_ && !(firstCopyAlpha_ == key && firstCopyResult_ == wanted)) {
            firstCopy_.reset();  // it moved or changed meanwhile: made at once below
        } else {
            if (!firstCopy_) {
                StartFirstCopy(key, *maskPicture, picture);
                firstCopyAlpha_ = key;
                firstCopyResult_ = wanted;
            }
            if (!workDone(*firstCopy_)) return nullptr;
            alphaKey_ = key;
            haveAlpha_ = true;
            ++alphaGeneration_;
            std::vector<float>().swap(alpha_);
            MapSource(picture, key.width, key.height, sourceColumn_, sourceRow_);  // for later changes in part
            auto copy = std::make_shared<Texture2D>(key.width, key.height, TextureFormat::RGBA32);
            copy->name = "masked picture";
            if (firstCopy_->pixels.size() == copy->RawData().size()) copy->RawData() = std::move(firstCopy_->pixels);
            copy->Apply();
            firstCopy_.reset();
            result_ = std::move(copy);
            result.alphaGeneration = alphaGeneration_;
            resultKey_ = result;
            LetPixelsGoOnceUploaded(*maskPicture, picture);
            return result_;
        }
    }
    if (alphaStale) {
        alphaKey_ = key;
        haveAlpha_ = true;
        ++alphaGeneration_;
        std::vector<float>().swap(alpha_);  // made again below, for the new copy
    }
    if (resultStale) {
        // While only the picture's pixels moved on, and the picture says where, only that
        // part is masked again (a canvas being painted changes a dab's worth a frame).
        PixelRect changed;
        const bool sameLayout = result_ && result.alphaGeneration == resultKey_.alphaGeneration &&
                                result.source == resultKey_.source && result.sourceUv == resultKey_.sourceUv;
        if (alpha_.empty()) BuildAlpha(*maskPicture);
        if (sameLayout && result.source && result.source->ChangedSince(resultKey_.sourceVersion, changed)) {
            // A change of the whole picture (filled, or loaded again) is not painting.
            paintedInPart_ = paintedInPart_ || changed.width < result.source->width() ||
                             changed.height < result.source->height();
            // A change of the whole picture is masked whole, into a new copy.
            if (paintedInPart_) BuildResultPart(picture, changed);
            else BuildResult(picture);
        } else {
            BuildResult(picture);
        }
        resultKey_ = result;
        // The alpha is the mask's picture sampled again, the same floats every time: a picture
        // that is not painted a part at a time (most of them) needs it only while its copy is
        // made, and the copy alone stays.
        if (!paintedInPart_) std::vector<float>().swap(alpha_);
        if (!paintedInPart_ && !result_->releasable()) LetPixelsGoOnceUploaded(*maskPicture, picture);
    }
    return result_;
}

std::size_t MaskedPictureCache::heldBytes() const {
    return alpha_.capacity() * sizeof(float) + (result_ ? result_->ByteSize() : 0);
}

void MaskedPictureCache::StartFirstCopy(const AlphaKey& key, const UiPicture& maskPicture, const UiPicture& picture) {
    // What the worker reads: copies of both pictures' pixels, which the main thread may drop or
    // change meanwhile, and where each copy pixel samples them.
    struct Inputs {
        AlphaKey key;
        Rect maskRect;
        glm::vec4 maskUv{0.0f};
        std::vector<std::uint8_t> maskPixels;
        int maskWidth = 0, maskHeight = 0;
        std::vector<std::uint8_t> sourcePixels;
        int sourceWidth = 0, sourceBytesPerPixel = 0;
        std::vector<int> columns, rows;
    };
    auto in = std::make_shared<Inputs>();
    in->key = key;
    in->maskRect = maskPicture.rect;
    in->maskUv = maskPicture.uv;
    const Texture2D* m = maskPicture.texture.get();
    if (m && m->format() == TextureFormat::RGBA32 && m->width() > 0 && m->height() > 0 &&
        maskPicture.rect.width > 0.0f && maskPicture.rect.height > 0.0f) {
        in->maskPixels = std::as_const(*m).RawData();
        in->maskWidth = m->width();
        in->maskHeight = m->height();
    }
    if (const Texture2D* source = MapSource(picture, key.width, key.height, in->columns, in->rows)) {
        in->sourcePixels = std::as_const(*source).RawData();
        in->sourceWidth = source->width();
        in->sourceBytesPerPixel = source->BytesPerPixel();
    }
    firstCopy_ = PictureDecoding::Start([in] {
        const PictureAlphaSampler sampler(in->maskRect, in->maskUv,
                                          in->maskPixels.empty() ? nullptr : in->maskPixels.data(), in->maskWidth,
                                          in->maskHeight);
        std::vector<float> alpha;
        SampleAlpha(in->key, sampler, alpha);
        const SourcePixels source{in->sourcePixels.empty() ? nullptr : in->sourcePixels.data(), in->sourceWidth,
                                  in->sourceBytesPerPixel};
        std::vector<std::uint8_t> out(static_cast<std::size_t>(in->key.width) * in->key.height * 4, 0);
        ComposeMasked(source, in->columns, in->rows, alpha, in->key.width, {0, 0, in->key.width, in->key.height}, out);
        return out;
    });
}

void MaskedPictureCache::LetPixelsGoOnceUploaded(const UiPicture& maskPicture, const UiPicture& picture) {
    // A copy that is only ever made whole (everything but a canvas being painted) is needed in
    // main memory only until the renderer has uploaded it: it becomes a picture the renderer
    // drops the pixels of then, and that makes them again, as they are made at once, from both
    // pictures when they are read (a change in part, a capture drawn at another size). The
    // pictures are not kept alive for it: a copy whose picture went is made anew when drawn.
    AlphaKey key = alphaKey_;
    key.maskTexture = nullptr;
    const bool withMask = maskPicture.texture != nullptr, withSource = picture.texture != nullptr;
    auto remake = [key, withMask, withSource, maskTexture = std::weak_ptr<Texture2D>(maskPicture.texture),
                   maskUv = maskPicture.uv, maskRect = maskPicture.rect,
                   source = std::weak_ptr<Texture2D>(picture.texture), sourceUv = picture.uv, pictureRect = picture.rect] {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(key.width) * key.height * 4, 0);
        const TexturePtr maskNow = maskTexture.lock(), sourceNow = source.lock();
        if ((withMask && !maskNow) || (withSource && !sourceNow)) return out;
        std::vector<float> alpha;
        SampleAlpha(key, PictureAlphaSampler(UiPicture{maskNow, maskUv, maskRect}), alpha);
        std::vector<int> columns, rows;
        const Texture2D* from =
            MapSource(UiPicture{sourceNow, sourceUv, pictureRect}, key.width, key.height, columns, rows);
        const SourcePixels pixels =
            from ? SourcePixels{std::as_const(*from).RawData().data(), from->width(), from->BytesPerPixel()}
                 : SourcePixels{};
        ComposeMasked(pixels, columns, rows, alpha, key.width, {0, 0, key.width, key.height}, out);
        return out;
    };
    auto copy = Texture2D::Remade(key.width, key.height, std::move(result_->RawData()), std::move(remake));
    copy->name = result_->name;
    copy->Apply();
    result_ = std::move(copy);
}

void MaskedPictureCache::BuildAlpha(const UiPicture& maskPicture) {
    SampleAlpha(alphaKey_, PictureAlphaSampler(maskPicture), alpha_);
}

void MaskedPictureCache::BuildResult(const UiPicture& picture) {
    const int w = alphaKey_.width, h = alphaKey_.height;
    // A copy whose pixels may go once uploaded is not written into (that would make them again
    // first): the new pixels go into a new one.
    if (!result_ || result_->width() != w || result_->height() != h || result_->releasable()) {
        result_ = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32);
        result_->name = "masked picture";
    }
    Compose(MapSource(picture, w, h, sourceColumn_, sourceRow_), {0, 0, w, h});
    result_->Apply();
}

const Texture2D* MaskedPictureCache::MapSource(const UiPicture& picture, int w, int h, std::vector<int>& columns,
                                               std::vector<int>& rows) {
    // Which source pixel each column and row of the copy shows.
    const Texture2D* source = picture.texture.get();
    if (source && (source->width() <= 0 || source->height() <= 0)) source = nullptr;
    columns.assign(static_cast<std::size_t>(w), 0);
    rows.assign(static_cast<std::size_t>(h), 0);
    if (source) {
        for (int i = 0; i < w; ++i) {
            const float u = picture.uv.x + (picture.uv.z - picture.uv.x) * (static_cast<float>(i) + 0.5f) / w;
            columns[static_cast<std::size_t>(i)] =
                std::clamp(static_cast<int>(std::floor(u * source->width())), 0, source->width() - 1);
        }
        for (int j = 0; j < h; ++j) {
            const float v = picture.uv.y + (picture.uv.w - picture.uv.y) * (static_cast<float>(j) + 0.5f) / h;
            rows[static_cast<std::size_t>(j)] =
                std::clamp(static_cast<int>(std::floor(v * source->height())), 0, source->height() - 1);
        }
    }
    return source;
}

void MaskedPictureCache::BuildResultPart(const UiPicture& picture, const PixelRect& changed) {
    if (changed.Empty()) return;
    // The copy's columns and rows that show a changed source pixel: one band each, as the
    // source index only grows (or only shrinks, for a flipped picture) along the copy.
    auto band = [](const std::vector<int>& index, int lo, int hi, int& first, int& last) {
        first = static_cast<int>(index.size()), last = -1;
        for (std::size_t k = 0; k < index.size(); ++k)
            if (index[k] >= lo && index[k] <= hi) {
                first = std::min(first, static_cast<int>(k));
                last = static_cast<int>(k);
            }
        return last >= first;
    };
    int i0, i1, j0, j1;
    if (!band(sourceColumn_, changed.x, changed.x + changed.width - 1, i0, i1) ||
        !band(sourceRow_, changed.y, changed.y + changed.height - 1, j0, j1))
        return;
    const PixelRect part{i0, j0, i1 - i0 + 1, j1 - j0 + 1};
    Compose(picture.texture.get(), part);
    result_->ApplyRect(part);
}

void MaskedPictureCache::Compose(const Texture2D* source, const PixelRect& part) {
    const SourcePixels from =
        source ? SourcePixels{std::as_const(*source).RawData().data(), source->width(), source->BytesPerPixel()}
               : SourcePixels{};
    ComposeMasked(from, sourceColumn_, sourceRow_, alpha_, alphaKey_.width, part, result_->RawData());
}

}  // namespace platform
