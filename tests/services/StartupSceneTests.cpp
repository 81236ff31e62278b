// The start-up scene in every network condition: the advert switch from the remote
// setting, the advert component created once after it, analytics started, and the splash
// loaded in every case.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/sdk/DesktopAnalytics.h"
#include "scenes/StartupScene.h"
#include "services/AdmobIntilization.h"
#include "services/CheckInternetConnectivity_CB.h"
#include "services/FetchRemoteSetting.h"
#include "services/LoopbackHttpServer.h"
#include "services/ScriptedAds.h"
#include "services/ScriptedNetwork.h"
#include "services/ServicesTestSupport.h"

namespace lacquerly {
namespace {

using namespace lacquerly::servicestest;
using platform::GameObject;
using platform::Log;
using namespace std::chrono_literals;

const std::string kPadding(100 * 1024, 'x');

struct Network {
    enum Kind { NoUrl, Server, Down };
    Network(const char* what_, Kind kind_ = Server, LoopbackHttpServer::Reply reply_ = {}, std::string cache_ = {})
        : what(what_), kind(kind_), reply(std::move(reply_)), cache(std::move(cache_)) {}

    const char* what;
    Kind kind;
    LoopbackHttpServer::Reply reply;
    std::string cache;  // the answer kept by an earlier run, if any
};

class StartupSceneTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        adverts = ScriptedAdverts::Install();
        analytics = std::make_shared<platform::DesktopAnalytics>();
        platform::Sdk::SetAnalytics(analytics);
    }
    void TearDown() override {
        ServicesTest::TearDown();
        server.reset();
    }

    // The services' settings of this run: the remote document on the local server.
    void Configure(const Network& network, double timeLimitSeconds = 0.5) {
        server = std::make_unique<LoopbackHttpServer>();
        server->SetReply(network.reply);
        platform::ServicesConfig config;
        config.admobBanner = "banner-unit";
        config.remoteConfigTimeLimitSeconds = timeLimitSeconds;
        config.remoteConfigTypes = {{"Ads_Enable", platform::ConfigValueType::Bool}};
        if (network.kind == Network::Server) config.remoteConfigUrl = server->url();
        if (network.kind == Network::Down) config.remoteConfigUrl = LoopbackHttpServer::UnusedUrl();
        platform::Sdk::SetConfig(config);
        const std::string cache = data.path() + "/remote_config_cache.json";
        platform::FileSystem::DeleteFile(cache);  // an earlier case's answer is not this run's
        if (!network.cache.empty()) {
            ASSERT_TRUE(platform::FileSystem::WriteFileAtomic(cache, network.cache));
        }
    }
    // Starts the game at the start-up scene, with a splash that only notes it was built.
    void StartGame(bool withSplash = true) {
        platform::SceneManager::Register("Startup", scenes::BuildStartupScene);
        if (withSplash)
            platform::SceneManager::Register("Splash", [](platform::Scene&) { GameObject::Create("SplashMarker"); });
        platform::SceneManager::LoadNow("Startup");
    }
    bool ReachesSplash() {
        return FramesUntil([] { return platform::SceneManager::GetActiveScene().name == "Splash"; });
    }

    ScriptedAdverts adverts;
    std::shared_ptr<platform::DesktopAnalytics> analytics;
    std::unique_ptr<LoopbackHttpServer> server;
};

TEST_F(StartupSceneTest, EveryNetworkConditionSetsTheSwitchAndReachesTheSplash) {
    struct Case {
        Network network;
        bool adsOn;
        std::vector<std::string> statusLines;
    } cases[] = {
        {{"no URL (the shipped default)", Network::NoUrl}, false, {}},
        {{"fresh answer, Ads_Enable true", Network::Server, {200, R"({"Ads_Enable": true})"}}, true, {"Ads Status: True"}},
        {{"fresh answer, Ads_Enable false", Network::Server, {200, R"({"Ads_Enable": false})"}},
         false,
         {"Ads Status: False"}},
        {{"fresh answer without Ads_Enable", Network::Server, {200, R"({"Other": 1})"}}, false, {"Ads Status: False"}},
        {{"server down", Network::Down}, false, {}},
        {{"status 500", Network::Server, {500, R"({"Ads_Enable": true})"}}, false, {}},
        {{"slow past the time limit", Network::Server, {200, R"({"Ads_Enable": true})", 3000ms}}, false, {}},
        {{"garbage body", Network::Server, {200, "Ads_Enable=true"}}, false, {}},
        {{"oversized body", Network::Server, {200, R"({"Ads_Enable": true, "pad": ")" + kPadding + "\"}"}}, false, {}},
        {{"cached Ads_Enable true, server failing", Network::Server, {500, "{}"}, R"({"Ads_Enable": true})"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network.what);
        TearDown();
        SetUp();
        Configure(c.network);
        StartGame();
        ASSERT_TRUE(ReachesSplash()) << "the splash must be loaded in every network condition";
        EXPECT_EQ(AdmobIntilization::EnableAds, c.adsOn);
        EXPECT_EQ(LinesStartingWith("Ads Status: "), c.statusLines);
        // The advert component is created after the switch is set: it requests adverts exactly when it is on.
        EXPECT_EQ(Log::Contains("Ads Not Active"), !c.adsOn);
        EXPECT_EQ(adverts.ads->banners.size(), c.adsOn ? 1u : 0u);
    }
}

TEST_F(StartupSceneTest, TheAdvertObjectsSurviveAndNoSecondBannerIsRequested) {
    Configure({"fresh answer", Network::Server, {200, R"({"Ads_Enable": true})"}});
    platform::SceneManager::Register("MainScene", [](platform::Scene&) {});
    StartGame();
    ASSERT_TRUE(ReachesSplash());
    ASSERT_TRUE(platform::SceneManager::LoadScene("MainScene"));
    Frames(3);
    ASSERT_EQ(ActiveScene(), "MainScene");
    EXPECT_NE(GameObject::Find("AdsManager"), nullptr) << "the advert settings' object survives scene loads";
    ASSERT_TRUE(AdmobIntilization::_instance) << "AdCallers of later scenes call through it";
    EXPECT_EQ(&AdmobIntilization::_instance->gameObject(), GameObject::Find("AdsManager/AdmobManager"));
    EXPECT_EQ(adverts.ads->banners.size(), 1u);
    EXPECT_EQ(AdsIds::admobBan, "banner-unit") << "unit ids come from the services' settings";
}

// A server slower than the start-up's wait (a 30 s time limit in the settings): the game goes
// on at the bound with adverts off, and the answer, when it comes, is kept for the next launch.
TEST_F(StartupSceneTest, ALateAnswerMissesThisLaunchAndIsKeptForTheNext) {
    Configure({"slow answer", Network::Server, {200, R"({"Ads_Enable": true})", 1500ms}}, 30.0);
    StartGame();
    GameObject* services = GameObject::Find("StartupServices");
    ASSERT_NE(services, nullptr);
    double now = 0.0;
    services->GetComponent<FetchRemoteSetting>()->clock = [&now] { return now; };
    Frames(1);
    now = FetchRemoteSetting::kLongestWait;
    ASSERT_TRUE(ReachesSplash()) << "the start-up waits no longer than its bound";
    EXPECT_FALSE(AdmobIntilization::EnableAds);
    EXPECT_TRUE(LinesStartingWith("Ads Status: ").empty()) << "the answer had not come yet";
    EXPECT_EQ(adverts.ads->banners.size(), 0u);

    const std::string cache = data.path() + "/remote_config_cache.json";
    ASSERT_TRUE(Eventually([&] { return platform::FileSystem::Exists(cache); })) << "the late answer is kept";
    const auto kept = platform::FileSystem::ReadFile(cache);
    ASSERT_TRUE(kept);
    EXPECT_EQ(nlohmann::json::parse(kept->begin(), kept->end()), nlohmann::json({{"Ads_Enable", true}}));
    EXPECT_FALSE(AdmobIntilization::EnableAds) << "and switches nothing in this run";
}

TEST_F(StartupSceneTest, AnalyticsStartsWithoutWaitingForTheNetwork) {
    Configure({"slow answer", Network::Server, {200, "{}", 1000ms}}, 5.0);
    StartGame();
    Frames(1);
    ASSERT_TRUE(Eventually([&] { return analytics->collectionEnabled(); }))
        << "collection is enabled when the dependency check completes, whatever the fetch does";
    EXPECT_TRUE(Log::Contains("Enabling analytics collection"));
    EXPECT_EQ(ActiveScene(), "Startup") << "the fetch is still running";
    EXPECT_TRUE(ReachesSplash());
}

TEST_F(StartupSceneTest, AnUnknownSplashIsLoggedAndTheSceneStays) {
    Configure({"no URL", Network::NoUrl});
    StartGame(false);
    Frames(5);
    EXPECT_EQ(ActiveScene(), "Startup");
    EXPECT_EQ(LinesStartingWith("Can't load scene: ").size(), 1u);
    auto* fetch = GameObject::Find("StartupServices")->GetComponent<FetchRemoteSetting>();
    EXPECT_TRUE(fetch->dataFetchDone);
}

// The probe address and the time allowed come from the services' settings file. The probe
// counts one frame's duration per check every 0.05 s: at 60 frames a second a ping that
// never answers is given up after 0.75 s with the configured quarter second, after 3 s with
// the default second.
TEST_F(StartupSceneTest, TheConnectivitySettingsReachTheProbe) {
    auto network = std::make_shared<ScriptedNetwork>();
    platform::Sdk::SetNetwork(network);
    Configure({"no URL", Network::NoUrl});
    platform::ServicesConfig config = platform::Sdk::config();
    config.probeAddress = "127.0.0.1";
    config.probeTimeOutSeconds = 0.25f;
    platform::Sdk::SetConfig(config);
    StartGame(/*withSplash=*/false);  // the start-up scene stays
    Frames(1);

    CheckInternetConnectivity_CB* probe = CheckInternetConnectivity_CB::_instance.get();
    ASSERT_NE(probe, nullptr) << "the start-up scene holds the probe";
    bool connected = true;
    double answeredAfter = -1;
    const double askedAt = platform::Time::timeExact();
    probe->CheckInternetConnection([&](bool c, const platform::Ping&) {
        connected = c;
        answeredAfter = platform::Time::timeExact() - askedAt;
    });
    ASSERT_EQ(network->pings.size(), 1u);
    EXPECT_EQ(network->pings[0]->ip(), "127.0.0.1");
    Frames(240);  // 4 s
    ASSERT_GE(answeredAfter, 0.0) << "the probe never answered";
    EXPECT_FALSE(connected);
    EXPECT_NEAR(answeredAfter, 0.75, 0.05) << "the probe did not take the configured time allowed";
}

}  // namespace
}  // namespace lacquerly
