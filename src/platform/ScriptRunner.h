#pragma once
// Plays a script of timed input against the running game (see docs/SCRIPTS.md).
#include <string>

namespace engine {

class ScriptRunner {
public:
    bool Load(const std::string& path, std::string* error);
    void Attach();
    int Finish();
};

}  // namespace engine
