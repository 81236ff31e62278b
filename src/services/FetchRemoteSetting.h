#pragma once
// Fetches the remote configuration, sets the advert switch from "Ads_Enable", then loads
// "Splash". Sits in the start-up scene.
//
// Rules:
// - The start-up waits for the answer at most the remote configuration's time limit brought
//   into kShortestWait..kLongestWait seconds of real time, whatever the settings say; then it
//   goes on with adverts off. The download goes on behind, and an answer that arrives later
//   is kept in the cache for the next launch.
// - Only a fresh remote answer can switch adverts on; default or cached values switch them off.
// - The service's event arrives on the main thread, from Poll(), which Update calls each frame.
// - `activateAfterFetch` (optional) is switched on once the advert switch is set and before
//   "Splash" is asked for: the start-up scene keeps the advert component there, so that it
//   is created after the switch, once per run.
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/sdk/RemoteConfig.h"

namespace lacquerly {

class FetchRemoteSetting : public platform::Component {
public:
    // Sent with the fetch; the game has nothing to tell the service.
    struct userAttributes {
        friend void to_json(nlohmann::json& j, const userAttributes&) { j = nlohmann::json::object(); }
    };
    struct appAttributes {
        friend void to_json(nlohmann::json& j, const appAttributes&) { j = nlohmann::json::object(); }
    };

    static constexpr double kShortestWait = 0.5;
    static constexpr double kLongestWait = 3.0;

    bool dataFetchDone = false;
    platform::Ref<platform::GameObject> activateAfterFetch;
    // Seconds of real time; a steady clock when none is given (tests give their own).
    std::function<double()> clock;

    // How long the start-up waits for a time limit of `timeLimitSeconds`.
    static double StartupWait(double timeLimitSeconds);

    void RegisterMethods() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    platform::Routine FetchRemoteConfiguration();
    void ApplyRemoteSettings(const platform::ConfigResponse& response);

private:
    void StopListening();
    double Now() const;
    const platform::ConfigValues& AppConfig() const;

    std::shared_ptr<platform::RemoteConfigService> service_;
    platform::RemoteConfigService::Subscription subscription_ = 0;
};

}  // namespace lacquerly
