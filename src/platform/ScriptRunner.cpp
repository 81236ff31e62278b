#include "platform/ScriptRunner.h"

#include "platform/Log.h"

namespace engine {

// Placeholder until the script runner lands: refuses every script so nothing passes by accident.
bool ScriptRunner::Load(const std::string& path, std::string* error) {
    if (error) *error = "scripts are not supported yet: " + path;
    return false;
}
void ScriptRunner::Attach() {}
int ScriptRunner::Finish() { return 1; }

}  // namespace engine
