#pragma once
// The engine's log: plain lines to stderr and to an in-memory capture that tests and the
// script runner read back line by line. Safe to call from any thread: some SDK callbacks
// arrive on threads of their own.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    // One plain line, exactly as given (no prefix), as the game's quoted log lines need.
    static void Info(std::string_view line);
    // A line prefixed "WARNING: " for misuse and missing assets.
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    // Every line written since start (or since ClearCapture), in order.
    static std::vector<std::string> Lines();
    static std::size_t LineCount();
    static bool Contains(std::string_view line);        // a whole line equal to `line`
    static bool ContainsSubstring(std::string_view part);
    static void ClearCapture();
    // Tests turn stderr echo off to keep their output readable.
    static void SetEcho(bool echoToStderr);
};

}  // namespace engine
