// A script of timed input (docs/SCRIPTS.md), as `--script FILE` reads it.
#include "fuzz/FuzzSupport.h"
#include "platform/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    platform::ScriptRunner script;
    std::string error;
    if (script.LoadText(std::string(fuzzing::Text(data, size)), "fuzz.txt", &error)) {
        // Every command the parse accepted has what its verb needs.
        for (const auto& c : script.commands())
            if (c.line < 1 || !(c.seconds >= 0.0) || c.frames < 0) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();  // a refused script always says why
    }
    fuzzing::ForgetLog();
    return 0;
}
