#pragma once
// Advertising SDKs that a test drives: every call is written to the log as "sdk: ..." (so
// its order against the game's own log lines shows), loads stay pending until the test
// finishes them, and events are raised when the test says so.
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/Advertising.h"

namespace lacquerly::servicestest {

using Calls = std::vector<std::string>;

// The SDK calls written so far, without the "sdk: " prefix.
Calls SdkCalls();

class ScriptedBanner : public platform::BannerView {
public:
    explicit ScriptedBanner(int number) : number(number) {}
    const int number;
    void LoadAd(const platform::AdRequest&) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
};

class ScriptedInterstitial : public platform::InterstitialAd {
public:
    explicit ScriptedInterstitial(int number) : number(number) {}
    const int number;
    bool loaded = false;
    void LoadAd(const platform::AdRequest&) override;
    bool IsLoaded() const override { return loaded; }
    void Show() override;
    // The pending load ends: loaded, or failed with `message`.
    void FinishLoad();
    void FailLoad(const std::string& message);
};

class ScriptedRewardedVideo : public platform::RewardBasedVideoAd {
public:
    bool loaded = false;
    void LoadAd(const platform::AdRequest&, const std::string& unitId) override;
    bool IsLoaded() const override { return loaded; }
    void Show() override;
};

class ScriptedAdvertising : public platform::AdvertisingSdk {
public:
    std::shared_ptr<platform::BannerView> CreateBanner(const std::string& unitId, platform::AdSize size,
                                                       platform::AdPosition position) override;
    std::shared_ptr<platform::InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<platform::RewardBasedVideoAd> RewardBasedVideo() override;

    std::vector<std::shared_ptr<ScriptedBanner>> banners;
    std::vector<std::shared_ptr<ScriptedInterstitial>> interstitials;
    std::shared_ptr<ScriptedRewardedVideo> rewarded = std::make_shared<ScriptedRewardedVideo>();
};

class ScriptedVideoAds : public platform::VideoAdSdk {
public:
    bool ready = false;
    void Initialize(const std::string& gameId) override;
    bool IsReady() const override { return ready; }
    void Show() override;
};

// Installs a scripted advertising SDK and video SDK in the registry.
struct ScriptedAdverts {
    std::shared_ptr<ScriptedAdvertising> ads;
    std::shared_ptr<ScriptedVideoAds> video;
    static ScriptedAdverts Install();
};

}  // namespace lacquerly::servicestest
