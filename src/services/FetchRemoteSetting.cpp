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

platform::Routine FetchRemoteSetting::FetchRemoteConfiguration() {
    dataFetchDone = false;
    StopListening();
    service_ = platform::Sdk::remoteConfig();
    platform::Ref<FetchRemoteSetting> self(this);
    subscription_ = service_->SubscribeFetchCompleted([self](const platform::ConfigResponse& response) {
        if (FetchRemoteSetting* live = self.get()) live->ApplyRemoteSettings(response);
    });
    service_->FetchConfigs(userAttributes{}, appAttributes{});
    // The service answers in every network condition, within its own time limit; the player
    // waits no longer than the bounded wait, however long that limit is.
    const double wait = StartupWait(platform::Sdk::config().remoteConfigTimeLimitSeconds);
    const double start = Now();
    co_await platform::WaitUntil([this, start, wait] { return dataFetchDone || Now() - start >= wait; });
    if (!dataFetchDone) {
        // Too late for this launch: a later answer must not switch adverts on behind the
        // advert component's back. The service keeps it for the next launch.
        StopListening();
        dataFetchDone = true;
        AdmobIntilization::EnableAds = false;
        platform::Log::Info("Remote config: no answer within " + platform::JsonData::Format(wait) +
                            " s; going on with adverts off (a later answer is kept for the next launch)");
    }

    if (activateAfterFetch) activateAfterFetch->SetActive(true);
    std::string error;
    if (!platform::SceneManager::LoadScene("Splash", &error)) platform::Log::Info("Can't load scene: " + error);
}

void FetchRemoteSetting::ApplyRemoteSettings(const platform::ConfigResponse& response) {
    switch (response.requestOrigin) {
        case platform::ConfigOrigin::Default:
        case platform::ConfigOrigin::Cached:
            dataFetchDone = true;
            AdmobIntilization::EnableAds = false;
            break;
        case platform::ConfigOrigin::Remote:
            dataFetchDone = true;
            AdmobIntilization::EnableAds = AppConfig().GetBool("Ads_Enable", false);
            platform::Log::Info(std::string("Ads Status: ") + (AdmobIntilization::EnableAds ? "True" : "False"));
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

const platform::ConfigValues& FetchRemoteSetting::AppConfig() const {
    return (service_ ? service_ : platform::Sdk::remoteConfig())->appConfig();
}

void FetchRemoteSetting::StopListening() {
    if (service_ && subscription_) service_->Unsubscribe(subscription_);
    subscription_ = 0;
}

}  // namespace lacquerly
