#include "services/FetchRemoteSetting.h"

#include <string>

#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/sdk/Sdk.h"
#include "services/AdmobIntilization.h"

namespace lacquerly {

void FetchRemoteSetting::RegisterMethods() {
    RoutineMethod("FetchRemoteConfiguration", &FetchRemoteSetting::FetchRemoteConfiguration);
}

void FetchRemoteSetting::Start() { StartCoroutine("FetchRemoteConfiguration"); }

void FetchRemoteSetting::Update() {
    if (service_) service_->Poll();
}

void FetchRemoteSetting::OnDestroy() { StopListening(); }

engine::Routine FetchRemoteSetting::FetchRemoteConfiguration() {
    dataFetchDone = false;
    StopListening();
    service_ = engine::Sdk::remoteConfig();
    engine::Ref<FetchRemoteSetting> self(this);
    subscription_ = service_->SubscribeFetchCompleted([self](const engine::ConfigResponse& response) {
        if (FetchRemoteSetting* live = self.get()) live->ApplyRemoteSettings(response);
    });
    service_->FetchConfigs(userAttributes{}, appAttributes{});
    // The service answers in every network condition, within its own time limit.
    co_await engine::WaitUntil([this] { return dataFetchDone; });

    if (activateAfterFetch) activateAfterFetch->SetActive(true);
    std::string error;
    if (!engine::SceneManager::LoadScene("Splash", &error)) engine::Log::Info("Can't load scene: " + error);
}

void FetchRemoteSetting::ApplyRemoteSettings(const engine::ConfigResponse& response) {
    switch (response.requestOrigin) {
        case engine::ConfigOrigin::Default:
        case engine::ConfigOrigin::Cached:
            dataFetchDone = true;
            AdmobIntilization::EnableAds = false;
            break;
        case engine::ConfigOrigin::Remote:
            dataFetchDone = true;
            AdmobIntilization::EnableAds = AppConfig().GetBool("Ads_Enable", false);
            engine::Log::Info(std::string("Ads Status: ") + (AdmobIntilization::EnableAds ? "True" : "False"));
            break;
    }
}

const engine::ConfigValues& FetchRemoteSetting::AppConfig() const {
    return (service_ ? service_ : engine::Sdk::remoteConfig())->appConfig();
}

void FetchRemoteSetting::StopListening() {
    if (service_ && subscription_) service_->Unsubscribe(subscription_);
    subscription_ = 0;
}

}  // namespace lacquerly
