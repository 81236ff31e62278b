/*
 * Extends nail records by copying them, and adds up the steps and memory of a whole record. Copy
 * steps make nail records refer to one another, so both totals walk them recursively and share a
 * set of the records already counted.
 */
#include "design/MakingOfRecord.h"

#include <set>

namespace lacquerly {
namespace {

void CountNail(const NailRecordPtr& record, std::set<const NailRecord*>& seen, std::size_t& steps, std::size_t& bytes) {
    // The insert fails for a record already seen, so one reached from its own nail and again
    // through a copy step adds to the totals once.
    if (!record || !seen.insert(record.get()).second) return;
    steps += record->steps.size();
    bytes += sizeof(NailRecord) + record->steps.capacity() * sizeof(MakingStep);
    for (const MakingStep& step : record->steps) {
        bytes += step.HeldBytes();
        CountNail(step.copied, seen, steps, bytes);
    }
}

}  // namespace

std::size_t MakingStep::HeldBytes() const {
    return points.capacity() * sizeof(glm::vec2) + freshStarts.capacity() * sizeof(std::uint32_t) +
           decorations.capacity() * sizeof(NailDecorationData) + tattoos.capacity() * sizeof(HandTattooData);
}

NailRecordPtr NailRecord::Appended(const NailRecordPtr& record, std::vector<MakingStep> more) {
    auto made = std::make_shared<NailRecord>();
    // Reserves for both parts, 5 for 3 old and 2 new steps; the assignment and the pushes below
    // then fit without another allocation.
    made->steps.reserve((record ? record->steps.size() : 0) + more.size());
    if (record) made->steps = record->steps;
    for (MakingStep& step : more) made->steps.push_back(std::move(step));
    return made;
}

std::size_t MakingOfRecord::StepCount() const {
    std::set<const NailRecord*> seen;
    std::size_t steps = hand.size(), bytes = 0;
    for (const NailRecordPtr& nail : nails) CountNail(nail, seen, steps, bytes);
    return steps;
}

std::size_t MakingOfRecord::HeldBytes() const {
    std::set<const NailRecord*> seen;
    std::size_t steps = 0, bytes = sizeof(MakingOfRecord) + hand.capacity() * sizeof(MakingStep);
    for (const MakingStep& step : hand) bytes += step.HeldBytes();
    for (const NailRecordPtr& nail : nails) CountNail(nail, seen, steps, bytes);
    return bytes;
}

}  // namespace lacquerly
