#pragma once
// Where the game finds its platform SDKs. Each one is made on first use from what this
// build ships (the desktop adverts, the desktop analytics, the HTTP remote configuration
// set up from the services' settings with this build's HTTP client, this build's network
// (PlatformServices.h); an Android bridge only where the Android side installs one). Tests install scripted ones and Reset() afterwards.
//
// Rules:
// - Main thread only. Code that runs on another thread (an SDK continuation) keeps its own
//   reference to what it needs instead of asking here.
// - Installing an SDK replaces the previous one; objects made by the previous one stay
//   valid for as long as someone holds them.
#include <memory>

#include "platform/sdk/Advertising.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/AndroidBridge.h"
#include "platform/sdk/Network.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/ServicesConfig.h"

namespace platform {

class Sdk {
public:
    static const ServicesConfig& config();
    static void SetConfig(ServicesConfig config);

    static AdvertisingSdk& advertising();
    static void SetAdvertising(std::shared_ptr<AdvertisingSdk> sdk);

    static VideoAdSdk& videoAds();
    static void SetVideoAds(std::shared_ptr<VideoAdSdk> sdk);

    static std::shared_ptr<AnalyticsSdk> analytics();
    static void SetAnalytics(std::shared_ptr<AnalyticsSdk> sdk);

    static std::shared_ptr<RemoteConfigService> remoteConfig();
    static void SetRemoteConfig(std::shared_ptr<RemoteConfigService> service);

    static NetworkService& network();
    static void SetNetwork(std::shared_ptr<NetworkService> network);

    // Empty except on Android (and in tests that install a recording bridge).
    static std::shared_ptr<AndroidBridge> android();
    static void SetAndroid(std::shared_ptr<AndroidBridge> bridge);

    // Forgets every SDK and the settings: the next use makes the shipped ones again.
    static void Reset();
};

}  // namespace platform
