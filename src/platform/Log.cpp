/*
 * Sends log lines out and keeps the latest ones in memory to be read back. The three public
 * writers add their prefix and funnel into one Write, which outputs the line, stores it and counts
 * it under a single lock. Readers take the same lock and return copies or plain values, so no
 * reference into the shared capture escapes.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace platform {
namespace {

struct Capture {
    std::mutex mutex;
    std::deque<std::string> lines;  // the most recent ones
    std::size_t written = 0;        // lines written since start or a clear
    bool echo = true;
};

Capture& Captured() {
    static Capture capture;
    return capture;
}

enum class Level { Info, Warning, Error };

#ifdef __ANDROID__
// logcat filters and colours by priority, so a warning must not go out as information.
int AndroidPriority(Level level) {
    switch (level) {
        case Level::Warning: return ANDROID_LOG_WARN;
        case Level::Error: return ANDROID_LOG_ERROR;
        case Level::Info: break;
    }
    return ANDROID_LOG_INFO;
}
#endif

// The lock spans output and storage, so lines from different threads neither interleave on stderr
// nor differ in order from the capture.
void Write(Level level, std::string line) {
    Capture& c = Captured();
    std::lock_guard lock(c.mutex);
#ifdef __ANDROID__
    // Android drops stderr: lines go to the system log.
    __android_log_write(AndroidPriority(level), "Lacquerly", line.c_str());
#else
    (void)level;
    if (c.echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
#endif
    // Dropping the oldest line leaves `written` alone, so written - lines.size() stays the number
    // of the oldest held line.
    if (c.lines.size() == Log::kCapacity) c.lines.pop_front();
    c.lines.push_back(std::move(line));
    ++c.written;
}

}  // namespace

void Log::Info(std::string_view line) { Write(Level::Info, std::string(line)); }
void Log::Warning(std::string_view line) { Write(Level::Warning, "WARNING: " + std::string(line)); }
void Log::Error(std::string_view line) { Write(Level::Error, "ERROR: " + std::string(line)); }

// Takes no lock here: LinesSince locks the mutex, which is not recursive.
std::vector<std::string> Log::Lines() { return LinesSince(0); }

std::vector<std::string> Log::LinesSince(std::size_t position) {
    Capture& c = Captured();
    std::lock_guard lock(c.mutex);
    const std::size_t firstHeld = c.written - c.lines.size();
    // With 5000 written and 4096 held, firstHeld is 904: position 1000 skips 96, 500 skips none,
    // and 6000 is capped at 4096, giving an empty result.
    const std::size_t skip = position > firstHeld ? std::min(position - firstHeld, c.lines.size()) : 0;
    return std::vector<std::string>(c.lines.begin() + static_cast<long>(skip), c.lines.end());
}

std::size_t Log::LineCount() {
    Capture& c = Captured();
    std::lock_guard lock(c.mutex);
    return c.written;
}

bool Log::Contains(std::string_view line) {
    Capture& c = Captured();
    std::lock_guard lock(c.mutex);
    return std::find(c.lines.begin(), c.lines.end(), line) != c.lines.end();
}

bool Log::ContainsSubstring(std::string_view part) {
    Capture& c = Captured();
    std::lock_guard lock(c.mutex);
    return std::any_of(c.lines.begin(), c.lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

void Log::ClearCapture() {
    Capture& c = Captured();
    std::lock_guard lock(c.mutex);
    c.lines.clear();
    // Numbering restarts, so a position taken before the clear may skip new lines; readers must
    // fetch LineCount() again.
    c.written = 0;
}

void Log::SetEcho(bool echoToStderr) {
    Capture& c = Captured();
    std::lock_guard lock(c.mutex);
    c.echo = echoToStderr;
}

}  // namespace platform
