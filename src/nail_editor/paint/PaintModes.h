#pragma once
// The paint engine's modes. The numeric values are part of recorded undo steps and of the
// scenes that set them, so they never change.
#include <cstdint>
#include <string>

namespace lacquerly {

// What a stroke paints.
enum class DrawMode : std::int32_t {
    Default = 0,      // a vector dab (circle)
    CustomBrush = 1,  // an image stamp
    FloodFill = 2,    // not selected by the game; strokes in this mode paint nothing
    Pattern = 3,      // a patterned vector dab
};

// How the pixels under a dab are coloured.
enum class BrushProperties : std::int32_t {
    Clear = 0,    // toward clearColor
    Default = 1,  // toward paintColor
    Simple = 2,   // toward the stamp image's own pixels
    Pattern = 3,  // toward the tiled pattern
};

// Shape of vector dabs. Rectangular dabs are never selected by the game and are painted
// as circles.
enum class VectorBrush : std::int32_t {
    Circle = 0,
    Rectangular = 1,
};

// The brush sizes the player chooses between. A choice holds for colours, glitter and
// patterns until the next one; each stroke records the radius it was painted with.
enum class BrushSize : std::int32_t {
    Small = 0,
    Medium = 1,  // the size the nail scene starts with
    Large = 2,
};

// Radius of vector dabs, in canvas pixels (the nail canvas is 300 x 400).
constexpr int BrushRadius(BrushSize size) {
    switch (size) {
        case BrushSize::Small: return 15;
        case BrushSize::Medium: return 30;
        case BrushSize::Large: return 60;
    }
    return 30;
}

// Names as log lines print them ("TWK: Unknown drawing mode:FloodFill").
inline std::string ToString(DrawMode m) {
    switch (m) {
        case DrawMode::Default: return "Default";
        case DrawMode::CustomBrush: return "CustomBrush";
        case DrawMode::FloodFill: return "FloodFill";
        case DrawMode::Pattern: return "Pattern";
    }
    return std::to_string(static_cast<std::int32_t>(m));
}
inline std::string ToString(BrushSize s) {
    switch (s) {
        case BrushSize::Small: return "Small";
        case BrushSize::Medium: return "Medium";
        case BrushSize::Large: return "Large";
    }
    return std::to_string(static_cast<std::int32_t>(s));
}
inline std::string ToString(BrushProperties m) {
    switch (m) {
        case BrushProperties::Clear: return "Clear";
        case BrushProperties::Default: return "Default";
        case BrushProperties::Simple: return "Simple";
        case BrushProperties::Pattern: return "Pattern";
    }
    return std::to_string(static_cast<std::int32_t>(m));
}

}  // namespace lacquerly
