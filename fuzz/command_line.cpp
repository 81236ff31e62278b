// The game's command line: the input is its arguments, separated by NUL bytes.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/CommandLine.h"
#include "scenes/SceneList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    static const bool registered = [] {
        scenes::RegisterAll();  // --scene is checked against the scene list
        return true;
    }();
    (void)registered;
    std::vector<std::string> words{"lacquerly"};
    std::string word;
    for (char c : fuzzing::Text(data, size)) {
        if (c != '\0') {
            word += c;
            continue;
        }
        words.push_back(word);
        word.clear();
        if (words.size() > 64) break;
    }
    if (!word.empty()) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    platform::CommandLine line;
    std::string error;
    if (platform::CommandLine::Parse(static_cast<int>(words.size()), argv.data(), line, &error)) {
        // What a parse accepts, the game can start with.
        if (line.width < 1 || line.height < 1 || line.width > static_cast<int>(platform::CommandLine::kLargestSide) ||
            line.height > static_cast<int>(platform::CommandLine::kLargestSide))
            __builtin_trap();
    }
    fuzzing::ForgetLog();
    return 0;
}
