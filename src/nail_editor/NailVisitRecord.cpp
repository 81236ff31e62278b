/*
 * Turns the undo history of a nail's visit into making-of steps that can be played back. Begin
 * opens the visit, StartOver moves the history so far into earlier_, and Steps joins earlier_ with
 * the history still kept and closes with the saved decorations. Begin has to come first, since it
 * clears what the last visit left and numbers the decorations already on the nail. A paint step
 * that cannot be recorded before a start-over sets broken_, and Steps then fails until the next
 * Begin. SettingsOf goes the other way, from a recorded step back to an undo step.
 */
#include "nail_editor/NailVisitRecord.h"

#include "design/MakingOf.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

// These bits are stored in the recorded step. FlagsOf and SettingsOf must use the same ones, and
// moving a bit would change the meaning of records already made.
enum Flag : std::uint32_t {
    kAdditive = 1u << 0,
    kOnBlack = 1u << 1,
    kLockArea = 1u << 2,
    kBrushAlpha = 1u << 3,
    kConnect = 1u << 4,
    kMaskLayerOnly = 1u << 5,
    kThreshold = 1u << 6,
    kMaskImage = 1u << 7,
    kLine = 1u << 8,
    kPatternLine = 1u << 9,
};

std::uint32_t FlagsOf(const UStep& s) {
    std::uint32_t f = 0;
    // Each setting that is on adds its bit: a step with only useLockArea and isLine gives 4 + 256
    // = 260.
    auto set = [&f](bool on, Flag flag) { f |= on ? flag : 0u; };
    set(s.useAdditiveColors, kAdditive);
    set(s.canDrawOnBlack, kOnBlack);
    set(s.useLockArea, kLockArea);
    set(s.useCustomBrushAlpha, kBrushAlpha);
    set(s.connectBrushStrokes, kConnect);
    set(s.useMaskLayerOnly, kMaskLayerOnly);
    set(s.useTreshold, kThreshold);
    set(s.useMaskImage, kMaskImage);
    set(s.isLine, kLine);
    set(s.isPatternLine, kPatternLine);
    return f;
}

bool NeedsStamp(const UStep& s) { return s.type == 0 || s.type == 3; }
bool NeedsPattern(const UStep& s) { return s.drawMode == DrawMode::Pattern || s.brushMode == BrushProperties::Pattern; }

}  // namespace

void NailVisitRecord::Begin(int nailShape, const platform::GameObject* holder) {
    earlier_.clear();
    broken_ = false;
    ids_.clear();
    nextId_ = 0;
    MakingStep begins;
    begins.kind = MakingStep::Kind::VisitBegins;
    begins.madeAt = MakingOf::Now();
    begins.number = nailShape;
    earlier_.push_back(std::move(begins));
    // Children get 0, 1, 2 and so on in their order under the holder. The replay numbers its own
    // list by position when a visit begins, so the two agree only while both orders are the same.
    for (int i = 0; holder && i < holder->childCount(); ++i) IdOf(holder->GetChild(i));
}

int NailVisitRecord::IdOf(const platform::GameObject* decoration) {
    // Inserts only a decoration not seen before, so a known one keeps its number and nextId_ moves
    // on only for a new one.
    auto [it, fresh] = ids_.try_emplace(decoration, nextId_);
    if (fresh) ++nextId_;
    return it->second;
}

void NailVisitRecord::StartOver(const std::vector<UStepPtr>& kept, const PaintSetUp* setUp) {
    // Converted while ids_ still knows the decorations, and before the StartOver step is added, so
    // that the earlier work stands ahead of it. nextId_ runs on afterwards: if 0 and 1 were used,
    // the next decoration is 2.
    broken_ |= !Convert(kept, setUp, earlier_);
    MakingStep over;
    over.kind = MakingStep::Kind::StartOver;
    over.madeAt = MakingOf::Now();
    earlier_.push_back(std::move(over));
    // The decorations are gone with their objects; new ones are new numbers.
    ids_.clear();
}

bool NailVisitRecord::Steps(const std::vector<UStepPtr>& kept, const PaintSetUp* setUp, const NailDecorationList& saved,
                            std::vector<MakingStep>& out) {
    // Works on a copy, so earlier_ stays whole and Steps can be called again as the visit goes on.
    // When it returns false, out may hold part of the steps and is not a complete record.
    out = earlier_;
    if (broken_ || !Convert(kept, setUp, out)) return false;
    MakingStep keptStep;
    keptStep.kind = MakingStep::Kind::VisitKept;
    keptStep.madeAt = MakingOf::Now();
    keptStep.decorations = saved;
    out.push_back(std::move(keptStep));
    return true;
}

// Types from 0 up are paint; -1 is a decoration added, -3 one deleted, and other negative types
// count as moved. A paint step that cannot be recorded ends the conversion with false, while a
// decoration that is gone costs only its own step.
bool NailVisitRecord::Convert(const std::vector<UStepPtr>& kept, const PaintSetUp* setUp, std::vector<MakingStep>& out) {
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const UStep& step = *kept[i];
        MakingStep made;
        made.madeAt = step.madeAt;
        if (step.type >= 0) {
            if (step.type == 3 && step.drawCoordinates.empty())
                continue;  // a stamp that missed the nail painted nothing
            if (!PaintStepOf(step, setUp, made)) return false;
            out.push_back(std::move(made));
            continue;
        }
        const platform::GameObject* decoration = step.sticker.get();
        if (!decoration) {
            platform::Log::Warning("NailVisitRecord: a decoration step's decoration is gone; the step is not recorded");
            continue;
        }
        made.number = IdOf(decoration);
        if (step.type == -3) {
            made.kind = MakingStep::Kind::DecorationDeleted;
            out.push_back(std::move(made));
            continue;
        }
        made.kind = step.type == -1 ? MakingStep::Kind::DecorationAdded : MakingStep::Kind::DecorationMoved;
        made.decoration = NailDecorationData(*decoration);
        // The object shows only its latest state, while a move step holds the state from before
        // that move. So the next move of the same decoration tells how this step left it. Added at
        // A, then moved to B and C: the first move holds A, the second B, and the last step finds
        // no later move and keeps C.
        for (std::size_t j = i + 1; j < kept.size(); ++j) {
            const UStep& later = *kept[j];
            if (later.type != -2 || later.sticker.get() != decoration) continue;
            // The step keeps a flat position, so the depth comes from the decoration itself.
            made.decoration.decoPosition = {later.stickerLocalPos, made.decoration.decoPosition.z};
            made.decoration.decoSizeDelta = later.stickerSizeDelta;
            made.decoration.decoRotation = later.stickerRotation;
            break;
        }
        out.push_back(std::move(made));
    }
    return true;
}

bool NailVisitRecord::PaintStepOf(const UStep& step, const PaintSetUp* setUp, MakingStep& out) {
    out.kind = step.type == 3 ? MakingStep::Kind::Sticker : MakingStep::Kind::Stroke;
    // For a stroke the number carries the undo step's type, which SettingsOf reads back.
    out.number = step.type;
    out.madeAt = step.madeAt;
    PaintSettings& p = out.paint;
    p.brushMode = static_cast<std::int32_t>(step.brushMode);
    p.drawMode = static_cast<std::int32_t>(step.drawMode);
    p.brushSize = step.brushSize;
    p.vectorBrushType = static_cast<std::int32_t>(step.vectorBrushType);
    p.brushWidth = step.brushWidth;
    p.brushHeight = step.brushHeight;
    p.lineEdgeSize = step.lineEgdeSize;
    p.paintColor = step.paintColor;
    p.brushAlphaStrength = step.brushAlphaStrength;
    p.flags = FlagsOf(step);
    // Without a set-up no picture is found, so a step that needs a stamp is refused below.
    if (setUp) {
        out.brushPicture = setUp->PictureOf(step.brushTexture);
        out.patternPicture = setUp->PictureOf(step.patternTexture);
    }
    out.points = step.drawCoordinates;
    out.freshStarts = step.freshStarts;
    // A stamp's picture is required whenever the type uses one; a pattern's only when the step had
    // a pattern texture at all.
    if ((NeedsStamp(step) && !out.brushPicture) || (NeedsPattern(step) && step.patternTexture && !out.patternPicture)) {
        MakingOf::Drop("a paint step was made with a picture that is not the catalogue's");
        return false;
    }
    return true;
}

// The reverse of PaintStepOf, except for the pictures: brushTexture and patternTexture are not set
// here. A field added to one of the two functions needs its partner in the other, or it is lost in
// playback.
UStep NailVisitRecord::SettingsOf(const MakingStep& step) {
    UStep u;
    u.type = step.kind == MakingStep::Kind::Sticker ? 3 : step.number;
    u.madeAt = step.madeAt;
    const PaintSettings& p = step.paint;
    u.brushMode = static_cast<BrushProperties>(p.brushMode);
    u.drawMode = static_cast<DrawMode>(p.drawMode);
    u.brushSize = p.brushSize;
    u.vectorBrushType = static_cast<VectorBrush>(p.vectorBrushType);
    u.brushWidth = p.brushWidth;
    u.brushHeight = p.brushHeight;
    u.lineEgdeSize = p.lineEdgeSize;
    u.paintColor = p.paintColor;
    u.brushAlphaStrength = p.brushAlphaStrength;
    u.useAdditiveColors = p.flags & kAdditive;
    u.canDrawOnBlack = p.flags & kOnBlack;
    u.useLockArea = p.flags & kLockArea;
    u.useCustomBrushAlpha = p.flags & kBrushAlpha;
    u.connectBrushStrokes = p.flags & kConnect;
    u.useMaskLayerOnly = p.flags & kMaskLayerOnly;
    u.useTreshold = p.flags & kThreshold;
    u.useMaskImage = p.flags & kMaskImage;
    u.isLine = p.flags & kLine;
    u.isPatternLine = p.flags & kPatternLine;
    u.drawCoordinates = step.points;
    u.freshStarts = step.freshStarts;
    return u;
}

}  // namespace lacquerly
