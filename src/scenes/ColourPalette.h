#pragma once
// The nail editor's plain colours, read from "colors/colors.json":
//   {"colors": [{"name": "red", "rgba": [230, 30, 40, 255]}, ...]}
//
// Rules:
// - At most kMostColours colours (two rows of eight buttons); more are left out with a warning.
// - An entry that is not an object, or whose "rgba" is not four whole numbers from 0 to 255,
//   keeps its place (button i paints colour i) with opaque white, and one warning naming
//   the file and the entry's key.
// - A missing or damaged file, or one without a "colors" list, gives no colours and a warning.
#include <vector>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace scenes {

struct ColourPalette {
    static constexpr const char* kFile = "colors/colors.json";
    static constexpr int kMostColours = 16;
    static constexpr glm::vec4 kFallback{1.0f, 1.0f, 1.0f, 1.0f};

    std::vector<glm::vec4> colours;  // 0..1 per channel

    static ColourPalette Load();
    static ColourPalette FromJson(const nlohmann::json& file);
};

}  // namespace scenes
