#pragma once
// Shared fixtures for the platform leaf tests: a private temporary folder per test (the
// test programs run their cases in parallel processes that share one data folder, so each
// case moves the data folder and the asset root into a folder of its own), and small
// makers of real files (PNG written by SDL_image itself, WAV bytes) for the loaders.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include "support/TempFolder.h"

#include <atomic>
#include <cctype>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/AssetLoader.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace leaves {

namespace fs = std::filesystem;

struct TempFolder : ::testsupport::TempFolder {
    TempFolder() : ::testsupport::TempFolder("leaves") {}
};

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Files of this process can grow to `bytes` only, for one scope: a write past it fails as
// on a full disk (permissions would not stop a test running as root).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_), 0);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved_;
        small.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit saved_ {};
    void (*previousHandler_)(int) = nullptr;
};

// Each case gets its own data folder and asset root, a fresh settings store and asset
// cache, and an empty log capture.
class LeafTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::Log::ClearCapture();
        fs::create_directories(temp / "data");
        fs::create_directories(temp / "assets");
        platform::Application::SetDataDirOverride(temp / "data");
        platform::Application::SetAssetRoot(temp / "assets");
        platform::SettingsStore::ResetForTests();
        platform::AssetLoader::ClearCache();
    }
    void TearDown() override {
        platform::SettingsStore::ResetForTests();
        platform::AssetLoader::ClearCache();
        platform::Application::SetDataDirOverride("");
        platform::Application::SetAssetRoot("");
        platform::Log::SetEcho(true);
    }

    std::string DataFile(const std::string& name) const { return temp / ("data/" + name); }
    std::string AssetFile(const std::string& name) const { return temp / ("assets/" + name); }

    TempFolder temp;
};

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::string& path, const std::string& text) {
    WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// True if a "WARNING: " line mentions `part`.
inline bool WarnedAbout(const std::string& part) {
    for (const std::string& line : platform::Log::Lines())
        if (line.rfind("WARNING: ", 0) == 0 && line.find(part) != std::string::npos) return true;
    return false;
}

struct Rgb {
    std::uint8_t r, g, b;
};

// A PNG written by SDL_image from a surface whose rows are listed TOP FIRST, as image files
// store them; every pixel of a row has that row's colour. `alpha` picks RGBA over RGB.
inline std::vector<std::uint8_t> PngWithRowsTopFirst(int width, const std::vector<Rgb>& rows, bool alpha) {
    const int height = static_cast<int>(rows.size());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, alpha ? 32 : 24,
                                                    alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * (alpha ? 4 : 3);
            p[0] = rows[y].r;
            p[1] = rows[y].g;
            p[2] = rows[y].b;
            if (alpha) p[3] = 255;
        }
    const std::string path =
        (fs::temp_directory_path() / ("lq-leaves-png-" + std::to_string(::getpid()) + ".png")).string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    auto bytes = ReadBytes(path);
    fs::remove(path);
    return bytes;
}

// A mono 16-bit PCM WAV file of silence lasting `seconds`.
inline std::vector<std::uint8_t> SilentWav(double seconds, int rate = 22050) {
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;
    std::vector<std::uint8_t> w;
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) w.push_back(std::uint8_t(s[i]));
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        w.push_back(std::uint8_t(v));
        w.push_back(std::uint8_t(v >> 8));
    };
    text("RIFF");
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    w.resize(w.size() + dataBytes, 0);
    return w;
}

}  // namespace leaves
