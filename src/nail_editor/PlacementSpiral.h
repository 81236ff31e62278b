#pragma once
// Where things picked one after another land on the nail: a small spiral of offsets around
// a centre, so that a new decoration or sticker never hides exactly under the last one.
// The spiral is a sunflower's: point k lies spacing * sqrt(k) from the centre, turned by the
// golden angle from point k - 1, so every point keeps about `spacing` from its neighbours
// however many there are. Point 0 is the centre itself.
#include <functional>

#include <glm/vec2.hpp>

namespace lacquerly {

class PlacementSpiral {
public:
    static glm::vec2 Offset(int index, float spacing);
    // The number of the first of the spiral's first `count` points for which `fits` holds,
    // trying them from `first` on and going round; 0 (the centre) when none does.
    static int FirstFitting(int count, int first, const std::function<bool(int index)>& fits);
};

}  // namespace lacquerly
