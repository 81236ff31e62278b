#pragma once
// The engine's log: plain lines to stderr (the system log on Android) and to an in-memory
// capture that tests, the script runner and tools read back. Safe to call from any thread:
// some SDK callbacks arrive on threads of their own.
//
// Rules:
// - The capture is a ring of the most recent kCapacity lines: painting alone writes dozens
//   of lines a second, and a long session must not grow the process for them.
// - Lines are numbered from 0 in the order written since start (or ClearCapture).
//   LineCount() is the number of the next line, so a reader keeps it as a position and later
//   asks LinesSince(position) for what came after; lines the ring dropped meanwhile are gone.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
public:
    static constexpr std::size_t kCapacity = 4096;

    // One plain line, exactly as given (no prefix), as the game's quoted log lines need.
    static void Info(std::string_view line);
    // A line prefixed "WARNING: " for misuse and missing assets.
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    // --- The capture
    // The lines still held, oldest first (at most kCapacity).
    static std::vector<std::string> Lines();
    // The lines numbered `position` and later that are still held, oldest first.
    static std::vector<std::string> LinesSince(std::size_t position);
    // Lines written since start or ClearCapture, dropped ones included.
    static std::size_t LineCount();
    static bool Contains(std::string_view line);  // a held line equal to `line`
    static bool ContainsSubstring(std::string_view part);
    static void ClearCapture();
    // Tests turn stderr echo off to keep their output readable.
    static void SetEcho(bool echoToStderr);
};

}  // namespace platform
