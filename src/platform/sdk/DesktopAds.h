#pragma once
// The advertising SDKs of the desktop build, which has no advert network: every load fails
// with kNoAdvertsMessage, nothing is ever loaded or ready, so nothing is ever shown.
#include <memory>
#include <string>

#include "platform/sdk/Advertising.h"

namespace platform {

class DesktopAdvertising : public AdvertisingSdk {
public:
    static constexpr const char* kNoAdvertsMessage = "no advert network in the desktop build";

    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override;

private:
    std::shared_ptr<RewardBasedVideoAd> rewarded_;
};

class DesktopVideoAds : public VideoAdSdk {
public:
    void Initialize(const std::string& gameId) override;
    bool IsReady() const override { return false; }
    void Show() override {}
};

}  // namespace platform
