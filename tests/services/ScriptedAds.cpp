/*
 * Stands in for the advertising SDKs and records how they are used. Every call goes through Call
 * into the platform log, and SdkCalls reads those lines back in order. Install registers the
 * scripted SDKs and returns the same shared objects, so the test holds what the registry was
 * given. Created banners and interstitials are also kept in lists, through which a test reaches
 * one to end its load.
 */
#include "services/ScriptedAds.h"

#include "platform/Log.h"
#include "platform/sdk/Sdk.h"

namespace lacquerly::servicestest {
namespace {

// Call writes this prefix and SdkCalls filters by it, so both must go on using the same constant.
constexpr const char* kPrefix = "sdk: ";

void Call(const std::string& what) { platform::Log::Info(kPrefix + what); }

const char* PositionName(platform::AdPosition position) {
    switch (position) {
        case platform::AdPosition::Top: return "Top";
        case platform::AdPosition::Bottom: return "Bottom";
        case platform::AdPosition::TopLeft: return "TopLeft";
        case platform::AdPosition::TopRight: return "TopRight";
        case platform::AdPosition::BottomLeft: return "BottomLeft";
        case platform::AdPosition::BottomRight: return "BottomRight";
        case platform::AdPosition::Center: return "Center";
    }
    return "?";
}

}  // namespace

std::vector<std::string> SdkCalls() {
    std::vector<std::string> calls;
    const std::string prefix = kPrefix;
    // rfind with position 0 matches only at the start of the line: "sdk: rewarded show" yields
    // "rewarded show", while a line with the prefix further in is skipped.
    for (const std::string& line : platform::Log::Lines())
        if (line.rfind(prefix, 0) == 0) calls.push_back(line.substr(prefix.size()));
    return calls;
}

void ScriptedBanner::LoadAd(const platform::AdRequest&) { Call("banner#" + std::to_string(number) + " load"); }
void ScriptedBanner::Show() { Call("banner#" + std::to_string(number) + " show"); }
void ScriptedBanner::Hide() { Call("banner#" + std::to_string(number) + " hide"); }
void ScriptedBanner::Destroy() { Call("banner#" + std::to_string(number) + " destroy"); }

void ScriptedInterstitial::LoadAd(const platform::AdRequest&) {
    Call("interstitial#" + std::to_string(number) + " load");
}
void ScriptedInterstitial::Show() { Call("interstitial#" + std::to_string(number) + " show"); }

void ScriptedInterstitial::FinishLoad() {
    // Set before the event is raised, so a handler that asks IsLoaded() already gets true.
    loaded = true;
    OnAdLoaded.Raise();
}

// Leaves loaded as it was; only the event tells of the failure.
void ScriptedInterstitial::FailLoad(const std::string& message) { OnAdFailedToLoad.Raise(message); }

void ScriptedRewardedVideo::LoadAd(const platform::AdRequest&, const std::string& unitId) {
    Call("rewarded load " + unitId);
}

void ScriptedRewardedVideo::Show() { Call("rewarded show"); }

std::shared_ptr<platform::BannerView> ScriptedAdvertising::CreateBanner(const std::string& unitId, platform::AdSize size,
                                                                        platform::AdPosition position) {
    // The number is taken before the push and equals the list's size after it: the first banner is
    // banner#1, found at banners[0], and the log line below names the same number.
    banners.push_back(std::make_shared<ScriptedBanner>(static_cast<int>(banners.size()) + 1));
    Call("create banner#" + std::to_string(banners.size()) + " " + unitId + " " + std::to_string(size.width) + "x" +
         std::to_string(size.height) + " " + PositionName(position));
    return banners.back();
}

std::shared_ptr<platform::InterstitialAd> ScriptedAdvertising::CreateInterstitial(const std::string& unitId) {
    interstitials.push_back(std::make_shared<ScriptedInterstitial>(static_cast<int>(interstitials.size()) + 1));
    Call("create interstitial#" + std::to_string(interstitials.size()) + " " + unitId);
    return interstitials.back();
}

std::shared_ptr<platform::RewardBasedVideoAd> ScriptedAdvertising::RewardBasedVideo() {
    Call("take rewarded");
    // The same object every time, so handlers and the loaded flag carry over between calls.
    return rewarded;
}

// Only logs; ready stays false until the test sets it.
void ScriptedVideoAds::Initialize(const std::string& gameId) { Call("video init " + gameId); }
void ScriptedVideoAds::Show() { Call("video show"); }

ScriptedAdverts ScriptedAdverts::Install() {
    // Fresh objects with empty lists, so numbering starts again at 1 with each Install.
    ScriptedAdverts adverts{std::make_shared<ScriptedAdvertising>(), std::make_shared<ScriptedVideoAds>()};
    platform::Sdk::SetAdvertising(adverts.ads);
    platform::Sdk::SetVideoAds(adverts.video);
    return adverts;
}

}  // namespace lacquerly::servicestest
