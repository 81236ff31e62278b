#pragma once
// The fixture of the monkey's cases: a data and a gallery folder of the case's own (the
// monkey saves pictures and settings as a player does), the game's log kept off the
// console, and the account of a failed run with the command that replays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "monkey/Monkey.h"
#include "platform/Application.h"
#include "platform/Gallery.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "support/TempFolder.h"

namespace monkey {

class MonkeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_ / "gallery");
        platform::Application::SetDataDirOverride(folder_.string());
        platform::Gallery::SetFolderOverride((folder_ / "gallery").string());
        platform::SettingsStore::ResetForTests();
        platform::Log::SetEcho(false);
    }
    void TearDown() override {
        platform::Log::SetEcho(true);
        platform::SettingsStore::ResetForTests();
        platform::Gallery::SetFolderOverride(std::nullopt);
        platform::Application::SetDataDirOverride("");
    }

    // What went wrong, the gestures before it, and how to play it again.
    static std::string Explain(const Report& report, const Options& options) {
        std::string text = "the monkey with seed " + std::to_string(report.seed) + " from " +
                           (options.firstScene.empty() ? std::string("the first scene") : options.firstScene) +
                           " failed at step " + std::to_string(report.failureStep + 1) + ": " + report.failure +
                           "\nthe last gestures:\n";
        for (const std::string& line : report.trace) text += "  " + line + "\n";
        text += "replay with: monkey --seed " + std::to_string(report.seed) + " --steps " +
                std::to_string(report.failureStep + 1) +
                (options.firstScene.empty() ? std::string() : " --scene " + options.firstScene) + " --size " +
                std::to_string(options.width) + "x" + std::to_string(options.height) + " --render-every " +
                std::to_string(options.renderEvery) + " --verbose --log";
        return text;
    }

    testsupport::TempFolder scratch_{"monkey"};
    const std::filesystem::path folder_{scratch_.path()};
};

}  // namespace monkey
