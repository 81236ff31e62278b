#pragma once
// The writers of the design's making-of record (GlobalVariables::makingOf, see
// MakingOfRecord): each scene that changes the design tells it here what it kept.
//
// Rules:
// - With no record (an older or damaged design) every writer does nothing: the design stays
//   without a time-lapse until StartAfresh.
// - A nail found painted without a record of its own (a canvas the record cannot give) drops
//   the record, with one log line: a time-lapse that ended on another nail would be a lie.
// - Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "design/MakingOfRecord.h"

namespace lacquerly {

class MakingOf {
public:
    // Milliseconds since 1970 (UTC); tests put their own clock here (empty: the system's).
    static inline std::function<std::int64_t()> clock;
    static std::int64_t Now();

    // --- Nails
    // A visit of the nail scene begins on `finger`, whose canvas is painted or bare.
    static void VisitBegins(int finger, bool painted);
    // The nail's record now (none: none yet, or no record at all).
    static NailRecordPtr NailAt(int finger);
    // The nail scene saved `finger`: the nail's record becomes `before` (its record when the
    // visit began) followed by the visit's steps, so that saving twice in a visit records
    // the visit once.
    static void KeepVisit(int finger, const NailRecordPtr& before, std::vector<MakingStep> steps);
    // Copy mode made nail `to` a copy of nail `from`.
    static void Copy(int from, int to);
    // Every nail bare again (the hand scene's nail reset): the nails' records go.
    static void ForgetNails();

    // --- The hand
    static void Ring(int finger, const platform::SpritePtr& ring);
    static void Bracelet(const platform::SpritePtr& bracelet);
    // The tattoos as saved, or as they lay at `madeAt` (0: now) during a visit of the hand
    // scene; the same tattoos as the record's last are no step.
    static void Tattoos(const HandTattooList& tattoos, std::int64_t madeAt = 0);
    // The same into `record` (the design's, or a copy on its way to a file).
    static void AddTattoos(MakingOfRecord& record, const HandTattooList& tattoos, std::int64_t madeAt);

    // --- The whole design
    // A new, bare design: an empty record (the full reset, and the launch state).
    static void StartAfresh();
    // The design has no time-lapse from now on; `why` goes to the log.
    static void Drop(const std::string& why);
    // A record playable as far as it can tell without playing it: there is one, and every
    // painted nail has a record.
    static bool Playable();

private:
    static void AddHandStep(MakingStep step);
};

}  // namespace lacquerly
