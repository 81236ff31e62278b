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
#include "services/RemoteConfigFetch.h"
#include "support/Eventually.h"
#include "support/TempFolder.h"

namespace {

using lacquerly::servicestest::Completion;
using lacquerly::servicestest::Condition;
using lacquerly::servicestest::DropWhileDownloading;
using lacquerly::servicestest::ExpectTheEventOnlyFromPoll;
using lacquerly::servicestest::kNoAnswer;
using lacquerly::servicestest::LoopbackHttpServer;
using lacquerly::servicestest::ReadText;
using lacquerly::servicestest::TestConfigOptions;
using platform::ConfigOrigin;
using platform::HttpRemoteConfig;
using platform::HttpRemoteConfigOptions;
using testsupport::Eventually;
using namespace std::chrono_literals;

class AndroidRemoteConfigTest : public jnitest::BridgeTest {
protected:
    void SetUp() override {
        jnitest::BridgeTest::SetUp();
        platform::Log::ClearCapture();
        // Installed before a case makes its first request, so that NetworkThreadNames can tell
        // afterwards which threads opened the connections.
        bridge->CallStaticVoid("lacquerly.jnitest.NetworkThreads", "install", {});
    }

    // Each call makes a new JavaHttpClient, but they share the fixture's bridge and one cache
    // file. A second client in the same case therefore finds what the first one kept.
    HttpRemoteConfigOptions Options(const std::string& url, double timeLimitSeconds = 5.0) const {
        return TestConfigOptions(url, timeLimitSeconds, cachePath(), std::make_shared<platform::JavaHttpClient>(bridge));
    }
    // Passes a factory instead of finished options, because the URL is chosen by the shared
    // helper. The client comes back through the reference, so that the case can read its
    // configuration afterwards. An empty result means that the fetch never completed.
    std::optional<Completion> FetchUnder(const Condition& condition, std::unique_ptr<HttpRemoteConfig>& client) {
        return lacquerly::servicestest::FetchUnder(
            condition, client, [this](const std::string& url, double limit) { return Options(url, limit); });
    }
    std::string cachePath() const { return temp / "remote_config_cache.json"; }
    std::string ReadCache() const { return ReadText(cachePath()); }
    std::string NetworkThreadNames() {
        return bridge->StringValue(bridge->CallStaticObject("lacquerly.jnitest.NetworkThreads", "names", {}));
    }

    // GoogleTest builds a new fixture for each case, so each one gets its own folder object, while
    // the rounds inside a case share it.
    testsupport::TempFolder temp{"android-remote"};
};

TEST_F(AndroidRemoteConfigTest, AFreshAnswerGivesRemoteValuesAndIsKept) {
    // The opening of a body that is filled up to exactly 1024 bytes. It is 27 characters long, so
    // 1024 - 27 - 2 = 995 letters follow, and the closing quote and brace make up the last 2.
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
        // The fallback is the opposite of the expected value, so a missing key fails here instead
        // of passing by its default.
        EXPECT_EQ(client->appConfig().GetBool("Ads_Enable", !c.adsEnable), c.adsEnable) << c.what;
        // Compared as parsed JSON, so differences in spacing, key order or escapes do not matter,
        // only the values.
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
            // All rounds use the same path, so the file is removed first, and where a cache is
            // wanted it is written before the client is made.
            std::filesystem::remove(cachePath());
            if (withCache) {
                ASSERT_TRUE(platform::FileSystem::WriteFileAtomic(cachePath(), cached));
            }
            std::unique_ptr<HttpRemoteConfig> client;
            auto completion = FetchUnder(condition, client);
            ASSERT_TRUE(completion) << condition.what << ": the fetch must complete in every condition";
            // The status is Failed with or without a cache; only the origin tells which values the
            // game was given.
            EXPECT_EQ(completion->response.status, platform::ConfigRequestStatus::Failed) << condition.what;
            if (withCache) {
                EXPECT_EQ(completion->response.requestOrigin, ConfigOrigin::Cached) << condition.what;
                EXPECT_EQ(ReadCache(), cached) << condition.what << ": a failed fetch leaves the cache as it was";
            } else {
                EXPECT_EQ(completion->response.requestOrigin, ConfigOrigin::Default) << condition.what;
                // Falling back to the defaults must not write them to disk, or the next fetch
                // would take them for cached values.
                EXPECT_FALSE(platform::FileSystem::Exists(cachePath())) << condition.what;
            }
        }
    }
}

TEST_F(AndroidRemoteConfigTest, TheRequestRunsOnItsOwnJavaThreadAndTheAnswerArrivesOnlyThroughPoll) {
    LoopbackHttpServer server;
    server.SetReply({200, R"({"Ads_Enable": true})", 300ms});
    HttpRemoteConfig client(Options(server.url()));
    ExpectTheEventOnlyFromPoll(client, server, 400ms);
    EXPECT_TRUE(client.appConfig().GetBool("Ads_Enable", false));
    // The whole text is compared, so the name of a second thread that opened a connection would
    // fail this too.
    EXPECT_EQ(NetworkThreadNames(), "Lacquerly remote config")
        << "the connection is opened on the fetch's own thread: neither the UI thread nor the game's";
}

TEST_F(AndroidRemoteConfigTest, DroppingTheClientEndsARunningDownloadAtOnce) {
    LoopbackHttpServer server;
    server.SetReply({200, "{}", 5000ms});
    // The client's limit of 30 seconds and the server's delay of 5 both lie beyond the 3 seconds
    // allowed below, so neither a timeout nor the answer can end the download in time. Only
    // dropping the client can.
    const auto dropping =
        DropWhileDownloading(std::make_unique<HttpRemoteConfig>(Options(server.url(), 30.0)), server, cachePath());
    // Well before the server's answer: the wait on the Java side is cut at the next step.
    EXPECT_LT(dropping, 3000ms);
}

TEST_F(AndroidRemoteConfigTest, AFailedJavaSideIsAFailedRequestNotACrash) {
    // Three ways to fail: no bridge at all, text that does not parse as a URL, and a well-formed
    // URL whose scheme is not HTTP.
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
        // Get is called directly, without HttpRemoteConfig around it, so the result is seen before
        // any fallback to cached or default values. Each failure must carry an error text and no
        // body.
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
    // Compares the two answers instead of expecting true, because the machine that runs the tests
    // may have no network.
    EXPECT_EQ(android.internetReachable(), desktop.internetReachable())
        << "NetworkProbe and getifaddrs read the same interfaces of this machine";
    EXPECT_FALSE(platform::Log::Contains("WARNING")) << ::testing::PrintToString(platform::Log::Lines());
}

TEST_F(AndroidRemoteConfigTest, WithoutABridgeThereIsNoNetworkAndAPingWithoutAddressEndsAtOnce) {
    EXPECT_FALSE(platform::AndroidNetwork(nullptr).internetReachable());
    platform::AndroidNetwork network(bridge);
    // An empty address still gives a ping object and not null. It is done from the start, with -1
    // as its time, so a caller that waits for isDone does not hang.
    auto ping = network.StartPing("");
    ASSERT_TRUE(ping);
    EXPECT_TRUE(ping->isDone());
    EXPECT_EQ(ping->time(), -1);
}

}  // namespace
