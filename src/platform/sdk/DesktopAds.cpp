/*
 * Stands in for the advert networks with objects that never hold an advert. Each LoadAd raises
 * OnAdFailedToLoad from within the call, so a handler must be attached before loading; IsLoaded
 * stays false, and the show and hide calls do nothing. Unit ids, sizes and positions are ignored.
 */
#include "platform/sdk/DesktopAds.h"

#include "platform/Log.h"

namespace platform {
namespace {

class DesktopBanner : public BannerView {
public:
    void LoadAd(const AdRequest&) override { OnAdFailedToLoad.Raise(DesktopAdvertising::kNoAdvertsMessage); }
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}
};

class DesktopInterstitial : public InterstitialAd {
public:
    void LoadAd(const AdRequest&) override { OnAdFailedToLoad.Raise(DesktopAdvertising::kNoAdvertsMessage); }
    bool IsLoaded() const override { return false; }
    void Show() override {}
};

class DesktopRewardedVideo : public RewardBasedVideoAd {
public:
    void LoadAd(const AdRequest&, const std::string&) override {
        OnAdFailedToLoad.Raise(DesktopAdvertising::kNoAdvertsMessage);
    }
    bool IsLoaded() const override { return false; }
    void Show() override {}
};

}  // namespace

std::shared_ptr<BannerView> DesktopAdvertising::CreateBanner(const std::string&, AdSize, AdPosition) {
    return std::make_shared<DesktopBanner>();
}

std::shared_ptr<InterstitialAd> DesktopAdvertising::CreateInterstitial(const std::string&) {
    return std::make_shared<DesktopInterstitial>();
}

std::shared_ptr<RewardBasedVideoAd> DesktopAdvertising::RewardBasedVideo() {
    // Made on first use and kept, so each caller gets the same object and shares its event
    // handlers, whereas banners and interstitials are new on every call.
    if (!rewarded_) rewarded_ = std::make_shared<DesktopRewardedVideo>();
    return rewarded_;
}

void DesktopVideoAds::Initialize(const std::string&) {
    Log::Info("Video adverts: no video advert network in the desktop build");
}

}  // namespace platform
