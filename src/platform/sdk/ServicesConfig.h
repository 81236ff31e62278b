#pragma once
// The services' settings: advert unit ids, links, the remote configuration and the
// connectivity probe. They ship in the asset file "config/services.json"; every value has
// a harmless default (empty ids, links and addresses: no adverts, no fetch, no ping).
//
// Rules:
// - A missing or unreadable file gives the defaults and a log line; a value of the wrong
//   type (or an unknown banner position) keeps its default and gives a warning.
// - Keys the game does not know are ignored.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "platform/sdk/Advertising.h"
#include "platform/sdk/HttpRemoteConfig.h"

namespace platform {

struct ServicesConfig {
    static constexpr const char* kAssetPath = "config/services.json";
    // The ranges numbers of the file are brought into: time limits (the remote document's
    // download, the connectivity probe) and the largest remote answer.
    static constexpr double kFewestSeconds = 0.05;
    static constexpr double kMostSeconds = 60.0;
    static constexpr std::size_t kFewestAnswerBytes = 16;
    static constexpr std::size_t kMostAnswerBytes = 16 * 1024 * 1024;

    // "adverts"
    std::string admobBanner;
    std::string admobInterstitial;
    std::string admobRewarded;
    AdPosition bannerPosition = AdPosition::Bottom;
    std::string videoGameId;
    // "links"
    std::string moreGames;
    std::string rateUsAndroid;
    std::string privacyPolicy;
    // "remoteConfig"
    std::string remoteConfigUrl;
    double remoteConfigTimeLimitSeconds = 5.0;
    std::size_t remoteConfigMaxBytes = 64 * 1024;
    std::map<std::string, ConfigValueType> remoteConfigTypes;
    // "connectivity"
    std::string probeAddress;
    float probeTimeOutSeconds = 1.0f;

    static ServicesConfig Load();                        // from the asset file
    static ServicesConfig Parse(std::string_view text);  // the file's text
};

}  // namespace platform
