#pragma once
// Owns the advertising SDK's objects: requests the banner, the interstitial and the
// rewarded video, tells whether one is ready, shows them, and logs every SDK event.
//
// Rules:
// - EnableAds is read once, when the component is created: with it on, a rewarded video,
//   an interstitial and a banner are requested then, and never again by creation.
// - The SDK objects are static and outlive the component; their handlers do nothing once
//   the component that subscribed them is gone.
// - The reward notification "VideoWatches" goes to every component of rewardListener that
//   has a method of that name.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/sdk/Advertising.h"

namespace lacquerly {

class AdmobIntilization : public platform::Component {
public:
    // --- Shared state
    static inline std::shared_ptr<platform::BannerView> bannerView;                // none until requested
    static inline std::shared_ptr<platform::InterstitialAd> interstitial;          // replaced by every request
    static inline std::shared_ptr<platform::RewardBasedVideoAd> rewardBasedVideo;  // taken on the first request
    static inline platform::Ref<AdmobIntilization> _instance;                      // the last one created
    static inline bool EnableAds = false;                                          // set by the remote setting
    static inline platform::Ref<platform::GameObject> rewardListener;              // receives "VideoWatches"

    void RegisterMethods() override;
    void Awake() override;

    // --- Banner
    void RequestBanner();
    void DestoryBanner();
    void HideBanner();
    void ShowBanner();

    // --- Interstitial
    void RequestInterstitial();
    bool CheckAdmob();
    void ShowAbMobAd();
    bool HasAdmobInterstialAvaible();
    void ShowInterstialAd();

    // --- Rewarded video
    void RequestRewardBasedVideo();
    bool HasRewardedAvaiable();
    void ShowRewardedAds();

    // --- Banner events
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

    // --- Interstitial events
    void HandleOnAdLoadedIntersital();
    void HandleOnAdFailedToLoadIntersital(const std::string& message);
    void HandleOnAdOpenedIntersital();
    void HandleOnAdClosedIntersital();
    void HandleOnAdLeavingApplicationIntersital();

    // --- Rewarded video events
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoComplete();
    void HandleRewardBasedVideoRewarded(const platform::Reward& reward);
    void HandleRewardBasedVideoLeftApplication();

private:
    // A handler that calls `method` on this component while it exists.
    template <class... Args>
    auto Bound(void (AdmobIntilization::*method)(Args...));
    void SubscribeBanner(platform::BannerView& banner);
    void SubscribeInterstitial(platform::InterstitialAd& ad);
    void SubscribeRewardedVideo(platform::RewardBasedVideoAd& video);
    void NotifyRewardListener();
};

}  // namespace lacquerly
