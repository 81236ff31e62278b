// Android's remote configuration and network probe: the game's own client (HttpRemoteConfig)
// over the Java side's HttpURLConnection (RemoteConfigFetch) through the bridge, against a
// server on 127.0.0.1, in the same conditions as the desktop's libcurl client and with the
// same outcomes; the request on the Java side's own thread, the answer delivered by Poll on
// the game's thread; the probe of the network through NetworkProbe.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "JniTestSupport.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/android/AndroidNetwork.h"
#include "platform/android/JavaHttpClient.h"
#include "platform/desktop/DesktopNetwork.h"
#include "platform/sdk/HttpRemoteConfig.h"
#include "services/LoopbackHttpServer.h"
#include "services/RemoteAnswerConditions.h"

namespace {

using lacquerly::servicestest::Condition;
using lacquerly::servicestest::kNoAnswer;
using lacquerly::servicestest::LoopbackHttpServer;
using platform::ConfigOrigin;
using platform::HttpRemoteConfig;
using platform::HttpRemoteConfigOptions;
using namespace std::chrono_literals;

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

struct Completion {
    platform::ConfigResponse response;
    std::thread::id thread;
};

class AndroidRemoteConfigTest : public jnitest::BridgeTest {
protected:
    void SetUp() override {
        jnitest::BridgeTest::SetUp();
        platform::Log::ClearCapture();
        bridge->CallStaticVoid("lacquerly.jnitest.NetworkThreads", "install", {});
        folder = std::filesystem::temp_directory_path() / ("lacquerly-android-remote-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        jnitest::BridgeTest::TearDown();
    }

    HttpRemoteConfigOptions Options(const std::string& url, double timeLimitSeconds = 5.0) const {
        HttpRemoteConfigOptions options;
        options.url = url;
        options.timeLimitSeconds = timeLimitSeconds;
        options.maxBytes = 1024;
        options.cachePath = cachePath();
        options.types = {{"Ads_Enable", platform::ConfigValueType::Bool}};
        options.client = std::make_shared<platform::JavaHttpClient>(bridge);
        return options;
    }
    std::optional<Completion> FetchAndPoll(HttpRemoteConfig& client) {
        std::optional<Completion> completion;
        auto subscription = client.SubscribeFetchCompleted([&](const platform::ConfigResponse& response) {
            completion = Completion{response, std::this_thread::get_id()};
        });
        client.FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
        Eventually([&] {
            client.Poll();
            return completion.has_value();
        });
        client.Unsubscribe(subscription);
        return completion;
    }
    std::optional<Completion> FetchUnder(const Condition& condition, std::unique_ptr<HttpRemoteConfig>& client) {
        LoopbackHttpServer server;
        EXPECT_TRUE(server.listening());
        server.SetReply(condition.reply);
        std::string url = condition.serverDown ? LoopbackHttpServer::UnusedUrl() : server.url();
        client = std::make_unique<HttpRemoteConfig>(Options(url, condition.timeLimitSeconds));
        return FetchAndPoll(*client);
    }
    std::string cachePath() const { return (folder / "remote_config_cache.json").string(); }
    std::string ReadCache() const {
        auto bytes = platform::FileSystem::ReadFile(cachePath());
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    std::string NetworkThreadNames() {
        return bridge->StringValue(bridge->CallStaticObject("lacquerly.jnitest.NetworkThreads", "names", {}));
    }

    std::filesystem::path folder;
};

TEST_F(AndroidRemoteConfigTest, AFreshAnswerGivesRemoteValuesAndIsKept) {
    const std::string atLimit = R"({"Ads_Enable": true, "p": ")";
    struct Case {
        const char* what;
        std::string body;
        bool adsEnable;
    } cases[] = {
        {"Ads_Enable true", R"({"Ads_Enable": true, "Version": 3, "Note": "caf\u00e9 \ud83d\udc85"})", true},
        {"Ads_Enable false", R"({"Ads_Enable": false})", false},
        {"exactly the answer limit", atLimit + std::string(1024 - atLimit.size() - 2, 'x') + "\"}", true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<HttpRemoteConfig> client;
        auto completion = FetchUnder({c.what, false, {200, c.body}}, client);
        ASSERT_TRUE(completion) << c.what << ": the fetch never completed";
        EXPECT_EQ(completion->response.requestOrigin, ConfigOrigin::Remote) << c.what;
        EXPECT_EQ(client->appConfig().GetBool("Ads_Enable", !c.adsEnable), c.adsEnable) << c.what;
        EXPECT_EQ(nlohmann::json::parse(ReadCache()), nlohmann::json::parse(c.body)) << c.what;
    }
    const std::string text = "caf\xC3\xA9 \xF0\x9F\x92\x85";
    std::unique_ptr<HttpRemoteConfig> client;
    ASSERT_TRUE(FetchUnder({"UTF-8 text", false, {200, "{\"Note\": \"" + text + "\"}"}}, client));
    EXPECT_EQ(client->appConfig().json().value("Note", std::string()), text) << "the body's bytes reach the game as sent";
}

TEST_F(AndroidRemoteConfigTest, NoAnswerGivesTheCachedOrDefaultValuesAsOnTheDesktop) {
    const std::string cached = R"({"Ads_Enable":true,"From":"cache"})";
    for (bool withCache : {false, true}) {
        for (const Condition& condition : kNoAnswer) {
            std::filesystem::remove(cachePath());
            if (withCache) {
                ASSERT_TRUE(platform::FileSystem::WriteFileAtomic(cachePath(), cached));
            }
            std::unique_ptr<HttpRemoteConfig> client;
            auto completion = FetchUnder(condition, client);
            ASSERT_TRUE(completion) << condition.what << ": the fetch must complete in every condition";
            EXPECT_EQ(completion->response.status, platform::ConfigRequestStatus::Failed) << condition.what;
            if (withCache) {
                EXPECT_EQ(completion->response.requestOrigin, ConfigOrigin::Cached) << condition.what;
                EXPECT_EQ(ReadCache(), cached) << condition.what << ": a failed fetch leaves the cache as it was";
            } else {
                EXPECT_EQ(completion->response.requestOrigin, ConfigOrigin::Default) << condition.what;
                EXPECT_FALSE(platform::FileSystem::Exists(cachePath())) << condition.what;
            }
        }
    }
}

TEST_F(AndroidRemoteConfigTest, TheRequestRunsOnItsOwnJavaThreadAndTheAnswerArrivesOnlyThroughPoll) {
    LoopbackHttpServer server;
    server.SetReply({200, R"({"Ads_Enable": true})", 300ms});
    HttpRemoteConfig client(Options(server.url()));
    int events = 0;
    std::thread::id raisedOn;
    client.SubscribeFetchCompleted([&](const platform::ConfigResponse&) {
        ++events;
        raisedOn = std::this_thread::get_id();
    });
    client.FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    // FetchConfigs came back while the server still holds its answer: the game's thread
    // never waits for the network.
    EXPECT_EQ(events, 0);
    ASSERT_TRUE(Eventually([&] { return server.requestCount() == 1; }));
    std::this_thread::sleep_for(400ms);  // the answer is in; only a Poll may deliver it
    EXPECT_EQ(events, 0);
    ASSERT_TRUE(Eventually([&] {
        client.Poll();
        return events == 1;
    }));
    EXPECT_EQ(raisedOn, std::this_thread::get_id());
    EXPECT_TRUE(client.appConfig().GetBool("Ads_Enable", false));
    EXPECT_EQ(NetworkThreadNames(), "Lacquerly remote config")
        << "the connection is opened on the fetch's own thread: neither the UI thread nor the game's";
}

TEST_F(AndroidRemoteConfigTest, DroppingTheClientEndsARunningDownloadAtOnce) {
    LoopbackHttpServer server;
    server.SetReply({200, "{}", 5000ms});
    auto client = std::make_unique<HttpRemoteConfig>(Options(server.url(), 30.0));
    int events = 0;
    client->SubscribeFetchCompleted([&](const platform::ConfigResponse&) { ++events; });
    client->FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    ASSERT_TRUE(Eventually([&] { return server.requestCount() == 1; }));
    const auto before = std::chrono::steady_clock::now();
    client.reset();
    // Well before the server's answer: the wait on the Java side is cut at the next step.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 3000ms);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(platform::FileSystem::Exists(cachePath()));
}

TEST_F(AndroidRemoteConfigTest, AFailedJavaSideIsAFailedRequestNotACrash) {
    struct Case {
        const char* what;
        std::shared_ptr<platform::AndroidBridge> bridge;
        std::string url;
    } cases[] = {
        {"no bridge", nullptr, "http://127.0.0.1:1/config.json"},
        {"not a URL", bridge, "::not a url"},
        {"not http", bridge, "file:///config.json"},
    };
    for (const Case& c : cases) {
        platform::JavaHttpClient client(c.bridge);
        platform::HttpRequest request;
        request.url = c.url;
        request.timeLimitMs = 2000;
        platform::HttpResult result = client.Get(request);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_FALSE(result.error.empty()) << c.what;
        EXPECT_TRUE(result.body.empty()) << c.what;
    }
}

// --- The probe

TEST_F(AndroidRemoteConfigTest, TheProbeSeesTheInterfacesAsTheDesktopRuleDoes) {
    platform::AndroidNetwork android(bridge);
    platform::DesktopNetwork desktop;
    EXPECT_EQ(android.internetReachable(), desktop.internetReachable())
        << "NetworkProbe and getifaddrs read the same interfaces of this machine";
    EXPECT_FALSE(platform::Log::Contains("WARNING")) << ::testing::PrintToString(platform::Log::Lines());
}

TEST_F(AndroidRemoteConfigTest, WithoutABridgeThereIsNoNetworkAndAPingWithoutAddressEndsAtOnce) {
    EXPECT_FALSE(platform::AndroidNetwork(nullptr).internetReachable());
    platform::AndroidNetwork network(bridge);
    auto ping = network.StartPing("");
    ASSERT_TRUE(ping);
    EXPECT_TRUE(ping->isDone());
    EXPECT_EQ(ping->time(), -1);
}

}  // namespace
