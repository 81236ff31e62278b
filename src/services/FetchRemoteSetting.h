#pragma once
// Fetches the remote configuration, sets the advert switch from "Ads_Enable", then loads
// "Splash". Sits in the start-up scene.
//
// Rules:
// - Only a fresh remote answer can switch adverts on; default or cached values switch them off.
// - The service's event arrives on the main thread, from Poll(), which Update calls each frame.
// - `activateAfterFetch` (optional) is switched on once the advert switch is set and before
//   "Splash" is asked for: the start-up scene keeps the advert component there, so that it
//   is created after the switch, once per run.
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/sdk/RemoteConfig.h"

namespace lacquerly {

class FetchRemoteSetting : public engine::Component {
public:
    // Sent with the fetch; the game has nothing to tell the service.
    struct userAttributes {
        friend void to_json(nlohmann::json& j, const userAttributes&) { j = nlohmann::json::object(); }
    };
    struct appAttributes {
        friend void to_json(nlohmann::json& j, const appAttributes&) { j = nlohmann::json::object(); }
    };

    bool dataFetchDone = false;
    engine::Ref<engine::GameObject> activateAfterFetch;

    void RegisterMethods() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Routine FetchRemoteConfiguration();
    void ApplyRemoteSettings(const engine::ConfigResponse& response);

private:
    void StopListening();
    const engine::ConfigValues& AppConfig() const;

    std::shared_ptr<engine::RemoteConfigService> service_;
    engine::RemoteConfigService::Subscription subscription_ = 0;
};

}  // namespace lacquerly
