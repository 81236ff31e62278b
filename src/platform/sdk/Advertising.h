#pragma once
// The advertising SDK as the game sees it: a banner, interstitial adverts and rewarded videos.
//
// Rules:
// - Every object raises its events on the main thread. An implementation whose network
//   answers on a thread of its own queues the events and raises them from the main thread.
// - A load always ends in exactly one of "loaded" or "failed to load" (with a message).
// - Events may be raised from inside the call that caused them (a load that fails at once
//   raises "failed to load" before LoadAd returns): subscribe before loading.
// - Objects are shared: the SDK may keep its own reference to what it made.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A list of handlers for one event. Handlers added while the event is being raised are
// called from the next raise on.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    void Raise(Args... args) const {
        const std::vector<Handler> current = handlers_;
        for (const Handler& handler : current) handler(args...);
    }
    std::size_t handlerCount() const { return handlers_.size(); }

private:
    std::vector<Handler> handlers_;
};

// Where the banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner's size in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {320, 50}; }  // the standard banner
    bool operator==(const AdSize&) const = default;
};

// What a load asks for. The game sends it empty: no targeting, no extras.
struct AdRequest {};

// What a rewarded video grants when it has been watched.
struct Reward {
    std::string type;
    double amount = 0;
};

class BannerView {
public:
    virtual ~BannerView() = default;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;  // the SDK's message
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdStarted;
    AdEvent<const Reward&> OnAdRewarded;
    AdEvent<> OnAdCompleted;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

    virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class AdvertisingSdk {
public:
    virtual ~AdvertisingSdk() = default;
    // A new banner on every call; earlier banners are left as they are.
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    // The SDK's single rewarded-video object: every call gives the same one.
    virtual std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() = 0;
};

// The video-advert SDK: one default placement.
class VideoAdSdk {
public:
    virtual ~VideoAdSdk() = default;
    virtual void Initialize(const std::string& gameId) = 0;
    virtual bool IsReady() const = 0;  // whether the default placement can be shown
    virtual void Show() = 0;           // shows the default placement
};

}  // namespace platform
