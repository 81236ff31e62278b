/*
 * Repaints one nail from its recorded steps. Play hands each step to the paint engine, to the list
 * of decorations or to a reset of the canvas, and Texture later copies the changed rectangle into
 * the picture that is shown. The canvas carries its mask, lock region, brush settings and loaded
 * stamp and pattern bytes from one step to the next, so steps must be played in the record's
 * order, a visit's beginning before its strokes. Decorations are kept beside the canvas as
 * numbered entries and are not painted into it.
 */
#include "nail_editor/NailReplay.h"

#include <algorithm>
#include <cstring>

#include "nail_editor/NailVisitRecord.h"
#include "nail_editor/PaintSetUp.h"
#include "nail_editor/paint/BitmapBrushesTools.h"
#include "nail_editor/paint/FloodFillTools.h"
#include "nail_editor/paint/PaintUtils.h"
#include "nail_editor/paint/StrokeSteps.h"
#include "platform/Log.h"

namespace lacquerly {

NailReplay::NailReplay(platform::SpritePtr bareNail, ContentDataAssetPtr nailShapes)
    : bareNail_(std::move(bareNail)), nailShapes_(std::move(nailShapes)) {
    Reset();
}

// failed_ is not cleared, so a failure from before a CopiedFrom step still shows after it. The
// mask, the lock region and the converted pictures stay as well.
void NailReplay::Reset() {
    decorations_.clear();
    const platform::TexturePtr bare = PaintUtils::ConvertSpriteToTexture(bareNail_);
    if (!bare) {
        platform::Log::Warning("NailReplay: no bare nail picture to paint on");
        failed_ = true;
        return;
    }
    canvas_.texWidth = bare->width();
    canvas_.texHeight = bare->height();
    canvas_.pixels = PaintUtils::ReadPixels32(*bare);
    // Later copies index the buffer by the canvas's size, so it is brought to exactly that many
    // bytes whatever the conversion gave.
    canvas_.pixels.resize(canvas_.ByteCount());
    canvas_.MarkWholeCanvasChanged();
}

std::size_t NailReplay::UnitsOf(const MakingStep& step) {
    // A stroke of 12 points is 12 units. One without points still counts as 1, so PlayWhole does
    // not pass Play an empty range, which it would drop.
    return step.kind == MakingStep::Kind::Stroke ? std::max<std::size_t>(step.points.size(), 1) : 1;
}

void NailReplay::PlayWhole(const NailRecord& record) {
    for (const MakingStep& step : record.steps) PlayWhole(step);
}

// Only a stroke can be split. Any other step is carried out whole for every non-empty range, so
// the caller passes it once: a sticker played twice is stamped twice.
void NailReplay::Play(const MakingStep& step, std::size_t from, std::size_t to) {
    if (from >= to) return;
    using Kind = MakingStep::Kind;
    switch (step.kind) {
        case Kind::VisitBegins: BeginVisit(step.number); break;
        case Kind::Stroke: PaintStroke(step, from, to); break;
        case Kind::Sticker: Stamp(step); break;
        case Kind::DecorationAdded:
        case Kind::DecorationMoved:
        case Kind::DecorationDeleted: PlayDecoration(step); break;
        case Kind::StartOver: {
            // The nail scene's start-over paints the canvas bare; its lock region stays.
            const platform::TexturePtr bare = PaintUtils::ConvertSpriteToTexture(bareNail_);
            if (bare) canvas_.pixels = PaintUtils::ReadPixels32(*bare);
            canvas_.pixels.resize(canvas_.ByteCount());
            canvas_.MarkWholeCanvasChanged();
            decorations_.clear();
            break;
        }
        // The list saved at the end of the visit replaces whatever the single steps led to.
        case Kind::VisitKept: Renumber(step.decorations); break;
        case Kind::CopiedFrom:
            // The copy replaces everything on this nail: the canvas goes bare, the other nail's
            // record is played through, and its decorations get new numbers by position.
            Reset();
            if (step.copied) PlayWhole(*step.copied);
            Renumber(Decorations());
            break;
        default: break;  // hand steps are not a nail's
    }
}

// As the painting set-up prepares the nail at each visit: the shape's mask, and the lock
// region grown on it from the seed that lies inside every nail.
void NailReplay::BeginVisit(int nailShape) {
    // Returns before the canvas is touched, so the steps that follow are played under the mask and
    // lock region already there.
    if (!nailShapes_ || nailShape < 0 || nailShape >= static_cast<int>(nailShapes_->content.size())) {
        platform::Log::Warning("NailReplay: there is no nail shape " + std::to_string(nailShape) + " to paint under");
        failed_ = true;
        return;
    }
    const platform::TexturePtr mask =
        PaintUtils::ConvertSpriteToTexture(nailShapes_->content[static_cast<std::size_t>(nailShape)]);
    if (!mask) {
        failed_ = true;
        return;
    }
    canvas_.maskPixels = PaintUtils::ReadPixels32(*mask);
    canvas_.useLockArea = true;
    canvas_.useMaskLayerOnly = true;
    // Comes after the mask is stored in the canvas, because the region is grown on that mask.
    FloodFillTools::CreateAreaLockMask(PaintSetUp::kLockSeedX, PaintSetUp::kLockSeedY, canvas_);
    // Visits go on from the nail's decorations as they were saved.
    Renumber(Decorations());
}

// Each picture is converted once, and later calls return the same texture object, which lets
// PaintStroke compare addresses. A failed conversion leaves an empty entry and is tried again next
// time.
platform::TexturePtr NailReplay::TextureOf(const platform::SpritePtr& picture) {
    if (!picture) return nullptr;
    platform::TexturePtr& made = textures_[picture.get()];
    if (!made) made = PaintUtils::ConvertSpriteToTexture(picture);
    return made;
}

// As the undo history repaints a stroke: its settings, the stamp or pattern bytes it needs,
// then its points through the engine's own stroke step.
void NailReplay::PaintStroke(const MakingStep& step, std::size_t from, std::size_t to) {
    const UStep u = NailVisitRecord::UndoStepOf(step, [this](const platform::SpritePtr& p) { return TextureOf(p); });
    // Must come before the stamp is read: ReadCurrentCustomBrush is given only the canvas and so
    // depends on the settings placed there.
    u.SetPropertiesFromStep(canvas_);
    if (u.type == 0) {
        // A stroke played dab by dab comes through here for every range, so the bytes are read
        // again only when the brush texture differs from the last one read.
        if (stampBytesOf_ != u.brushTexture.get() && u.brushTexture) {
            BitmapBrushesTools::ReadCurrentCustomBrush(canvas_);
            stampBytesOf_ = u.brushTexture.get();
        }
    } else if ((u.drawMode == DrawMode::Pattern || u.brushMode == BrushProperties::Pattern) && u.patternTexture &&
               patternBytesOf_ != u.patternTexture.get()) {
        BitmapBrushesTools::ReadCurrentCustomPattern(canvas_, u.patternTexture);
        patternBytesOf_ = u.patternTexture.get();
    }
    StrokeSteps::PaintStrokePoints(canvas_, u.drawCoordinates, u.freshStarts, from, to);
}

void NailReplay::Stamp(const MakingStep& step) {
    if (step.points.empty()) return;
    const UStep u = NailVisitRecord::UndoStepOf(step, [this](const platform::SpritePtr& p) { return TextureOf(p); });
    u.SetPropertiesFromStep(canvas_);
    BitmapBrushesTools::ReadCurrentCustomBrush(canvas_);
    // Noted so that a following stroke with the same brush texture does not read it again, and one
    // with another texture does.
    stampBytesOf_ = u.brushTexture.get();
    StrokeSteps::StampAt(canvas_, step.points.front());
}

// Finds the decoration by its number in the visit. Moving or deleting a number that is not in the
// list does nothing.
void NailReplay::PlayDecoration(const MakingStep& step) {
    auto it =
        std::find_if(decorations_.begin(), decorations_.end(), [&](const auto& d) { return d.first == step.number; });
    switch (step.kind) {
        case MakingStep::Kind::DecorationAdded:
            // New decorations go to the end; one added again keeps its place, so the order of the
            // list holds.
            if (it == decorations_.end()) decorations_.emplace_back(step.number, step.decoration);
            else it->second = step.decoration;  // added again by a redo
            break;
        case MakingStep::Kind::DecorationMoved:
            if (it != decorations_.end()) it->second = step.decoration;
            break;
        default:
            if (it != decorations_.end()) decorations_.erase(it);
            break;
    }
}

// Numbers become positions: entries 0 and 2, left after 1 was deleted, become 0 and 1.
// NailVisitRecord::Begin counts a visit's existing decorations from 0 in the same way.
void NailReplay::Renumber(const NailDecorationList& list) {
    decorations_.clear();
    for (std::size_t i = 0; i < list.size(); ++i) decorations_.emplace_back(static_cast<int>(i), list[i]);
}

NailDecorationList NailReplay::Decorations() const {
    NailDecorationList list;
    for (const auto& d : decorations_) list.push_back(d.second);
    return list;
}

const platform::TexturePtr& NailReplay::Texture() {
    // A new texture holds nothing of the canvas yet, so the whole canvas is marked as changed and
    // the copy below fills it.
    if (!texture_ || texture_->width() != canvas_.texWidth || texture_->height() != canvas_.texHeight) {
        texture_ =
            std::make_shared<platform::Texture2D>(canvas_.texWidth, canvas_.texHeight, platform::TextureFormat::RGBA32);
        texture_->name = "PaintCanvas";
        canvas_.MarkWholeCanvasChanged();
    }
    platform::PixelRect rect = canvas_.TakeChangedRect();
    // With nothing played since the last call there is no copy and no upload.
    if (rect.Empty() || !canvas_.CoversCanvas(canvas_.pixels)) return texture_;
    std::uint8_t* out = texture_->RawData().data();
    const std::size_t rowBytes = static_cast<std::size_t>(rect.width) * 4;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        // Canvas and texture have the same size, so one offset serves both. The rectangle's rows
        // do not adjoin in memory, hence a copy for each: 10 pixels wide means 40 bytes a row.
        const std::size_t at = canvas_.PixelIndex(rect.x, y);
        std::memcpy(out + at, canvas_.pixels.data() + at, rowBytes);
    }
    texture_->ApplyRect(rect);
    return texture_;
}

}  // namespace lacquerly
