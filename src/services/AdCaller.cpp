/*
 * Tries advert sources in the order the preference sets and stops at the first that has something
 * ready. A miss is not wasted: the queries and requests along the way start loads that a later
 * call can use.
 */
#include "services/AdCaller.h"

#include "platform/Log.h"
#include "platform/sdk/Sdk.h"
#include "services/AdmobIntilization.h"

namespace lacquerly {
namespace {

// The advert component every chain goes through; none (and a warning) when the game has none.
AdmobIntilization* Admob() {
    AdmobIntilization* admob = AdmobIntilization::_instance.get();
    if (!admob) platform::Log::Warning("AdCaller: no AdmobIntilization has been created; no advert from it");
    return admob;
}

}  // namespace

void AdCaller::RegisterMethods() {
    Method("AdmobAd", &AdCaller::AdmobAd);
    Method("VideoNetworkAd", &AdCaller::VideoNetworkAd);
}

void AdCaller::Start() {
    if (!AdmobIntilization::EnableAds) return;
    platform::Log::Info("Ads Active");
    if (preference == Adspref::admob) {
        AdmobAd();
    } else if (preference == Adspref::videoNetwork) {
        VideoNetworkAd();
    }
}

void AdCaller::AdmobAd() {
    AdmobIntilization* admob = Admob();
    if (!admob) return;
    if (admob->CheckAdmob()) {
        admob->ShowAbMobAd();
        return;
    }
    // CheckAdmob has started loading a new interstitial.
    if (admob->HasRewardedAvaiable()) {
        admob->ShowRewardedAds();
        return;
    }
    // Neither advert was ready, so a rewarded video is requested for a later call, while this one
    // falls back to the video SDK or shows nothing.
    admob->RequestRewardBasedVideo();
    platform::VideoAdSdk& video = platform::Sdk::videoAds();
    if (video.IsReady()) video.Show();
}

void AdCaller::VideoNetworkAd() {
    platform::VideoAdSdk& video = platform::Sdk::videoAds();
    if (video.IsReady()) {
        video.Show();
        return;
    }
    AdmobIntilization* admob = Admob();
    // This query requests a new interstitial when none is loaded, so even a false answer prepares
    // the next call.
    if (admob && admob->HasAdmobInterstialAvaible()) admob->ShowInterstialAd();
}

}  // namespace lacquerly
