/*
 * Computes spiral offsets and searches the spiral's points cyclically; the two functions share
 * only the numbering of the points.
 */
#include "nail_editor/PlacementSpiral.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace lacquerly {

glm::vec2 PlacementSpiral::Offset(int index, float spacing) {
    if (index <= 0) return glm::vec2(0.0f);
    const float goldenAngle = glm::pi<float>() * (3.0f - std::sqrt(5.0f));
    const float radius = spacing * std::sqrt(static_cast<float>(index));
    const float angle = goldenAngle * static_cast<float>(index);
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

int PlacementSpiral::FirstFitting(int count, int first, const std::function<bool(int index)>& fits) {
    for (int i = 0; i < count; ++i) {
        // The second modulo keeps the index in range for a negative `first`: count 5, first -2, i
        // 0 gives 3.
        const int index = ((first + i) % count + count) % count;
        if (fits(index)) return index;
    }
    return 0;
}

}  // namespace lacquerly
