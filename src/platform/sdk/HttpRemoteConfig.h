#pragma once
// The remote configuration the game ships: a JSON document fetched over HTTP(S) by this
// build's HTTP client (libcurl on the desktop, HttpURLConnection on Android), checked, and
// kept in a cache file as the last good answer. The rules are the same on every platform.
//
// Rules:
// - No URL (the default): the fetch completes with default values at the next Poll, and
//   neither the network nor the cache is touched.
// - The download runs on a worker thread and gives up after the time limit. The answer
//   counts only when it is a complete HTTP 200 answer no larger than maxBytes whose body is
//   a JSON object of booleans, numbers and texts, each key listed in `types` having that
//   type. Anything else counts as no answer.
// - A good answer replaces the cache file atomically and completes with remote values.
// - No answer: cached values if the cache file holds a document that passes the same
//   checks, else default values (an empty configuration).
// - The worker never raises the event: Poll() does, on the main thread. The worker touches
//   only the network, the cache file's replacement and the log; the cache is read and the
//   client prepared on the main thread before it starts (SDL keeps per-thread state for its errors).
// - Destroying the client cancels running downloads and waits for their threads.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/HttpClient.h"
#include "platform/sdk/RemoteConfig.h"

namespace platform {

enum class ConfigValueType { Bool, Number, Text };

struct HttpRemoteConfigOptions {
    std::string url;
    double timeLimitSeconds = 5.0;
    std::size_t maxBytes = 64 * 1024;
    std::string cachePath;  // empty: no cache
    std::map<std::string, ConfigValueType> types;
    std::shared_ptr<HttpClient> client;  // empty: this build's (ShippedHttpClient)
};

class HttpRemoteConfig : public RemoteConfigService {
public:
    explicit HttpRemoteConfig(HttpRemoteConfigOptions options);
    ~HttpRemoteConfig() override;

    void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) override;
    void Poll() override;

    const HttpRemoteConfigOptions& options() const { return options_; }
    // Whether `document` would be taken as an answer; `why` says what is wrong with it.
    static bool Acceptable(const nlohmann::json& document, const std::map<std::string, ConfigValueType>& types,
                           std::string* why = nullptr);

private:
    struct Outcome {
        ConfigValues values;
        ConfigResponse response;
    };

    Outcome Fetch(const std::optional<std::string>& cached) const;
    Outcome FromCacheOrDefault(const std::string& reason, const std::optional<std::string>& cached) const;
    // At most the answer's limit and one byte more.
    std::optional<std::string> ReadCache() const;
    // The largest answer (and cache) taken, 0 for no limit.
    std::size_t AnswerLimit() const { return options_.maxBytes < SIZE_MAX ? options_.maxBytes : 0; }
    std::optional<nlohmann::json> ParseAnswer(const std::string& body, std::string* why) const;

    HttpRemoteConfigOptions options_;
    std::atomic<bool> cancel_{false};
    std::vector<std::future<Outcome>> running_;
};

}  // namespace platform
