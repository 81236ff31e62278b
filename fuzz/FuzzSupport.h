#pragma once
// What every fuzz target shares: the game's log kept in memory only (a warning per input
// would drown the fuzzer's own output), SDL's dummy drivers, and a private data folder for
// the targets that read a file the game reads from there.
//
// Each target is one LLVMFuzzerTestOneInput in fuzz/<name>.cpp, built as fuzz_<name>
// (fuzz/CMakeLists.txt), with its seed inputs in fuzz/corpus/<name>/.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/Application.h"
#include "platform/Log.h"

namespace fuzzing {

// The input as text (the readers take text; NUL bytes included, as a damaged file has them).
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own, made once, removed as the process ends (libFuzzer ends
// with exit()). The path and its removal are one object: a removal registered apart from the
// path would run after the path is destroyed, and the folder would stay behind.
struct OwnedFolder {
    std::filesystem::path path;
    ~OwnedFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

inline const std::filesystem::path& PrivateFolder() {
    static const OwnedFolder folder{[] {
        // In memory where the system has such a folder: the targets write a file per input.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::filesystem::path p = base / ("lacquerly-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }()};
    return folder.path;
}

// Once per process: quiet log, no window or sound card, the data folder private.
inline void SetUpOnce() {
    static const bool done = [] {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::Log::SetEcho(false);
        platform::Application::SetDataDirOverride((PrivateFolder() / "data").string());
        std::filesystem::create_directories(PrivateFolder() / "data");
        return true;
    }();
    (void)done;
}

// Replaces `path` with the input's bytes.
inline void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The log's lines of this input go with it: memory that outlives an input makes libFuzzer
// look for a leak after every one, which costs more than the input itself.
inline void ForgetLog() { platform::Log::ClearCapture(); }

}  // namespace fuzzing
