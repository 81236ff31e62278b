/*
 * Finds #include lines that break the layering of the source tree and returns a readable message
 * for each. CrossingsUnder walks the chosen folders, IncludesIn picks the includes out of each
 * file's text, and Crossing tests them one at a time against the rules. The rules compare path
 * prefixes, so paths must be relative to the root and use forward slashes. SceneHeaderUses holds
 * the permitted exceptions for scene headers.
 */
#include "layers/LayerRules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace layers {

namespace {

namespace fs = std::filesystem;

// The game's layers above the engine.
const std::vector<std::string> kGameLayers = {"design", "nail_editor", "hand_editor", "showcase", "shell", "services"};
// The folders whose sources are read; build folders and art are not.
const std::vector<std::string> kReadFolders = {"src", "tests", "tools", "bench", "android"};
// Compared exactly, dot and letter case included, so a file ending in ".CPP" is not read.
const std::vector<std::string> kSourceEndings = {".h", ".hpp", ".cpp", ".cc", ".c", ".inl"};

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

std::string FirstFolder(const std::string& path) {
    // A path without a slash gives an empty string, which equals no layer's name, so an include
    // such as "Local.h" breaks no layer rule.
    const std::size_t slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string FileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The game's layers and the scene files, which build from them and need SDL no more than they do.
bool KnowsNoSdl(const std::string& file) {
    // The closing slash keeps a folder such as "src/shellfish/" from passing for "src/shell/".
    return StartsWith(file, "src/scenes/") ||
           std::any_of(kGameLayers.begin(), kGameLayers.end(),
                       [&](const std::string& layer) { return StartsWith(file, "src/" + layer + "/"); });
}

bool IsSdlHeader(const std::string& target) {
    // Checks both ends of the path: "SDL2/SDL.h" matches by its folder, and a bare "SDL_image.h"
    // by its file name.
    return StartsWith(FirstFolder(target), "SDL") || StartsWith(FileName(target), "SDL");
}

// A `where` entry ending in '/' is a folder and names everything below it.
bool IsNamedIn(const std::string& file, const std::vector<std::string>& where) {
    // Reads the last character of each entry, so an entry must not be empty.
    return std::any_of(where.begin(), where.end(), [&](const std::string& place) {
        return place.back() == '/' ? StartsWith(file, place) : file == place;
    });
}

bool MayIncludeScene(const std::string& file, const std::string& header) {
    // The first entry for the header decides, so a header needs all its places in one entry. A
    // header not listed is refused.
    for (const SceneHeaderUse& use : SceneHeaderUses())
        if (use.header == header) return IsNamedIn(file, use.where);
    return false;
}

}  // namespace

// Each entry gives a header, the files or folders that may include it, and the reason. The table
// is built on the first call and lives until the program ends, so the reference stays valid.
const std::vector<SceneHeaderUse>& SceneHeaderUses() {
    static const std::vector<SceneHeaderUse> uses = {
        {"scenes/SceneList.h",
         {"src/main.cpp", "tests/", "tools/", "bench/"},
         "registers every scene, so that the game, a test, a tool or a bench can load one by name"},
        {"scenes/NailLayout.h",
         {"tests/", "bench/"},
         "where the nail's frame lies on the screen, so that a drag lands on the nail and a test can "
         "tell which canvas pixel it painted"},
        {"scenes/HandLayout.h", {"tests/"}, "the hand's geometry, which its tests check against the art"},
        {"scenes/ColourPalette.h", {"tests/"}, "the nail editor's colours, which its tests read from damaged files"},
        {"scenes/ShellLayout.h",
         {"tests/"},
         "the shell every scene is built in, which the shell's tests build small scenes with"},
        {"scenes/StartupScene.h", {"tests/"}, "the scene's own build, run with a stand-in for the next scene"},
        {"scenes/SplashSceneFile.h", {"tests/"}, "the scene's own build, run with a probe beside it"},
        {"scenes/MainSceneFile.h", {"tests/"}, "the scene's own build, whose buttons a test watches"},
        {"scenes/GameplayHandScene.h", {"tests/"}, "the scene's own build, whose buttons a test watches"},
        {"scenes/GameplayFingerScene.h", {"tests/"}, "the scene's own build, whose buttons a test watches"},
        {"scenes/FinalSceneFile.h", {"tests/"}, "the scene's own build, whose buttons a test watches"},
    };
    return uses;
}

std::vector<Include> IncludesIn(const std::string& file, const std::string& text) {
    // The # must come first on the line after any spaces, so an include behind // is not counted.
    // Nothing is required after the closing mark, which lets trailing comments and a carriage
    // return through.
    static const std::regex directive(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<Include> includes;
    std::istringstream lines(text);
    std::string line;
    // Counts every line from 1, not only the includes, so the number matches what an editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::smatch match;
        if (std::regex_search(line, match, directive)) includes.push_back({file, number, match[1].str()});
    }
    return includes;
}

// Returns the first broken rule, or an empty string when the include is allowed, so one include
// gives at most one message.
std::string Crossing(const Include& include) {
    const std::string& file = include.file;
    const std::string& target = include.target;
    const std::string targetLayer = FirstFolder(target);
    const bool targetIsGame = std::find(kGameLayers.begin(), kGameLayers.end(), targetLayer) != kGameLayers.end();
    // "scenes" is tested by name because it is not one of kGameLayers.
    if (StartsWith(file, "src/platform/") && (targetIsGame || targetLayer == "scenes"))
        return "the engine includes game code; the game code must hand the engine what it needs instead";
    if (KnowsNoSdl(file) && IsSdlHeader(target)) return "game code includes SDL; reach it through a platform/ header";
    if (targetLayer == "scenes" && !StartsWith(file, "src/scenes/") && !MayIncludeScene(file, target))
        return "only scene files include scenes/; move what is shared out of scenes/, or name this use "
               "and its reason in SceneHeaderUses (tests/layers/LayerRules.cpp)";
    return {};
}

std::vector<std::string> CrossingsUnder(const fs::path& root) {
    std::vector<std::string> crossings;
    for (const std::string& folder : kReadFolders) {
        // The directory iterator throws on a missing folder, so a tree without "bench", for
        // example, is skipped here.
        if (!fs::is_directory(root / folder)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ending = entry.path().extension().string();
            if (!entry.is_regular_file() ||
                std::find(kSourceEndings.begin(), kSourceEndings.end(), ending) == kSourceEndings.end())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // Turns the path into the form the rules expect, such as "src/shell/Menu.cpp", on
            // platforms with backslashes too.
            const std::string file = fs::relative(entry.path(), root).generic_string();
            for (const Include& include : IncludesIn(file, text.str())) {
                const std::string rule = Crossing(include);
                if (!rule.empty())
                    crossings.push_back(file + ":" + std::to_string(include.line) + ": #include <" + include.target +
                                        ">: " + rule);
            }
        }
    }
    std::sort(crossings.begin(), crossings.end());
    return crossings;
}

}  // namespace layers
