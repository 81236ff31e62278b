#pragma once
// What the end-to-end tests share: the real `lacquerly` program started in a folder of its
// own (support/GameProgram.h), and its screenshots read back as a player sees them.
//
// Points are pixels of a screenshot counted from its top-left corner, as scripts write them.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/Texture2D.h"
#include "support/GameProgram.h"
#include "support/TempFolder.h"

namespace e2e {

namespace fs = std::filesystem;

using testsupport::Exit;
using testsupport::GameBinary;
using testsupport::GameProgramTest;
using testsupport::RunProgram;

// A script kept beside these tests.
inline fs::path Script(const std::string& name) { return fs::path(LACQUERLY_TEST_DIR) / "scripts" / name; }

// --- Screenshots ---------------------------------------------------------------------------

inline platform::TexturePtr ReadPicture(const fs::path& file) {
    const auto bytes = platform::FileSystem::ReadFile(file.string());
    if (!bytes) {
        ADD_FAILURE() << "no picture " << file;
        return nullptr;
    }
    platform::TexturePtr picture = platform::Texture2D::DecodePNG(*bytes);
    if (!picture) ADD_FAILURE() << file << " is not a PNG";
    return picture;
}

// The pixel at a point counted from the top-left (textures count rows from the bottom).
inline platform::Color32 At(const platform::Texture2D& picture, int x, int yFromTop) {
    return picture.GetPixel(x, picture.height() - 1 - yFromTop);
}

struct Rgb {
    int r, g, b;
};

inline bool Near(platform::Color32 c, Rgb want, int tolerance = 12) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

inline bool SameColour(platform::Color32 a, platform::Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

inline std::string Show(platform::Color32 c) {
    return std::string("(") + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Pixels of the box centred on (x, y), `half` pixels each way, that satisfy `test`.
template <typename Test>
int CountIn(const platform::Texture2D& picture, int x, int y, int half, Test test) {
    int count = 0;
    for (int py = y - half; py <= y + half; ++py)
        for (int px = x - half; px <= x + half; ++px)
            if (px >= 0 && py >= 0 && px < picture.width() && py < picture.height() && test(At(picture, px, py)))
                ++count;
    return count;
}

// Pixels of that box where two pictures of the same size differ.
inline int DifferencesIn(const platform::Texture2D& a, const platform::Texture2D& b, int x, int y, int half) {
    int count = 0;
    for (int py = y - half; py <= y + half; ++py)
        for (int px = x - half; px <= x + half; ++px)
            if (!SameColour(At(a, px, py), At(b, px, py))) ++count;
    return count;
}

}  // namespace e2e
