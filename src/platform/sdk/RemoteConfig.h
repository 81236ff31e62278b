#pragma once
// The remote configuration service as the game sees it: fetch a flat key-value document,
// be told when the fetch has completed and where the values came from, read them by key.
//
// Rules:
// - Every FetchConfigs ends in exactly one fetch-completed event, in every network
//   condition: with remote values for a fresh answer, cached values when the fetch failed
//   and an earlier answer was kept, default values otherwise.
// - Events are raised only from Poll(), which the game calls once per frame on the main
//   thread; handlers therefore run on the main thread.
// - appConfig() changes only inside Poll(), just before the event is raised.
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

enum class ConfigOrigin { Default, Cached, Remote };
enum class ConfigRequestStatus { Success, Failed };

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
    ConfigRequestStatus status = ConfigRequestStatus::Failed;
};

// The values of one configuration: a JSON object of booleans, numbers and texts.
class ConfigValues {
public:
    ConfigValues() = default;
    explicit ConfigValues(nlohmann::json object) : values_(std::move(object)) {}

    // The value of `key` when it is a boolean, else `defaultValue`.
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    bool HasKey(const std::string& key) const;
    const nlohmann::json& json() const { return values_; }

private:
    nlohmann::json values_ = nlohmann::json::object();
};

class RemoteConfigService {
public:
    using FetchCompletedHandler = std::function<void(const ConfigResponse&)>;
    using Subscription = int;  // 0: none

    virtual ~RemoteConfigService() = default;

    // --- The fetch-completed event
    Subscription SubscribeFetchCompleted(FetchCompletedHandler handler);
    void Unsubscribe(Subscription subscription);

    // --- Fetching
    // The attribute records describe the player and the game to the service.
    virtual void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) = 0;
    // Delivers what completed since the last call. Main thread only.
    virtual void Poll() = 0;

    // --- Values
    const ConfigValues& appConfig() const { return appConfig_; }

protected:
    void Complete(ConfigValues values, const ConfigResponse& response);

private:
    ConfigValues appConfig_;
    std::map<Subscription, FetchCompletedHandler> handlers_;
    Subscription nextSubscription_ = 1;
};

}  // namespace platform
