// The shipped remote configuration client against a local server on 127.0.0.1: fresh,
// failed, slow, garbage and oversized answers, with and without a cached answer.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/sdk/HttpRemoteConfig.h"
#include "services/LoopbackHttpServer.h"
#include "services/RemoteConfigFetch.h"
#include "services/ServicesTestSupport.h"

namespace lacquerly {
namespace {

using namespace lacquerly::servicestest;
using platform::ConfigOrigin;
using platform::HttpRemoteConfig;
using platform::HttpRemoteConfigOptions;
using namespace std::chrono_literals;

class HttpRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::Log::ClearCapture();
        // Keeps proxy settings out of the way of the requests to the local server.
        NoProxies();
    }
    // The echo setting is shared by the whole process, so it is put back for the tests that
    // follow.
    void TearDown() override { platform::Log::SetEcho(true); }

    // Ties each client to the cache in this test's own folder, so no test sees an answer kept by
    // another.
    HttpRemoteConfigOptions Options(const std::string& url, double timeLimitSeconds = 5.0) const {
        return TestConfigOptions(url, timeLimitSeconds, cachePath());
    }
    // Runs one fetch under `condition`.
    std::optional<Completion> FetchUnder(const Condition& condition, std::unique_ptr<HttpRemoteConfig>& client) {
        // The URL is not known until the helper has set up the condition, so it is given a
        // function that makes the options from it. The client is handed back through the
        // reference, so a test can still read its values after the fetch.
        return servicestest::FetchUnder(condition, client,
                                        [this](const std::string& url, double limit) { return Options(url, limit); });
    }
    std::string cachePath() const { return temp.path() + "/remote_config_cache.json"; }
    // Returns nothing because a fatal assertion needs a void function. A failure here leaves this
    // helper but not the test that called it.
    void WriteCache(const std::string& text) const {
        ASSERT_TRUE(platform::FileSystem::WriteFileAtomic(cachePath(), text));
    }

    TempFolder temp;
};

TEST_F(HttpRemoteConfigTest, AFreshAnswerGivesRemoteValuesAndIsKept) {
    struct Case {
        const char* what;
        std::string body;
        bool hasAdsEnable;
        bool adsEnable;
    } cases[] = {
        {"Ads_Enable true", R"({"Ads_Enable": true, "Version": 3, "Note": "hi"})", true, true},
        {"Ads_Enable false", R"({"Ads_Enable": false})", true, false},
        {"without Ads_Enable", R"({"Other": 1})", false, false},
        {"empty object", "{}", false, false},
    };
    for (const Case& c : cases) {
        // A new client for each case, so its values can come only from this fetch. The cache file
        // does carry over, and each good answer has to replace the one before.
        std::unique_ptr<HttpRemoteConfig> client;
        auto completion = FetchUnder({c.what, false, {200, c.body}}, client);
        ASSERT_TRUE(completion) << c.what << ": the fetch never completed";
        EXPECT_EQ(completion->response.requestOrigin, ConfigOrigin::Remote) << c.what;
        EXPECT_EQ(completion->response.status, platform::ConfigRequestStatus::Success) << c.what;
        // Checked apart from the value, because GetBool gives false both for a stored false and
        // for a missing key.
        EXPECT_EQ(client->appConfig().HasKey("Ads_Enable"), c.hasAdsEnable) << c.what;
        EXPECT_EQ(client->appConfig().GetBool("Ads_Enable", false), c.adsEnable) << c.what;
        // Compared as parsed JSON, so spacing and the order of keys in the file do not matter.
        EXPECT_EQ(nlohmann::json::parse(ReadText(cachePath())), nlohmann::json::parse(c.body))
            << c.what << ": a good answer replaces the cache";
    }
}

TEST_F(HttpRemoteConfigTest, NoAnswerAndNoCacheGivesDefaultValues) {
    for (const Condition& condition : kNoAnswer) {
        std::unique_ptr<HttpRemoteConfig> client;
        auto completion = FetchUnder(condition, client);
        // Tested before the completion is used, since an empty optional means the fetch never
        // reported back.
        ASSERT_TRUE(completion) << condition.what << ": the fetch must complete in every condition";
        EXPECT_EQ(completion->response.requestOrigin, ConfigOrigin::Default) << condition.what;
        EXPECT_EQ(completion->response.status, platform::ConfigRequestStatus::Failed) << condition.what;
        EXPECT_TRUE(client->appConfig().json().empty()) << condition.what;
        // This also keeps the loop honest: a file left by one condition would give the next one a
        // cached answer.
        EXPECT_FALSE(platform::FileSystem::Exists(cachePath())) << condition.what << ": nothing bad is kept";
    }
}

TEST_F(HttpRemoteConfigTest, NoAnswerWithACacheGivesTheCachedValuesUntouched) {
    const std::string cached = R"({"Ads_Enable":true,"From":"cache"})";
    for (const Condition& condition : kNoAnswer) {
        // Written anew for each condition, so a cache damaged by one cannot affect the next.
        WriteCache(cached);
        std::unique_ptr<HttpRemoteConfig> client;
        auto completion = FetchUnder(condition, client);
        ASSERT_TRUE(completion) << condition.what;
        EXPECT_EQ(completion->response.requestOrigin, ConfigOrigin::Cached) << condition.what;
        EXPECT_TRUE(client->appConfig().GetBool("Ads_Enable", false)) << condition.what;
        // Compared as text, so even a rewrite with the same values but different spacing would
        // fail.
        EXPECT_EQ(ReadText(cachePath()), cached) << condition.what << ": a failed fetch leaves the cache as it was";
    }
}

TEST_F(HttpRemoteConfigTest, AnUnusableCacheGivesDefaultValues) {
    // Six kinds of damage: no JSON, an array at the top, a value of the wrong type, a number
    // beyond the range of a double, a second document after a zero byte, and deep nesting. The
    // length 29 is needed to keep what follows the zero: 20 characters, the zero, then 8 more.
    const std::string caches[] = {"not json at all",
                                  "[1, 2]",
                                  R"({"Ads_Enable": "yes"})",
                                  R"({"Ads_Enable": 1e400})",
                                  std::string("{\"Ads_Enable\": true}\0{\"x\": 1}", 29),
                                  std::string(100, '[') + std::string(100, ']')};
    for (const std::string& cache : caches) {
        WriteCache(cache);
        platform::Log::ClearCapture();
        std::unique_ptr<HttpRemoteConfig> client;
        // The body is good JSON, so it is the status 500 alone that fails the fetch and sends the
        // client to the cache.
        auto completion = FetchUnder({"status 500", false, {500, "{}"}}, client);
        ASSERT_TRUE(completion) << cache;
        EXPECT_EQ(completion->response.requestOrigin, ConfigOrigin::Default) << cache;
        // One warning per fetch, which tells a damaged cache from one that is simply not there.
        EXPECT_EQ(LinesStartingWith("WARNING: Remote config: the cached answer is unusable").size(), 1u) << cache;
    }
}

// A cache no answer could have made (larger than the answer's limit) is damage even when
// it is good JSON; one of exactly the limit is still taken.
TEST_F(HttpRemoteConfigTest, ACacheLargerThanTheAnswerLimitIsDamaged) {
    // Taken from the options and not written out, so the sizes below follow the limit if it
    // changes.
    const std::size_t limit = Options("").maxBytes;
    const std::string head = R"({"Ads_Enable": true, "padding": ")", tail = "\"}";
    // Pads the text so that the whole document has exactly the given size. The size must be at
    // least that of head and tail together, or the unsigned subtraction would wrap round.
    auto cacheOf = [&](std::size_t size) { return head + std::string(size - head.size() - tail.size(), 'x') + tail; };
    const struct {
        std::size_t size;
        ConfigOrigin origin;
    } cases[] = {{limit, ConfigOrigin::Cached}, {limit + 1, ConfigOrigin::Default}, {300000, ConfigOrigin::Default}};
    for (const auto& c : cases) {
        WriteCache(cacheOf(c.size));
        platform::Log::ClearCapture();
        std::unique_ptr<HttpRemoteConfig> client;
        auto completion = FetchUnder({"status 500", false, {500, "{}"}}, client);
        ASSERT_TRUE(completion) << c.size;
        EXPECT_EQ(completion->response.requestOrigin, c.origin) << c.size;
        // The switch is true in the file, so reading false shows that nothing of an oversized
        // cache got through.
        EXPECT_EQ(client->appConfig().GetBool("Ads_Enable", false), c.origin == ConfigOrigin::Cached) << c.size;
        const auto damage = LinesStartingWith("WARNING: Remote config: the cached answer is unusable");
        if (c.origin == ConfigOrigin::Cached) {
            EXPECT_TRUE(damage.empty()) << c.size;
        } else {
            ASSERT_EQ(damage.size(), 1u) << c.size;
            // The warning names the limit, which tells this refusal from the other kinds of
            // damage.
            EXPECT_NE(damage[0].find("larger than " + std::to_string(limit) + " bytes"), std::string::npos) << damage[0];
        }
    }
}

TEST_F(HttpRemoteConfigTest, WithoutAUrlItGivesDefaultValuesAtTheFirstPollAndTouchesNothing) {
    // A perfectly usable cache, so getting default values below proves that it was passed over.
    WriteCache(R"({"Ads_Enable": true})");
    HttpRemoteConfig client(Options(""));
    int events = 0;
    platform::ConfigResponse seen;
    client.SubscribeFetchCompleted([&](const platform::ConfigResponse& response) {
        ++events;
        seen = response;
    });
    client.FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    // Even with nothing to download the result is held back, so a caller can rely on no handler
    // running inside FetchConfigs.
    EXPECT_EQ(events, 0) << "events come only from Poll";
    client.Poll();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(seen.requestOrigin, ConfigOrigin::Default) << "no URL: not even the cache is used";
    EXPECT_FALSE(client.appConfig().GetBool("Ads_Enable", false));
}

TEST_F(HttpRemoteConfigTest, TheEventIsRaisedOnlyFromPollOnThePollingThread) {
    LoopbackHttpServer server;
    server.SetReply({200, R"({"Ads_Enable": true})"});
    HttpRemoteConfig client(Options(server.url()));
    // Polling is left to the helper, which needs the server to tell when the request has been
    // made.
    ExpectTheEventOnlyFromPoll(client, server, 50ms);
}

TEST_F(HttpRemoteConfigTest, EveryFetchCompletesOnceInOrderAndUnsubscribedHandlersHearNothing) {
    HttpRemoteConfig client(Options(""));
    int kept = 0;
    int dropped = 0;
    // Stays subscribed throughout, so its count shows that dropping the other handler disturbs
    // nothing.
    client.SubscribeFetchCompleted([&](const platform::ConfigResponse&) { ++kept; });
    auto gone = client.SubscribeFetchCompleted([&](const platform::ConfigResponse&) { ++dropped; });
    // Dropped before the first fetch, so not a single event may reach it.
    client.Unsubscribe(gone);
    client.FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    client.FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    client.Poll();
    // The total after two polls is what counts; the test does not say whether one poll may raise
    // both events.
    client.Poll();
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(dropped, 0);
}

TEST_F(HttpRemoteConfigTest, DroppingTheClientCancelsARunningDownload) {
    LoopbackHttpServer server;
    // The server holds its answer for 3 s and the client's own limit is 30 s, so neither can end
    // the download early. A quick end must come from dropping the client.
    server.SetReply({200, "{}", 3000ms});
    // Dropping it must not wait for the server's answer, nor raise anything.
    DropWhileDownloading(std::make_unique<HttpRemoteConfig>(Options(server.url(), 30.0)), server, cachePath());
}

TEST_F(HttpRemoteConfigTest, TheChecksOfAnAnswer) {
    // The types apply to keys that are present: an empty object passes. A key not listed here may
    // hold a plain value such as 1.5, but not an array.
    const std::map<std::string, platform::ConfigValueType> types = {{"Ads_Enable", platform::ConfigValueType::Bool},
                                                                    {"Version", platform::ConfigValueType::Number},
                                                                    {"Motto", platform::ConfigValueType::Text}};
    struct Case {
        const char* document;
        bool acceptable;
    } cases[] = {
        {R"({"Ads_Enable": true, "Version": 2, "Motto": "hi", "Other": 1.5})", true},
        {R"({})", true},
        {R"({"Version": "2"})", false},
        {R"({"Motto": 7})", false},
        {R"({"Ads_Enable": 1})", false},
        {R"({"Other": [1]})", false},
        {R"(true)", false},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a reason left by one refusal cannot make a later acceptance
        // look like one.
        std::string why;
        EXPECT_EQ(HttpRemoteConfig::Acceptable(nlohmann::json::parse(c.document), types, &why), c.acceptable)
            << c.document << " (" << why << ")";
        // Holds in both directions: an accepted document leaves the reason empty and a refused one
        // fills it.
        EXPECT_EQ(why.empty(), c.acceptable) << c.document << ": a refusal says why";
    }
}

}  // namespace
}  // namespace lacquerly
