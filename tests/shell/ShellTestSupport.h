#pragma once
// Fixtures for the shell's tests: a headless engine per case, with a data folder of its
// own (ctest runs the cases of one program in parallel processes that share one data
// folder), and "runs of the game" that keep the settings store between them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <string>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"

namespace lacquerly::testing {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "none";
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        path_ = fs::temp_directory_path() /
                ("lq-shell-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string path() const { return path_.string(); }

private:
    fs::path path_;
};

// A graphic that draws nothing: the segments and pictures of fixture scenes.
class TestGraphic : public engine::Graphic {};

// A headless engine with no scenes registered; each case registers its own.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::ClearCapture();
        engine::Application::SetDataDirOverride(temp.path());
        engine::SettingsStore::ResetForTests();
        engine::Application::ResetQuitRequest();
        StartEngine();
    }
    void TearDown() override {
        StopEngine();
        engine::SceneManager::ClearRegistry();
        engine::SettingsStore::ResetForTests();
        engine::Application::ResetQuitRequest();
        engine::Application::SetOpenUrlHandler({});
        engine::Application::SetDataDirOverride("");
        engine::Log::SetEcho(true);
    }

    void StartEngine() {
        ASSERT_TRUE(engine::Engine::Init({.headless = true}));
        engine::Input::Reset();
    }
    // The engine saves the store when it shuts down; a restart reads it from the file again.
    void StopEngine() {
        if (engine::Engine::initialized()) engine::Engine::Shutdown();
        engine::SettingsStore::ResetForTests();
    }

    static void Frames(int n) { engine::Engine::RunFrames(n); }
    static void Seconds(double s) { engine::Engine::RunSeconds(s); }
    static const std::string& ActiveScene() { return engine::SceneManager::GetActiveScene().name; }

    TempFolder temp;
};

}  // namespace lacquerly::testing
