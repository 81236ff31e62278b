/*
 * Keeps the settings and the services in one static Installed, a slot for each. Most accessors
 * fill their slot on first use and hand out what it holds; a Set function overwrites the slot, so
 * calling it first keeps the shipped object from being made. Making the remote configuration reads
 * the settings slot, so settings meant for it have to be installed earlier. The Android bridge has
 * no shipped object and its slot stays empty until set.
 */
#include "platform/sdk/Sdk.h"

#include <optional>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/sdk/DesktopAds.h"
#include "platform/sdk/DesktopAnalytics.h"
#include "platform/sdk/HttpRemoteConfig.h"
#include "platform/sdk/PlatformServices.h"

namespace platform {
namespace {

// The last good remote answer, in the persistent data folder.
constexpr const char* kRemoteConfigCache = "/remote_config_cache.json";

struct Installed {
    std::optional<ServicesConfig> config;
    std::shared_ptr<AdvertisingSdk> advertising;
    std::shared_ptr<VideoAdSdk> videoAds;
    std::shared_ptr<AnalyticsSdk> analytics;
    std::shared_ptr<RemoteConfigService> remoteConfig;
    std::shared_ptr<NetworkService> network;
    std::shared_ptr<AndroidBridge> android;
};

Installed& InstalledSdks() {
    // The log is made first so that it is torn down last: SDK threads may still write to it
    // while the SDKs end at exit.
    [[maybe_unused]] static const std::size_t logFirst = Log::LineCount();
    static Installed installed;
    return installed;
}

// The settings are copied into the options, so a later SetConfig does not reach a service already
// made.
std::shared_ptr<RemoteConfigService> ShippedRemoteConfig() {
    const ServicesConfig& config = Sdk::config();
    HttpRemoteConfigOptions options;
    options.url = config.remoteConfigUrl;
    options.timeLimitSeconds = config.remoteConfigTimeLimitSeconds;
    options.maxBytes = config.remoteConfigMaxBytes;
    options.types = config.remoteConfigTypes;
    options.cachePath = Application::persistentDataPath() + kRemoteConfigCache;
    return std::make_shared<HttpRemoteConfig>(std::move(options));
}

// The result of make is dereferenced at once, so it must not be null. The returned reference is
// good only while something still owns the object.
template <class T, class Make>
T& Get(std::shared_ptr<T>& slot, Make make) {
    if (!slot) slot = make();
    return *slot;
}

}  // namespace

const ServicesConfig& Sdk::config() {
    // Defaults from a missing file fill the slot too, so the file is not looked for again until
    // Reset.
    if (!InstalledSdks().config) InstalledSdks().config = ServicesConfig::Load();
    return *InstalledSdks().config;
}

void Sdk::SetConfig(ServicesConfig config) { InstalledSdks().config = std::move(config); }

AdvertisingSdk& Sdk::advertising() {
    return Get(InstalledSdks().advertising, [] { return std::make_shared<DesktopAdvertising>(); });
}

void Sdk::SetAdvertising(std::shared_ptr<AdvertisingSdk> sdk) { InstalledSdks().advertising = std::move(sdk); }

VideoAdSdk& Sdk::videoAds() {
    return Get(InstalledSdks().videoAds, [] { return std::make_shared<DesktopVideoAds>(); });
}

void Sdk::SetVideoAds(std::shared_ptr<VideoAdSdk> sdk) { InstalledSdks().videoAds = std::move(sdk); }

// Get is called here only to fill the slot; the shared pointer lets a caller keep the object past
// a later SetAnalytics or Reset.
std::shared_ptr<AnalyticsSdk> Sdk::analytics() {
    Get(InstalledSdks().analytics, [] { return std::make_shared<DesktopAnalytics>(); });
    return InstalledSdks().analytics;
}

void Sdk::SetAnalytics(std::shared_ptr<AnalyticsSdk> sdk) { InstalledSdks().analytics = std::move(sdk); }

std::shared_ptr<RemoteConfigService> Sdk::remoteConfig() {
    Get(InstalledSdks().remoteConfig, ShippedRemoteConfig);
    return InstalledSdks().remoteConfig;
}

void Sdk::SetRemoteConfig(std::shared_ptr<RemoteConfigService> service) {
    InstalledSdks().remoteConfig = std::move(service);
}

NetworkService& Sdk::network() { return Get(InstalledSdks().network, ShippedNetwork); }

void Sdk::SetNetwork(std::shared_ptr<NetworkService> network) { InstalledSdks().network = std::move(network); }

std::shared_ptr<AndroidBridge> Sdk::android() { return InstalledSdks().android; }

void Sdk::SetAndroid(std::shared_ptr<AndroidBridge> bridge) { InstalledSdks().android = std::move(bridge); }

// This also destroys the settings, so a reference from config() must not be kept across it.
void Sdk::Reset() { InstalledSdks() = Installed(); }

}  // namespace platform
