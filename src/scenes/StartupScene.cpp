#include "scenes/StartupScene.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/sdk/Sdk.h"
#include "services/AdmobIntilization.h"
#include "services/AdsIds.h"
#include "services/AnalyticsBootstrap.h"
#include "services/CheckInternetConnectivity_CB.h"
#include "services/FetchRemoteSetting.h"

namespace scenes {
namespace {

using platform::GameObject;

// The advert settings come from the services' settings file; their object survives every
// scene load. The advert component waits below it, switched off, until the remote switch
// is set: it is then created once for the whole run.
GameObject* BuildAdverts() {
    const platform::ServicesConfig& config = platform::Sdk::config();
    GameObject* adverts = GameObject::Create("AdsManager");
    auto* ids = adverts->AddComponent<lacquerly::AdsIds>();
    ids->admobBanner = config.admobBanner;
    ids->admobInterstial = config.admobInterstitial;
    ids->admobRewarded = config.admobRewarded;
    ids->adsPosition = config.bannerPosition;
    ids->videoGameId = config.videoGameId;
    ids->moreGames = config.moreGames;
    ids->ratesusAndroid = config.rateUsAndroid;
    ids->privacypolicy = config.privacyPolicy;

    GameObject* admob = GameObject::Create("AdmobManager", adverts);
    admob->AddComponent<lacquerly::AdmobIntilization>();
    admob->SetActive(false);
    return admob;
}

}  // namespace

void BuildStartupScene(platform::Scene&) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<platform::Camera>();
    camera->transform().localPosition = {0.0f, 0.0f, -10.0f};

    GameObject* admob = BuildAdverts();

    GameObject* services = GameObject::Create("StartupServices");
    services->AddComponent<lacquerly::AnalyticsBootstrap>();
    services->AddComponent<lacquerly::FetchRemoteSetting>()->activateAfterFetch = admob;
    // The probe serves the connectivity-gated start of analytics beside it; its address
    // and time allowed are the services' settings.
    const platform::ServicesConfig& config = platform::Sdk::config();
    auto* probe = services->AddComponent<lacquerly::CheckInternetConnectivity_CB>();
    probe->probeAddress = config.probeAddress;
    probe->timeOut = config.probeTimeOutSeconds;
}

}  // namespace scenes
