/*
 * Changes the one shared record behind GlobalVariables::makingOf as scenes report what they kept.
 * A nail's record is not edited in place: a longer one is built and the nail's pointer swapped, so
 * whoever holds the old pointer keeps the old steps. Hand steps go onto one list in the order they
 * arrive. A visit to a nail starts with VisitBegins, takes the nail's present record from NailAt,
 * and hands that same record to KeepVisit at each save.
 */
#include "design/MakingOf.h"

#include <chrono>
#include <string>

#include "design/GlobalVariables.h"
#include "platform/Log.h"

namespace lacquerly {
namespace {

// Passes 0 to 4. Callers test it before the cast to size_t, where -1 would turn into a huge index.
bool IsFinger(int finger) { return finger >= 0 && finger < MakingOfRecord::kFingers; }

}  // namespace

std::int64_t MakingOf::Now() {
    if (clock) return clock();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void MakingOf::VisitBegins(int finger, bool painted) {
    const MakingOfRecordPtr& record = GlobalVariables::makingOf;
    if (!record || !IsFinger(finger)) return;
    // A bare nail without a record is fine, since its first save starts one. Drop resets the
    // global that `record` refers to, so `record` must not be used after this call.
    if (painted && !record->nails[static_cast<std::size_t>(finger)])
        Drop("nail " + std::to_string(finger) + " is painted but was never recorded");
}

NailRecordPtr MakingOf::NailAt(int finger) {
    const MakingOfRecordPtr& record = GlobalVariables::makingOf;
    return record && IsFinger(finger) ? record->nails[static_cast<std::size_t>(finger)] : nullptr;
}

void MakingOf::KeepVisit(int finger, const NailRecordPtr& before, std::vector<MakingStep> steps) {
    const MakingOfRecordPtr& record = GlobalVariables::makingOf;
    if (!record || !IsFinger(finger)) return;
    // Replaces what the nail has instead of adding to it: with 3 steps in `before`, a save of 2
    // steps gives 5, and a second save in the visit with 4 gives 7, not 9.
    record->nails[static_cast<std::size_t>(finger)] = NailRecord::Appended(before, std::move(steps));
}

void MakingOf::Copy(int from, int to) {
    const MakingOfRecordPtr& record = GlobalVariables::makingOf;
    if (!record || !IsFinger(from) || !IsFinger(to) || from == to) return;
    MakingStep step;
    step.kind = MakingStep::Kind::CopiedFrom;
    step.madeAt = Now();
    step.number = from;
    // Shares the source's record as it is now; a later save of the source puts another record in
    // its place and leaves this one as it was.
    step.copied = record->nails[static_cast<std::size_t>(from)];
    NailRecordPtr& nail = record->nails[static_cast<std::size_t>(to)];
    std::vector<MakingStep> more;
    more.push_back(std::move(step));
    // The target's earlier steps stay ahead of the copy, so a nail with 4 steps now has 5.
    nail = NailRecord::Appended(nail, std::move(more));
}

void MakingOf::ForgetNails() {
    if (const MakingOfRecordPtr& record = GlobalVariables::makingOf)
        for (NailRecordPtr& nail : record->nails) nail.reset();
}

void MakingOf::AddHandStep(MakingStep step) {
    if (!GlobalVariables::makingOf) return;
    // Overwrites any time the caller set; tattoos do not come through here because they may bring
    // their own.
    step.madeAt = Now();
    GlobalVariables::makingOf->hand.push_back(std::move(step));
}

void MakingOf::Ring(int finger, const platform::SpritePtr& ring) {
    if (!IsFinger(finger)) return;
    MakingStep step;
    step.kind = MakingStep::Kind::Ring;
    step.number = finger;
    step.picture = ring;
    AddHandStep(std::move(step));
}

void MakingOf::Bracelet(const platform::SpritePtr& bracelet) {
    MakingStep step;
    step.kind = MakingStep::Kind::Bracelet;
    step.picture = bracelet;
    AddHandStep(std::move(step));
}

void MakingOf::Tattoos(const HandTattooList& tattoos, std::int64_t madeAt) {
    if (GlobalVariables::makingOf) AddTattoos(*GlobalVariables::makingOf, tattoos, madeAt);
}

void MakingOf::AddTattoos(MakingOfRecord& record, const HandTattooList& tattoos, std::int64_t madeAt) {
    // Each way out of the hand scene saves the tattoos: the same tattoos again are no step.
    const HandTattooList* last = nullptr;
    // Searches from the back, since rings or a bracelet may have been added after the last tattoo
    // step.
    for (auto it = record.hand.rbegin(); it != record.hand.rend() && !last; ++it)
        if (it->kind == MakingStep::Kind::Tattoos) last = &it->tattoos;
    // With no tattoo step yet, an empty list changes nothing; after a step with tattoos, an empty
    // list is recorded, as it shows them removed.
    if (last ? *last == tattoos : tattoos.empty()) return;
    MakingStep step;
    step.kind = MakingStep::Kind::Tattoos;
    step.tattoos = tattoos;
    step.madeAt = madeAt != 0 ? madeAt : Now();
    record.hand.push_back(std::move(step));
}

void MakingOf::StartAfresh() { GlobalVariables::makingOf = std::make_shared<MakingOfRecord>(); }

void MakingOf::Drop(const std::string& why) {
    if (!GlobalVariables::makingOf) return;
    platform::Log::Warning("MakingOf: " + why + "; this design has no time-lapse");
    GlobalVariables::makingOf.reset();
}

bool MakingOf::Playable() {
    const MakingOfRecordPtr& record = GlobalVariables::makingOf;
    if (!record) return false;
    // Only a texture without steps fails; a nail with steps but no texture passes.
    for (std::size_t f = 0; f < MakingOfRecord::kFingers; ++f)
        if (GlobalVariables::nailTextures[f] && !record->nails[f]) return false;
    return true;
}

}  // namespace lacquerly
