#pragma once
// The advert settings and the store and policy links, filled in by the scene, copied into
// static fields that the rest of the game reads. Its object survives every scene load.
#include <string>

#include "platform/Component.h"
#include "platform/sdk/Advertising.h"

namespace lacquerly {

class AdsIds : public platform::Component {
public:
    // --- Scene values
    std::string admobBanner;      // banner unit id
    std::string admobInterstial;  // interstitial unit id
    std::string admobRewarded;    // rewarded-video unit id
    platform::AdPosition adsPosition = platform::AdPosition::Bottom;
    std::string videoGameId;     // only initialises the video-advert SDK
    std::string moreGames;       // link of the more-games button
    std::string ratesusAndroid;  // store link of the rate button
    std::string privacypolicy;   // link of the privacy-policy button

    // --- Static copies, read by the rest of the game
    static inline std::string admobBan;
    static inline std::string admobInter;
    static inline std::string admobReward;
    static inline platform::AdPosition _adsposition = platform::AdPosition::Bottom;
    static inline std::string more_games;
    static inline std::string rates_us;
    static inline std::string privacy_policy;

    // Keeps its object across scene loads, publishes the values, initialises the video SDK.
    void Awake() override;
};

}  // namespace lacquerly
