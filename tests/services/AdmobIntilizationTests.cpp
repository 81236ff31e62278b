// The advert component: what creation requests under the switch, every availability check
// and show, every SDK event's log line, and the reward notification.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "services/AdmobIntilization.h"
#include "services/AdsIds.h"
#include "services/ServicesTestSupport.h"

namespace lacquerly {
namespace {

using namespace lacquerly::servicestest;
using platform::GameObject;
using platform::Log;

// The component makes its requests while it is created, so the two helpers differ in what a test
// starts from: Create leaves those requests in the journal, CreatedAndQuiet clears them so that a
// test sees just its own calls.
class AdmobIntilizationTest : public AdvertsTest {
protected:
    // An advert component created now, with the switch as given.
    AdmobIntilization* Create(bool enableAds) {
        // Set before AddComponent, which is when the component reads it.
        AdmobIntilization::EnableAds = enableAds;
        return GameObject::Create("AdsManager")->AddComponent<AdmobIntilization>();
    }
    // Created with adverts on, the log and the SDK journal then cleared.
    AdmobIntilization* CreatedAndQuiet() {
        AdmobIntilization* admob = Create(true);
        // One call clears both, since the SDK journal is made of log lines. The adverts themselves
        // remain: banner#1, interstitial#1 and the rewarded video.
        Log::ClearCapture();
        return admob;
    }
    // The newest interstitial is the one the component now uses. Needs a component created with
    // adverts on, or the list is empty.
    ScriptedInterstitial& CurrentInterstitial() const { return *adverts.ads->interstitials.back(); }
};

TEST_F(AdmobIntilizationTest, SwitchedOffItRequestsNothingAndSaysSo) {
    AdmobIntilization* admob = Create(false);
    EXPECT_TRUE(SdkCalls().empty()) << "no SDK call may be made with adverts off";
    EXPECT_TRUE(Log::Contains("Ads Not Active"));
    EXPECT_EQ(AdmobIntilization::_instance.get(), admob) << "the instance is set with adverts off too";
    // The statics stay null with adverts off, and the tests of the banner controls below rely on
    // that state.
    EXPECT_FALSE(AdmobIntilization::bannerView);
    EXPECT_FALSE(AdmobIntilization::interstitial);
}

TEST_F(AdmobIntilizationTest, SwitchedOnItRequestsRewardedThenInterstitialThenBanner) {
    AdmobIntilization* admob = Create(true);
    // The list is compared in order, so moving a request in the component breaks this test. The
    // rewarded object is taken once and then loaded, while banner and interstitial are new objects
    // for each request.
    EXPECT_EQ(SdkCalls(), (Calls{"take rewarded", "rewarded load rewarded-unit",
                                 "create interstitial#1 interstitial-unit", "interstitial#1 load",
                                 "create banner#1 banner-unit 320x50 Top", "banner#1 load", "banner#1 show"}));
    EXPECT_FALSE(Log::Contains("Ads Not Active"));
    EXPECT_EQ(AdmobIntilization::_instance.get(), admob);
    // One event of each advert stands for the rest: exactly one handler, neither missing nor
    // subscribed twice.
    EXPECT_EQ(AdmobIntilization::bannerView->OnAdLoaded.handlerCount(), 1u);
    EXPECT_EQ(AdmobIntilization::interstitial->OnAdLeavingApplication.handlerCount(), 1u);
    EXPECT_EQ(AdmobIntilization::rewardBasedVideo->OnAdRewarded.handlerCount(), 1u);
}

TEST_F(AdmobIntilizationTest, TheSwitchIsReadOnlyAtCreation) {
    Create(false);
    AdmobIntilization::EnableAds = true;
    // A few frames give a component that looked at the switch in its update the chance to act.
    Frames(3);
    EXPECT_TRUE(SdkCalls().empty()) << "turning the switch on later must not request adverts for this component";
}

TEST_F(AdmobIntilizationTest, EveryBannerRequestMakesANewBannerAndKeepsTheOld) {
    AdmobIntilization* admob = CreatedAndQuiet();
    // Kept before the request, which replaces the static with the new banner.
    auto first = AdmobIntilization::bannerView;
    admob->RequestBanner();
    // The list holds no "banner#1 destroy" or hide, which is how the test shows that the old
    // banner is left alone.
    EXPECT_EQ(SdkCalls(), (Calls{"create banner#2 banner-unit 320x50 Top", "banner#2 load", "banner#2 show"}));
    EXPECT_NE(AdmobIntilization::bannerView, first);
}

TEST_F(AdmobIntilizationTest, BannerControlsReachTheCurrentBanner) {
    AdmobIntilization* admob = CreatedAndQuiet();
    admob->HideBanner();
    admob->ShowBanner();
    admob->DestoryBanner();
    EXPECT_EQ(SdkCalls(), (Calls{"banner#1 hide", "banner#1 show", "banner#1 destroy"}));
}

TEST_F(AdmobIntilizationTest, BannerControlsWithoutABannerDoNothing) {
    // Created with adverts off, so banner, interstitial and rewarded video are all null when the
    // calls below are made. Each of them has to check for that itself.
    AdmobIntilization* admob = Create(false);
    admob->HideBanner();
    admob->ShowBanner();
    admob->DestoryBanner();
    admob->ShowInterstialAd();
    admob->ShowRewardedAds();
    EXPECT_TRUE(SdkCalls().empty());
}

TEST_F(AdmobIntilizationTest, TheRewardedVideoObjectIsTakenAndSubscribedOnce) {
    AdmobIntilization* admob = CreatedAndQuiet();
    admob->RequestRewardBasedVideo();
    admob->RequestRewardBasedVideo();
    // There is no "take rewarded" here: the object taken at creation is used again, and a request
    // just loads it.
    EXPECT_EQ(SdkCalls(), (Calls{"rewarded load rewarded-unit", "rewarded load rewarded-unit"}));
    // Three requests have been made by now, counting the one at creation, so subscribing in each
    // would give 3 and every event would be logged three times.
    EXPECT_EQ(AdmobIntilization::rewardBasedVideo->OnAdClosed.handlerCount(), 1u)
        << "a second request must not subscribe the handlers again";
}

// Both checks answer for the current interstitial and, if it isn't loaded, replace it with a new
// request and return false. The two are held to the same results, so a change to one has to be
// made to the other.
TEST_F(AdmobIntilizationTest, InterstitialChecksRequestOnlyWhenTheCurrentOneIsNotLoaded) {
    struct Case {
        const char* what;
        std::function<bool(AdmobIntilization&)> check;
        bool loaded;
        bool expected;
        Calls calls;
    } cases[] = {
        {"CheckAdmob, loaded", [](AdmobIntilization& a) { return a.CheckAdmob(); }, true, true, {}},
        {"CheckAdmob, not loaded",
         [](AdmobIntilization& a) { return a.CheckAdmob(); },
         false,
         false,
         {"create interstitial#2 interstitial-unit", "interstitial#2 load"}},
        {"HasAdmobInterstialAvaible, loaded",
         [](AdmobIntilization& a) { return a.HasAdmobInterstialAvaible(); },
         true,
         true,
         {}},
        {"HasAdmobInterstialAvaible, not loaded",
         [](AdmobIntilization& a) { return a.HasAdmobInterstialAvaible(); },
         false,
         false,
         {"create interstitial#2 interstitial-unit", "interstitial#2 load"}},
    };
    for (const Case& c : cases) {
        // Each case needs a first interstitial of its own, since the expected calls name the
        // replacement #2.
        FreshRun();
        AdmobIntilization* admob = CreatedAndQuiet();
        if (c.loaded) CurrentInterstitial().FinishLoad();
        Log::ClearCapture();
        EXPECT_EQ(c.check(*admob), c.expected) << c.what;
        EXPECT_EQ(SdkCalls(), c.calls) << c.what;
    }
}

TEST_F(AdmobIntilizationTest, AvailabilityRightAfterAFreshRequestIsFalse) {
    AdmobIntilization* admob = CreatedAndQuiet();
    EXPECT_FALSE(admob->HasAdmobInterstialAvaible()) << "the first check requests a new interstitial";
    EXPECT_FALSE(admob->HasAdmobInterstialAvaible()) << "the fresh request cannot have loaded yet";
    // One interstitial from creation and one from each of the two checks. Polling the check
    // therefore has a cost: each call that returns false drops the current request and starts
    // another.
    EXPECT_EQ(adverts.ads->interstitials.size(), 3u) << "each check that finds none loaded requests again";
}

TEST_F(AdmobIntilizationTest, ShowingAnInterstitialRequestsTheNextOnlyThroughShowAbMobAd) {
    AdmobIntilization* admob = CreatedAndQuiet();
    // No load has finished in this test, yet the show reaches the SDK: the show methods don't ask
    // whether the advert is loaded. Callers do that first through the availability checks.
    admob->ShowAbMobAd();
    EXPECT_EQ(SdkCalls(),
              (Calls{"interstitial#1 show", "create interstitial#2 interstitial-unit", "interstitial#2 load"}));
    Log::ClearCapture();
    // Shows #2, the one that ShowAbMobAd requested, and leaves it as the current interstitial with
    // no successor.
    admob->ShowInterstialAd();
    EXPECT_EQ(SdkCalls(), (Calls{"interstitial#2 show"}));
}

TEST_F(AdmobIntilizationTest, RewardedAvailabilityAndShow) {
    AdmobIntilization* admob = CreatedAndQuiet();
    // Unlike the interstitial checks, this one requests nothing when the answer is false; the list
    // at the end holds the show alone.
    EXPECT_FALSE(admob->HasRewardedAvaiable());
    adverts.ads->rewarded->loaded = true;
    EXPECT_TRUE(admob->HasRewardedAvaiable());
    admob->ShowRewardedAds();
    EXPECT_EQ(SdkCalls(), (Calls{"rewarded show"}));
}

TEST_F(AdmobIntilizationTest, EveryEventWritesItsLine) {
    struct Case {
        const char* what;
        // Raises the event on the SDK's side, as the real SDK would, so the test goes through the
        // subscription and not straight to a handler. Index 0 is the advert made at creation.
        std::function<void(ScriptedAdverts&)> raise;
        std::string line;
    } cases[] = {
        {"banner loaded", [](ScriptedAdverts& a) { a.ads->banners[0]->OnAdLoaded.Raise(); },
         "HandleAdLoaded event received"},
        {"banner failed", [](ScriptedAdverts& a) { a.ads->banners[0]->OnAdFailedToLoad.Raise("No fill"); },
         "HandleFailedToReceiveAd event received with message: No fill"},
        {"banner opened", [](ScriptedAdverts& a) { a.ads->banners[0]->OnAdOpening.Raise(); },
         "HandleAdOpened event received"},
        {"banner closed", [](ScriptedAdverts& a) { a.ads->banners[0]->OnAdClosed.Raise(); },
         "HandleAdClosed event received"},
        {"banner leaving", [](ScriptedAdverts& a) { a.ads->banners[0]->OnAdLeavingApplication.Raise(); },
         "HandleAdLeavingApplication event received"},
        {"interstitial loaded", [](ScriptedAdverts& a) { a.ads->interstitials[0]->OnAdLoaded.Raise(); },
         "HandleAdLoaded event received"},
        {"interstitial failed",
         [](ScriptedAdverts& a) { a.ads->interstitials[0]->OnAdFailedToLoad.Raise("Network error"); },
         "HandleFailedToReceiveAd event received with message: Network error"},
        {"interstitial opened", [](ScriptedAdverts& a) { a.ads->interstitials[0]->OnAdOpening.Raise(); },
         "HandleAdOpened event received"},
        {"interstitial closed", [](ScriptedAdverts& a) { a.ads->interstitials[0]->OnAdClosed.Raise(); },
         "HandleAdClosed event received"},
        {"interstitial leaving", [](ScriptedAdverts& a) { a.ads->interstitials[0]->OnAdLeavingApplication.Raise(); },
         "HandleAdLeavingApplication event received"},
        {"rewarded loaded", [](ScriptedAdverts& a) { a.ads->rewarded->OnAdLoaded.Raise(); },
         "HandleRewardBasedVideoLoaded event received"},
        {"rewarded failed", [](ScriptedAdverts& a) { a.ads->rewarded->OnAdFailedToLoad.Raise("Timeout"); },
         "HandleRewardBasedVideoFailedToLoad event received with message: Timeout"},
        {"rewarded opened", [](ScriptedAdverts& a) { a.ads->rewarded->OnAdOpening.Raise(); },
         "HandleRewardBasedVideoOpened event received"},
        {"rewarded started", [](ScriptedAdverts& a) { a.ads->rewarded->OnAdStarted.Raise(); },
         "HandleRewardBasedVideoStarted event received"},
        {"rewarded leaving", [](ScriptedAdverts& a) { a.ads->rewarded->OnAdLeavingApplication.Raise(); },
         "HandleRewardBasedVideoLeftApplication event received"},
    };
    // One component serves all cases, since none of these events changes its state or makes a
    // request. Those that do request, the rewarded video's closing, completion and reward, have
    // tests of their own.
    CreatedAndQuiet();
    for (const Case& c : cases) {
        Log::ClearCapture();
        c.raise(adverts);
        // Banner and interstitial write the same words, so the log can't tell them apart; clearing
        // it before each case is what ties a line to its event.
        EXPECT_EQ(Log::Lines(), (Calls{c.line})) << c.what << ": exactly its one line, and no SDK call";
    }
}

TEST_F(AdmobIntilizationTest, RewardedCloseAndCompletionRequestTheNextVideoBeforeTheirLine) {
    struct Case {
        const char* what;
        std::function<void(ScriptedRewardedVideo&)> raise;
        std::string line;
    } cases[] = {
        {"closed", [](ScriptedRewardedVideo& v) { v.OnAdClosed.Raise(); }, "HandleRewardBasedVideoClosed event received"},
        {"completed", [](ScriptedRewardedVideo& v) { v.OnAdCompleted.Raise(); },
         "HandleRewardBasedVideoComplete event received"},
    };
    CreatedAndQuiet();
    for (const Case& c : cases) {
        Log::ClearCapture();
        c.raise(*adverts.ads->rewarded);
        // Compares the raw log, where SDK calls carry the prefix "sdk: ". With calls and messages
        // in one list, their order can be checked, which SdkCalls alone could not do.
        EXPECT_EQ(Log::Lines(), (Calls{"sdk: rewarded load rewarded-unit", c.line})) << c.what;
    }
}

// A scene object that counts the reward notifications it receives.
class RewardCounter : public platform::Component {
public:
    int received = 0;
    void RegisterMethods() override {
        // The notification finds its receiver by this name, so it has to match the one the
        // component sends; a renamed method would simply not be counted.
        Method("VideoWatches", [this] { ++received; });
    }
};

TEST_F(AdmobIntilizationTest, ARewardWithoutAListenerOnlyRequestsAndLogs) {
    CreatedAndQuiet();
    adverts.ads->rewarded->OnAdRewarded.Raise(platform::Reward{"coins", 10});
    // The amount is written in its shortest form, "10" here and "2.5" in the next test, not with
    // fixed decimals.
    EXPECT_EQ(Log::Lines(),
              (Calls{"sdk: rewarded load rewarded-unit", "HandleRewardBasedVideoRewarded event received for 10 coins"}));
}

TEST_F(AdmobIntilizationTest, ARewardNotifiesTheListenerBeforeItsLine) {
    CreatedAndQuiet();
    GameObject* listener = GameObject::Create("RewardListener");
    auto* counter = listener->AddComponent<RewardCounter>();
    // The listener is a static of the component's class, so a scene can name its own object
    // without holding the advert component.
    AdmobIntilization::rewardListener = listener;
    adverts.ads->rewarded->OnAdRewarded.Raise(platform::Reward{"lives", 2.5});
    // Exactly one notification for one reward; a second would mean a double reward for the player.
    EXPECT_EQ(counter->received, 1);
    EXPECT_TRUE(Log::Contains("HandleRewardBasedVideoRewarded event received for 2.5 lives"));
    EXPECT_EQ(SdkCalls(), (Calls{"rewarded load rewarded-unit"}));
}

TEST_F(AdmobIntilizationTest, AListenerGoneWithItsSceneCountsAsNone) {
    CreatedAndQuiet();
    GameObject* listener = GameObject::Create("RewardListener");
    listener->AddComponent<RewardCounter>();
    AdmobIntilization::rewardListener = listener;
    // rewardListener is deliberately not reset: it still refers to the destroyed object and has to
    // be recognised as gone when the reward arrives.
    GameObject::Destroy(listener);
    // Destruction takes effect with the frame, so the event is raised after it.
    Frames(1);
    Log::ClearCapture();
    adverts.ads->rewarded->OnAdRewarded.Raise(platform::Reward{"coins", 1});
    EXPECT_EQ(Log::Lines(),
              (Calls{"sdk: rewarded load rewarded-unit", "HandleRewardBasedVideoRewarded event received for 1 coins"}));
}

TEST_F(AdmobIntilizationTest, EventsAfterTheComponentIsGoneAreIgnored) {
    AdmobIntilization* admob = CreatedAndQuiet();
    GameObject::Destroy(&admob->gameObject());
    Frames(1);
    Log::ClearCapture();
    // The scripted SDK still owns its adverts, so they can raise events after the component has
    // gone. A handler left subscribed would run on a destroyed object.
    adverts.ads->banners[0]->OnAdLoaded.Raise();
    // Closing the rewarded video normally requests the next one, so this event would show up as an
    // SDK call as well as a line.
    adverts.ads->rewarded->OnAdClosed.Raise();
    EXPECT_TRUE(Log::Lines().empty()) << "the SDK objects outlive the component; its handlers must not run";
    // The static instance must become null by itself, as other code tests it to learn whether
    // adverts can be used.
    EXPECT_FALSE(AdmobIntilization::_instance);
}

}  // namespace
}  // namespace lacquerly
