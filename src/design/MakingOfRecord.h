#pragma once
// The making-of record: every step the player kept while making the design, in the order
// made and with the time each was made, so that the showcase can play the design's making
// back (the time-lapse). It is part of the design state (GlobalVariables::makingOf) and is
// kept with stored designs.
//
// What it holds:
// - One NailRecord per nail: each visit of the nail scene that was saved (its nail shape,
//   the paint steps and decoration steps still on the undo stack when the nail was saved,
//   a start-over with what was kept before it, and the decorations as saved), and the
//   copies onto the nail from another nail in the hand scene.
// - The hand scene's steps: rings put on or taken off, the bracelet, the tattoos after each
//   placement, move, resize or turn that the saved list kept (a tattoo later deleted in the
//   same visit is absent from them all), and as saved.
//
// Rules:
// - Undone steps are never in it: a visit's steps are taken from the undo stack as it is
//   when the nail is saved (or started over), never as they were added.
// - Paint steps hold plain values (brush settings, canvas points, fresh starts) and the
//   catalogue pictures they were painted with; a replay through the paint engine gives the
//   nail's canvas byte for byte.
// - A NailRecord never changes once made (it is shared between nails by a copy and with
//   stored designs, and may be read by the worker); adding steps makes a new one.
// - No record (a null GlobalVariables::makingOf) means the design has no time-lapse: it was
//   made by an older version, its record was damaged, or a nail was painted on without
//   being recorded. It stays without one until the design starts afresh.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "design/HandTattooData.h"
#include "design/NailDecorationData.h"
#include "platform/Texture2D.h"

namespace lacquerly {

struct NailRecord;
using NailRecordPtr = std::shared_ptr<const NailRecord>;

// The paint engine's brush settings a paint step was made with, as plain numbers (the
// engine's own enumerations are the nail editor's).
struct PaintSettings {
    std::int32_t brushMode = 0;
    std::int32_t drawMode = 0;
    std::int32_t brushSize = 0;
    std::int32_t vectorBrushType = 0;
    std::int32_t brushWidth = 0;
    std::int32_t brushHeight = 0;
    std::int32_t lineEdgeSize = 0;
    glm::vec4 paintColor{0.0f};
    float brushAlphaStrength = 0.0f;
    // useAdditiveColors, canDrawOnBlack, useLockArea, useCustomBrushAlpha, connectBrushStrokes,
    // useMaskLayerOnly, useTreshold, useMaskImage, isLine, isPatternLine: bit 0 to bit 9.
    std::uint32_t flags = 0;

    bool operator==(const PaintSettings&) const = default;
};

struct MakingStep {
    enum class Kind : std::uint8_t {
        // Nail steps.
        VisitBegins,        // number: the nail shape the visit painted under
        Stroke,             // number: the undo step's kind (0 stamp, 1 vector, 2 fill, 4 line)
        Sticker,            // one stamp at points[0]
        DecorationAdded,    // number: the decoration's id in the visit; decoration: as placed
        DecorationMoved,    // number: id; decoration: where it was put
        DecorationDeleted,  // number: id
        StartOver,          // the canvas bare again, no decorations
        VisitKept,          // decorations: the nail's decorations as saved
        CopiedFrom,         // number: the source nail; copied: its record at that moment
        // Hand steps.
        Ring,      // number: the finger; picture: the ring, none: taken off
        Bracelet,  // picture: the bracelet, none: taken off
        Tattoos,   // tattoos: the tattoos as they lay after a placement or move, or as saved
    };
    static constexpr int kLastKind = static_cast<int>(Kind::Tattoos);

    Kind kind = Kind::VisitBegins;
    std::int64_t madeAt = 0;  // ms since 1970, UTC
    std::int32_t number = 0;

    PaintSettings paint;
    platform::SpritePtr brushPicture;    // the stamp's catalogue picture; none: no stamp image
    platform::SpritePtr patternPicture;  // glitter or pattern; none: solid colour
    std::vector<glm::vec2> points;       // canvas points, one per frame on the canvas
    std::vector<std::uint32_t> freshStarts;

    NailDecorationData decoration;
    NailDecorationList decorations;
    NailRecordPtr copied;
    platform::SpritePtr picture;
    HandTattooList tattoos;

    bool IsNailStep() const { return kind <= Kind::CopiedFrom; }
    // Bytes the step holds beyond its own size (its lists), for the memory bound.
    std::size_t HeldBytes() const;
};

struct NailRecord {
    std::vector<MakingStep> steps;

    // This record with `more` after its steps.
    static NailRecordPtr Appended(const NailRecordPtr& record, std::vector<MakingStep> more);
};

struct MakingOfRecord {
    static constexpr int kFingers = 5;

    std::array<NailRecordPtr, kFingers> nails;  // none: the nail was never saved
    std::vector<MakingStep> hand;

    // Steps in all, the nails' (copies counted once) and the hand's.
    std::size_t StepCount() const;
    // Memory the record holds, steps and lists (copies shared with other nails counted once).
    std::size_t HeldBytes() const;
};

using MakingOfRecordPtr = std::shared_ptr<MakingOfRecord>;

}  // namespace lacquerly
