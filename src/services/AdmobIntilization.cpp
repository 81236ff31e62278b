/*
 * Requests, shows and reloads three kinds of advert and logs their events. The SDK objects are
 * static, so a component created later works on what an earlier one requested. Unit ids and the
 * banner position come from the static fields of AdsIds, which must be filled before the first
 * request. Banners and interstitials get a new object, new handlers and then a load on each
 * request; the rewarded video is one object, subscribed once and then only loaded again.
 */
#include "services/AdmobIntilization.h"

#include <charconv>
#include <vector>

#include "platform/Log.h"
#include "platform/sdk/Sdk.h"
#include "services/AdsIds.h"

namespace lacquerly {
namespace {

using platform::Log;

// The shortest text that reads back as the same number: 10 → "10", 2.5 → "2.5".
std::string GeneralNumber(double value) {
    // The shortest form of a double takes at most 24 characters, so 32 are enough.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

}  // namespace

// Turns a method into an SDK callback that holds a Ref instead of a plain this, because the static
// SDK objects can raise events after the component is destroyed. The return type is deduced, so
// this definition must stay above the Subscribe methods that use it.
template <class... Args>
auto AdmobIntilization::Bound(void (AdmobIntilization::*method)(Args...)) {
    platform::Ref<AdmobIntilization> self(this);
    return [self, method](Args... args) {
        if (AdmobIntilization* live = self.get()) (live->*method)(args...);
    };
}

void AdmobIntilization::RegisterMethods() {
    Method("RequestBanner", &AdmobIntilization::RequestBanner);
    Method("DestoryBanner", &AdmobIntilization::DestoryBanner);
    Method("HideBanner", &AdmobIntilization::HideBanner);
    Method("ShowBanner", &AdmobIntilization::ShowBanner);
    Method("RequestInterstitial", &AdmobIntilization::RequestInterstitial);
    Method("ShowAbMobAd", &AdmobIntilization::ShowAbMobAd);
    Method("ShowInterstialAd", &AdmobIntilization::ShowInterstialAd);
    Method("RequestRewardBasedVideo", &AdmobIntilization::RequestRewardBasedVideo);
    Method("ShowRewardedAds", &AdmobIntilization::ShowRewardedAds);
}

void AdmobIntilization::Awake() {
    if (EnableAds) {
        RequestRewardBasedVideo();
        RequestInterstitial();
        RequestBanner();
    } else {
        Log::Info("Ads Not Active");
    }
    // Set in both branches, so AdCaller's look-up finds the component even when nothing was
    // requested.
    _instance = this;
}

// --- Banner

void AdmobIntilization::RequestBanner() {
    // A new banner each time; the previous one is left as it is.
    bannerView =
        platform::Sdk::advertising().CreateBanner(AdsIds::admobBan, platform::AdSize::Banner(), AdsIds::_adsposition);
    // Handlers are attached before LoadAd so that an event raised during the load is not missed.
    // Each banner is a new object and needs its own subscriptions.
    SubscribeBanner(*bannerView);
    bannerView->LoadAd(platform::AdRequest{});
    bannerView->Show();
}

void AdmobIntilization::DestoryBanner() {
    if (bannerView) bannerView->Destroy();
}

void AdmobIntilization::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdmobIntilization::ShowBanner() {
    if (bannerView) bannerView->Show();
}

// --- Interstitial

void AdmobIntilization::RequestInterstitial() {
    // This gives up the class's hold on the previous interstitial, loaded or not, which is why
    // CheckAdmob tests IsLoaded before it requests.
    interstitial = platform::Sdk::advertising().CreateInterstitial(AdsIds::admobInter);
    SubscribeInterstitial(*interstitial);
    interstitial->LoadAd(platform::AdRequest{});
}

// A query with a side effect: false means a new request has just begun. A caller that then called
// RequestInterstitial itself would replace that request with another.
bool AdmobIntilization::CheckAdmob() {
    if (interstitial && interstitial->IsLoaded()) return true;
    RequestInterstitial();
    return false;
}

// Shows first and requests second, because the request replaces the object: the other way round,
// Show would go to the advert that has only just begun to load.
void AdmobIntilization::ShowAbMobAd() {
    if (interstitial) interstitial->Show();
    RequestInterstitial();
}

bool AdmobIntilization::HasAdmobInterstialAvaible() {
    if (!interstitial || !interstitial->IsLoaded()) RequestInterstitial();
    // The request above leaves the pointer set, so no null test is needed. After a request this
    // reads the new object, and is true only if its load has already finished.
    return interstitial->IsLoaded();
}

// Requests no successor, unlike ShowAbMobAd; that is left to the next availability query.
void AdmobIntilization::ShowInterstialAd() {
    if (interstitial) interstitial->Show();
}

// --- Rewarded video

void AdmobIntilization::RequestRewardBasedVideo() {
    // Later requests skip this block, since subscribing again to the same object would run every
    // handler twice for one event.
    if (!rewardBasedVideo) {
        rewardBasedVideo = platform::Sdk::advertising().RewardBasedVideo();
        SubscribeRewardedVideo(*rewardBasedVideo);
    }
    rewardBasedVideo->LoadAd(platform::AdRequest{}, AdsIds::admobReward);
}

// Starts no load when the answer is false, unlike the interstitial queries; AdCaller requests the
// video itself.
bool AdmobIntilization::HasRewardedAvaiable() { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void AdmobIntilization::ShowRewardedAds() {
    if (rewardBasedVideo) rewardBasedVideo->Show();
}

// --- Subscriptions

void AdmobIntilization::SubscribeBanner(platform::BannerView& banner) {
    banner.OnAdLoaded.Subscribe(Bound(&AdmobIntilization::HandleOnAdLoaded));
    banner.OnAdFailedToLoad.Subscribe(Bound(&AdmobIntilization::HandleOnAdFailedToLoad));
    banner.OnAdOpening.Subscribe(Bound(&AdmobIntilization::HandleOnAdOpened));
    banner.OnAdClosed.Subscribe(Bound(&AdmobIntilization::HandleOnAdClosed));
    banner.OnAdLeavingApplication.Subscribe(Bound(&AdmobIntilization::HandleOnAdLeavingApplication));
}

// Interstitials have handlers of their own, though these log the same texts as the banner's.
void AdmobIntilization::SubscribeInterstitial(platform::InterstitialAd& ad) {
    ad.OnAdLoaded.Subscribe(Bound(&AdmobIntilization::HandleOnAdLoadedIntersital));
    ad.OnAdFailedToLoad.Subscribe(Bound(&AdmobIntilization::HandleOnAdFailedToLoadIntersital));
    ad.OnAdOpening.Subscribe(Bound(&AdmobIntilization::HandleOnAdOpenedIntersital));
    ad.OnAdClosed.Subscribe(Bound(&AdmobIntilization::HandleOnAdClosedIntersital));
    ad.OnAdLeavingApplication.Subscribe(Bound(&AdmobIntilization::HandleOnAdLeavingApplicationIntersital));
}

void AdmobIntilization::SubscribeRewardedVideo(platform::RewardBasedVideoAd& video) {
    video.OnAdLoaded.Subscribe(Bound(&AdmobIntilization::HandleRewardBasedVideoLoaded));
    video.OnAdFailedToLoad.Subscribe(Bound(&AdmobIntilization::HandleRewardBasedVideoFailedToLoad));
    video.OnAdOpening.Subscribe(Bound(&AdmobIntilization::HandleRewardBasedVideoOpened));
    video.OnAdStarted.Subscribe(Bound(&AdmobIntilization::HandleRewardBasedVideoStarted));
    video.OnAdRewarded.Subscribe(Bound(&AdmobIntilization::HandleRewardBasedVideoRewarded));
    video.OnAdCompleted.Subscribe(Bound(&AdmobIntilization::HandleRewardBasedVideoComplete));
    video.OnAdClosed.Subscribe(Bound(&AdmobIntilization::HandleRewardBasedVideoClosed));
    video.OnAdLeavingApplication.Subscribe(Bound(&AdmobIntilization::HandleRewardBasedVideoLeftApplication));
}

// --- Banner events

void AdmobIntilization::HandleOnAdLoaded() { Log::Info("HandleAdLoaded event received"); }

void AdmobIntilization::HandleOnAdFailedToLoad(const std::string& message) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdmobIntilization::HandleOnAdOpened() { Log::Info("HandleAdOpened event received"); }

void AdmobIntilization::HandleOnAdClosed() { Log::Info("HandleAdClosed event received"); }

void AdmobIntilization::HandleOnAdLeavingApplication() { Log::Info("HandleAdLeavingApplication event received"); }

// --- Interstitial events

void AdmobIntilization::HandleOnAdLoadedIntersital() { Log::Info("HandleAdLoaded event received"); }

void AdmobIntilization::HandleOnAdFailedToLoadIntersital(const std::string& message) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdmobIntilization::HandleOnAdOpenedIntersital() { Log::Info("HandleAdOpened event received"); }

void AdmobIntilization::HandleOnAdClosedIntersital() { Log::Info("HandleAdClosed event received"); }

void AdmobIntilization::HandleOnAdLeavingApplicationIntersital() {
    Log::Info("HandleAdLeavingApplication event received");
}

// --- Rewarded video events

void AdmobIntilization::HandleRewardBasedVideoLoaded() { Log::Info("HandleRewardBasedVideoLoaded event received"); }

void AdmobIntilization::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdmobIntilization::HandleRewardBasedVideoOpened() { Log::Info("HandleRewardBasedVideoOpened event received"); }

void AdmobIntilization::HandleRewardBasedVideoStarted() { Log::Info("HandleRewardBasedVideoStarted event received"); }

// Requests the next video even if this one was closed early, so that HasRewardedAvaiable can
// become true again.
void AdmobIntilization::HandleRewardBasedVideoClosed() {
    RequestRewardBasedVideo();
    Log::Info("HandleRewardBasedVideoClosed event received");
}

void AdmobIntilization::HandleRewardBasedVideoComplete() {
    RequestRewardBasedVideo();
    Log::Info("HandleRewardBasedVideoComplete event received");
}

void AdmobIntilization::HandleRewardBasedVideoRewarded(const platform::Reward& reward) {
    RequestRewardBasedVideo();
    // Type and amount are copied before the listener's code runs, so the log line below does not
    // depend on what that code does to the SDK's reward.
    const std::string type = reward.type;
    const double amount = reward.amount;
    // The listener learns only that a reward came: neither type nor amount is passed on.
    if (rewardListener) NotifyRewardListener();
    Log::Info("HandleRewardBasedVideoRewarded event received for " + GeneralNumber(amount) + " " + type);
}

void AdmobIntilization::HandleRewardBasedVideoLeftApplication() {
    Log::Info("HandleRewardBasedVideoLeftApplication event received");
}

// The caller must have checked that rewardListener is set, because it is used here without a test.
void AdmobIntilization::NotifyRewardListener() {
    platform::GameObject* listener = rewardListener.get();
    // A receiver may add or remove components: call those there when the message was sent.
    std::vector<platform::Ref<platform::Component>> receivers;
    for (const auto& component : listener->components()) receivers.emplace_back(component.get());
    bool received = false;
    // One receiver may destroy another, so each is tested just before its call. CallMethod stands
    // left of the || on purpose: with the operands swapped, the first success would keep the
    // remaining components from being called.
    for (const auto& receiver : receivers)
        if (receiver && !receiver->destroyRequested()) received = receiver->CallMethod("VideoWatches") || received;
    if (!received) Log::Warning("VideoWatches has no receiver on \"" + listener->name + "\"");
}

}  // namespace lacquerly
