#pragma once
// One fetch of the remote configuration as the game makes it, against a loopback server:
// shared by the desktop client's tests and the Android client's bridge tests, which must
// end the same conditions the same way and differ only in the HTTP client underneath.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/sdk/HttpRemoteConfig.h"
#include "services/LoopbackHttpServer.h"
#include "services/RemoteAnswerConditions.h"
#include "support/Eventually.h"

namespace lacquerly::servicestest {

// The options both clients are tested with: an answer limit of 1024 bytes (what
// kNoAnswer's oversized body is measured against), Ads_Enable a bool, the cache at
// `cachePath`. `client` empty: this build's own HTTP client.
inline platform::HttpRemoteConfigOptions TestConfigOptions(const std::string& url, double timeLimitSeconds,
                                                           const std::string& cachePath,
                                                           std::shared_ptr<platform::HttpClient> client = nullptr) {
    platform::HttpRemoteConfigOptions options;
    options.url = url;
    options.timeLimitSeconds = timeLimitSeconds;
    options.maxBytes = 1024;
    options.cachePath = cachePath;
    options.types = {{"Ads_Enable", platform::ConfigValueType::Bool}};
    options.client = std::move(client);
    return options;
}

// A fetch's completion event and the thread it was raised on.
struct Completion {
    platform::ConfigResponse response;
    std::thread::id thread;
};

// Fetches once and polls (as the game does each frame) until the event arrives; bounded.
inline std::optional<Completion> FetchAndPoll(platform::HttpRemoteConfig& client) {
    std::optional<Completion> completion;
    auto subscription = client.SubscribeFetchCompleted([&](const platform::ConfigResponse& response) {
        completion = Completion{response, std::this_thread::get_id()};
    });
    client.FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    ::testsupport::Eventually([&] {
        client.Poll();
        return completion.has_value();
    });
    client.Unsubscribe(subscription);
    return completion;
}

// Runs one fetch under `condition` with a client made from `options` (given the server's
// URL and the condition's time limit); `client` is the one that fetched.
template <typename MakeOptions>
std::optional<Completion> FetchUnder(const Condition& condition, std::unique_ptr<platform::HttpRemoteConfig>& client,
                                     const MakeOptions& options) {
    LoopbackHttpServer server;
    EXPECT_TRUE(server.listening());
    server.SetReply(condition.reply);
    const std::string url = condition.serverDown ? LoopbackHttpServer::UnusedUrl() : server.url();
    client = std::make_unique<platform::HttpRemoteConfig>(options(url, condition.timeLimitSeconds));
    return FetchAndPoll(*client);
}

// Fetches once from `server` and checks that the completion event is raised only from Poll,
// on the polling thread: not while the answer is awaited, nor `settle` after it came.
inline void ExpectTheEventOnlyFromPoll(platform::HttpRemoteConfig& client, const LoopbackHttpServer& server,
                                       std::chrono::milliseconds settle) {
    int events = 0;
    std::thread::id raisedOn;
    auto subscription = client.SubscribeFetchCompleted([&](const platform::ConfigResponse&) {
        ++events;
        raisedOn = std::this_thread::get_id();
    });
    client.FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    // FetchConfigs came back at once: the game's thread never waits for the network.
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(::testsupport::Eventually([&] { return server.requestCount() == 1; })) << "no request arrived";
    std::this_thread::sleep_for(settle);  // the answer is in; only a Poll may deliver it
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(::testsupport::Eventually([&] {
        client.Poll();
        return events == 1;
    })) << "Poll never delivered the answer";
    EXPECT_EQ(raisedOn, std::this_thread::get_id());
    client.Unsubscribe(subscription);
}

// Starts a fetch that `server` answers only later, drops the client while it waits, and checks
// that nothing was raised or kept at `cachePath`; returns how long dropping the client took.
inline std::chrono::steady_clock::duration DropWhileDownloading(std::unique_ptr<platform::HttpRemoteConfig> client,
                                                                const LoopbackHttpServer& server,
                                                                const std::string& cachePath) {
    int events = 0;
    client->SubscribeFetchCompleted([&](const platform::ConfigResponse&) { ++events; });
    client->FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    EXPECT_TRUE(::testsupport::Eventually([&] { return server.requestCount() == 1; })) << "no request arrived";
    const auto before = std::chrono::steady_clock::now();
    client.reset();
    const auto dropping = std::chrono::steady_clock::now() - before;
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(platform::FileSystem::Exists(cachePath));
    return dropping;
}

// A file's text, or "" when it cannot be read.
inline std::string ReadText(const std::string& path) {
    auto bytes = platform::FileSystem::ReadFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace lacquerly::servicestest
