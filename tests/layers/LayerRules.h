#pragma once
// The layers' include rules, read from the source files themselves (see docs/ARCHITECTURE.md):
//
//   - platform/ is the engine: it includes no game code and no scene;
//   - game code (design, the editors, the showcase, the shell, the services) and the scene
//     files reach SDL only through platform/, never by including an SDL header themselves;
//   - nothing includes scenes/ but the scene files themselves and the few harnesses that build
//     scenes, each named below with what it needs them for.
//
// Paths are relative to the source root, with '/' between folders.
#include <filesystem>
#include <string>
#include <vector>

namespace layers {

// One #include of a source file.
struct Include {
    std::string file;    // the file that includes
    int line = 0;        // from 1
    std::string target;  // what is between the quotes or the angle brackets
};

// A header of scenes/ that a file outside the scene files may include, where, and why.
struct SceneHeaderUse {
    std::string header;              // "scenes/SceneList.h"
    std::vector<std::string> where;  // a file ("src/main.cpp") or a folder ("tests/")
    std::string why;
};

// The includes of a file's text, in order.
std::vector<Include> IncludesIn(const std::string& file, const std::string& text);
// Which rule `include` breaks, with what to do about it; empty when it breaks none.
std::string Crossing(const Include& include);
// Every include of the tree under `root` (its src/, tests/, tools/, bench/ and android/) that
// breaks a rule, one line each: "file:line: #include <target>: rule".
std::vector<std::string> CrossingsUnder(const std::filesystem::path& root);
// The named uses of scenes/ outside the scene files.
const std::vector<SceneHeaderUse>& SceneHeaderUses();

}  // namespace layers
