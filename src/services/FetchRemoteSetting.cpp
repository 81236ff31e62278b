#include "services/FetchRemoteSetting.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/JsonData.h"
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
    // The service answers in every network condition, within its own time limit; the player
    // waits no longer than the bounded wait, however long that limit is.
    const double wait = StartupWait(engine::Sdk::config().remoteConfigTimeLimitSeconds);
    const double start = Now();
    co_await engine::WaitUntil([this, start, wait] { return dataFetchDone || Now() - start >= wait; });
    if (!dataFetchDone) {
        // Too late for this launch: a later answer must not switch adverts on behind the
        // advert component's back. The service keeps it for the next launch.
        StopListening();
        dataFetchDone = true;
        AdmobIntilization::EnableAds = false;
        engine::Log::Info("Remote config: no answer within " + engine::JsonData::Format(wait) +
                          " s; going on with adverts off (a later answer is kept for the next launch)");
    }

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

double FetchRemoteSetting::StartupWait(double timeLimitSeconds) {
    // Not a number waits the shortest time; the comparisons below let it through otherwise.
    if (!(timeLimitSeconds >= kShortestWait)) return kShortestWait;
    return std::min(timeLimitSeconds, kLongestWait);
}

double FetchRemoteSetting::Now() const {
    if (clock) return clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const engine::ConfigValues& FetchRemoteSetting::AppConfig() const {
    return (service_ ? service_ : engine::Sdk::remoteConfig())->appConfig();
}

void FetchRemoteSetting::StopListening() {
    if (service_ && subscription_) service_->Unsubscribe(subscription_);
    subscription_ = 0;
}

}  // namespace lacquerly
