#pragma once
// Fixtures for the services' tests: the shared headless engine (a data folder of each case's
// own), the SDK registry and every service static put back afterwards, and helpers that read
// the log.
#include <gtest/gtest.h>
#include <unistd.h>
#include "support/TempFolder.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/sdk/Sdk.h"
#include "services/AdmobIntilization.h"
#include "services/AdsIds.h"
#include "services/AnalyticsBootstrap.h"
#include "services/CheckInternetConnectivity_CB.h"
#include "services/ScriptedAds.h"
#include "services/ToastMessage.h"
#include "support/Eventually.h"
#include "support/HeadlessEngineTest.h"

namespace lacquerly::servicestest {

namespace fs = std::filesystem;

struct TempFolder : ::testsupport::TempFolder {
    TempFolder() : ::testsupport::TempFolder("services") {}
};

// Every request of a test goes straight to 127.0.0.1, never through a proxy of the machine.
inline void NoProxies() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(name);
}

// Every static the services keep, as a fresh run of the game has them.
inline void ResetServiceStatics() {
    AdmobIntilization::bannerView.reset();
    AdmobIntilization::interstitial.reset();
    AdmobIntilization::rewardBasedVideo.reset();
    AdmobIntilization::_instance.reset();
    AdmobIntilization::EnableAds = false;
    AdmobIntilization::rewardListener.reset();
    AdsIds::admobBan.clear();
    AdsIds::admobInter.clear();
    AdsIds::admobReward.clear();
    AdsIds::_adsposition = platform::AdPosition::Bottom;
    AdsIds::more_games.clear();
    AdsIds::rates_us.clear();
    AdsIds::privacy_policy.clear();
    AnalyticsBootstrap::_Instance.reset();
    CheckInternetConnectivity_CB::_instance.reset();
    ToastMessage::Instance.reset();
}

// The log lines that begin with `prefix`, in order.
inline std::vector<std::string> LinesStartingWith(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : platform::Log::Lines())
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

// Index of the first log line equal to `line`, or -1.
inline int LineIndex(const std::string& line) {
    std::vector<std::string> lines = platform::Log::Lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line) return static_cast<int>(i);
    return -1;
}

using ::testsupport::Eventually;

class ServicesTest : public ::testsupport::HeadlessEngineTest {
protected:
    void SetUp() override {
        NoProxies();
        platform::Sdk::Reset();
        ResetServiceStatics();
        HeadlessEngineTest::SetUp();
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        platform::Sdk::Reset();
        ResetServiceStatics();
    }

    // Runs frames until `condition` holds, for work that happens on other threads; bounded
    // in frames and in real time.
    static bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 2000) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < maxFrames && std::chrono::steady_clock::now() < giveUp; ++i) {
            if (condition()) return true;
            platform::Engine::RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
};

// The advert tests' scene, with scripted advert SDKs and the unit ids of a fresh run.
class AdvertsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        FreshRun();
        LoadScene("Adverts", [](platform::Scene&) {});
    }
    // The statics and the SDKs as a new run of the game has them.
    void FreshRun() {
        ResetServiceStatics();
        adverts = ScriptedAdverts::Install();
        AdsIds::admobBan = "banner-unit";
        AdsIds::admobInter = "interstitial-unit";
        AdsIds::admobReward = "rewarded-unit";
        AdsIds::_adsposition = platform::AdPosition::Top;
    }

    ScriptedAdverts adverts;
};

}  // namespace lacquerly::servicestest
