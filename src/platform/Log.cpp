#include "platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {
namespace {

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::vector<std::string>& Capture() {
    static std::vector<std::string> lines;
    return lines;
}
bool echo = true;

void Write(std::string line) {
    std::lock_guard lock(Mutex());
#ifdef __ANDROID__
    // Android drops stderr: lines go to the system log. Nothing reads a capture there, and
    // a long session would only grow it.
    __android_log_write(ANDROID_LOG_INFO, "Lacquerly", line.c_str());
#else
    if (echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    Capture().push_back(std::move(line));
#endif
}

}  // namespace

void Log::Info(std::string_view line) { Write(std::string(line)); }
void Log::Warning(std::string_view line) { Write("WARNING: " + std::string(line)); }
void Log::Error(std::string_view line) { Write("ERROR: " + std::string(line)); }

std::vector<std::string> Log::Lines() {
    std::lock_guard lock(Mutex());
    return Capture();
}

std::size_t Log::LineCount() {
    std::lock_guard lock(Mutex());
    return Capture().size();
}

bool Log::Contains(std::string_view line) {
    std::lock_guard lock(Mutex());
    const auto& lines = Capture();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool Log::ContainsSubstring(std::string_view part) {
    std::lock_guard lock(Mutex());
    for (const auto& l : Capture())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

void Log::ClearCapture() {
    std::lock_guard lock(Mutex());
    Capture().clear();
}

void Log::SetEcho(bool echoToStderr) {
    std::lock_guard lock(Mutex());
    echo = echoToStderr;
}

}  // namespace engine
