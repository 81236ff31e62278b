// AdCaller's two chains by preference, the switch that silences it, and the desktop
// adverts that fail every load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/sdk/DesktopAds.h"
#include "services/AdCaller.h"
#include "services/AdmobIntilization.h"
#include "services/AdsIds.h"
#include "services/ServicesTestSupport.h"

namespace lacquerly {
namespace {

using namespace lacquerly::servicestest;
using platform::GameObject;
using platform::Log;

// What is ready when the AdCaller starts.
struct Ready {
    // The order of these members matters: the cases fill them by position, as {interstitial,
    // rewarded, video}.
    bool interstitial = false;
    bool rewarded = false;
    bool video = false;
};

class AdCallerTest : public AdvertsTest {
protected:
    // Adverts on, the advert component made, the sources readied, the log cleared.
    void AdvertsOn(Ready ready) {
        // The component reads the switch while it is being created, so this must come before
        // AddComponent.
        AdmobIntilization::EnableAds = true;
        GameObject::Create("AdsManager")->AddComponent<AdmobIntilization>();
        // Creation with adverts on has already requested interstitial#1, so the list is not empty
        // and back() is that one.
        if (ready.interstitial) adverts.ads->interstitials.back()->FinishLoad();
        adverts.ads->rewarded->loaded = ready.rewarded;
        adverts.video->ready = ready.video;
        // The scripted SDKs write their calls into the log, so clearing it drops the requests made
        // by creation and leaves the AdCaller's own calls to be compared.
        Log::ClearCapture();
    }
    // An AdCaller placed now; it acts when it starts, in the next frame.
    void StartCaller(Adspref preference) {
        // The preference is set before the frame runs, because the AdCaller reads it when it
        // starts.
        GameObject::Create("AdCaller")->AddComponent<AdCaller>()->preference = preference;
        Frames(1);
    }
};

// The order is interstitial, rewarded, video, and an advert that isn't loaded is requested as the
// chain passes it. With {false, false, true} this gives a new interstitial, a rewarded load, then
// the video. An interstitial that is shown is replaced by a request for the next.
TEST_F(AdCallerTest, AdmobChainByWhatIsReady) {
    struct Case {
        const char* what;
        Ready ready;
        Calls calls;
    } cases[] = {
        {"interstitial loaded: shown, the next one requested",
         {true, true, true},
         {"interstitial#1 show", "create interstitial#2 interstitial-unit", "interstitial#2 load"}},
        {"no interstitial, rewarded loaded: rewarded shown while a new interstitial loads",
         {false, true, true},
         {"create interstitial#2 interstitial-unit", "interstitial#2 load", "rewarded show"}},
        {"only the video SDK ready: rewarded requested, video shown",
         {false, false, true},
         {"create interstitial#2 interstitial-unit", "interstitial#2 load", "rewarded load rewarded-unit", "video show"}},
        {"nothing ready: requests only, nothing shown",
         {false, false, false},
         {"create interstitial#2 interstitial-unit", "interstitial#2 load", "rewarded load rewarded-unit"}},
    };
    for (const Case& c : cases) {
        // Starts the numbering of the scripted adverts again, so that each case can expect its new
        // interstitial to be #2.
        FreshRun();
        AdvertsOn(c.ready);
        StartCaller(Adspref::admob);
        EXPECT_TRUE(Log::Contains("Ads Active")) << c.what;
        EXPECT_EQ(SdkCalls(), c.calls) << c.what;
    }
}

// Here the video comes first and the interstitial is the fallback. Rewarded adverts have no part
// in this chain: in the last case one is loaded and still nothing is shown.
TEST_F(AdCallerTest, VideoNetworkChainByWhatIsReady) {
    struct Case {
        const char* what;
        Ready ready;
        Calls calls;
    } cases[] = {
        {"video ready: shown, the advertising SDK untouched", {true, true, true}, {"video show"}},
        {"no video, interstitial loaded: shown without requesting the next", {true, false, false}, {"interstitial#1 show"}},
        {"nothing ready: a new interstitial requested, nothing shown",
         {false, true, false},
         {"create interstitial#2 interstitial-unit", "interstitial#2 load"}},
    };
    for (const Case& c : cases) {
        FreshRun();
        AdvertsOn(c.ready);
        StartCaller(Adspref::videoNetwork);
        EXPECT_TRUE(Log::Contains("Ads Active")) << c.what;
        EXPECT_EQ(SdkCalls(), c.calls) << c.what;
    }
}

TEST_F(AdCallerTest, PreferencesWithoutAChainShowNothing) {
    for (Adspref preference : {Adspref::none, Adspref::networkThree, Adspref::networkFour}) {
        AdvertsOn({true, true, true});
        StartCaller(preference);
        // All log lines are compared, not just SDK calls. As those calls are logged too, the
        // single line shows that no advert was requested or shown, although all three were ready.
        EXPECT_EQ(Log::Lines(), (Calls{"Ads Active"})) << "preference " << static_cast<int>(preference);
    }
}

TEST_F(AdCallerTest, WithAdvertsOffItDoesAndWritesNothing) {
    for (Adspref preference : {Adspref::none, Adspref::admob, Adspref::videoNetwork, Adspref::networkThree}) {
        // The video is ready, so silence here is due to the switch and not to a lack of adverts.
        adverts.video->ready = true;
        Log::ClearCapture();
        StartCaller(preference);
        EXPECT_TRUE(Log::Lines().empty()) << "preference " << static_cast<int>(preference);
    }
}

TEST_F(AdCallerTest, ItShowsOneAdvertWhenItStartsAndNoMore) {
    AdvertsOn({false, false, true});
    StartCaller(Adspref::videoNetwork);
    // Ten frames beyond the one in which the AdCaller started; a chain run on each update would
    // add more entries to the list.
    Frames(10);
    EXPECT_EQ(SdkCalls(), (Calls{"video show"}));
}

TEST_F(AdCallerTest, WithoutAnAdvertComponentTheAdmobChainIsSkipped) {
    AdmobIntilization::EnableAds = true;
    // With no video the second caller falls back to the interstitial, which needs the missing
    // component as well. So both callers end in a warning, hence the two lines expected.
    adverts.video->ready = false;
    StartCaller(Adspref::admob);
    StartCaller(Adspref::videoNetwork);
    EXPECT_TRUE(SdkCalls().empty());
    EXPECT_EQ(LinesStartingWith("WARNING: AdCaller").size(), 2u) << "each skipped chain says why";
}

TEST_F(AdCallerTest, TheDesktopBuildLoadsNothingAndShowsNothing) {
    // The desktop SDKs replace the scripted ones before the component exists, since it makes its
    // requests during creation.
    platform::Sdk::SetAdvertising(std::make_shared<platform::DesktopAdvertising>());
    platform::Sdk::SetVideoAds(std::make_shared<platform::DesktopVideoAds>());
    AdmobIntilization::EnableAds = true;
    GameObject::Create("AdsManager")->AddComponent<AdmobIntilization>();
    const std::string reason = platform::DesktopAdvertising::kNoAdvertsMessage;
    // No frame has run since the component was added, so the desktop SDK must report its failure
    // within the load call itself.
    EXPECT_TRUE(Log::Contains("HandleRewardBasedVideoFailedToLoad event received with message: " + reason));
    EXPECT_EQ(LinesStartingWith("HandleFailedToReceiveAd event received with message: " + reason).size(), 2u)
        << "the interstitial and the banner fail with the same clear message";
    // These checks come after the lines were counted, because asking for an interstitial when none
    // is loaded requests another one, whose failure would be logged too.
    EXPECT_FALSE(AdmobIntilization::_instance->HasRewardedAvaiable());
    EXPECT_FALSE(AdmobIntilization::_instance->HasAdmobInterstialAvaible());
    EXPECT_FALSE(platform::Sdk::videoAds().IsReady());
}

// Builds on the plain services fixture, so the test below installs the scripted adverts itself.
class AdsIdsTest : public ServicesTest {};

TEST_F(AdsIdsTest, PublishesItsValuesInitialisesTheVideoSdkAndSurvivesSceneLoads) {
    // Must be in place before the scene loads, as AdsIds initialises the video SDK while the scene
    // comes up.
    ScriptedAdverts adverts = ScriptedAdverts::Install();
    platform::SceneManager::Register("Next", [](platform::Scene&) {});
    LoadScene("First", [](platform::Scene&) {
        auto* ids = GameObject::Create("AdsManager")->AddComponent<AdsIds>();
        // The fields are filled after AddComponent returns, so the static copies checked below
        // can't have been taken when the component was added; that has to happen later in the
        // scene's start.
        ids->admobBanner = "b";
        ids->admobInterstial = "i";
        ids->admobRewarded = "r";
        ids->adsPosition = platform::AdPosition::BottomLeft;
        ids->videoGameId = "game-7";
        ids->moreGames = "more";
        ids->ratesusAndroid = "rate";
        ids->privacypolicy = "policy";
    });
    EXPECT_EQ(AdsIds::admobBan, "b");
    EXPECT_EQ(AdsIds::admobInter, "i");
    EXPECT_EQ(AdsIds::admobReward, "r");
    EXPECT_EQ(AdsIds::_adsposition, platform::AdPosition::BottomLeft);
    EXPECT_EQ(AdsIds::more_games, "more");
    EXPECT_EQ(AdsIds::rates_us, "rate");
    EXPECT_EQ(AdsIds::privacy_policy, "policy");
    EXPECT_EQ(SdkCalls(), (Calls{"video init game-7"}));

    ASSERT_TRUE(platform::SceneManager::LoadScene("Next"));
    // The scene change is carried out by the frames that follow the request, not by LoadScene
    // itself.
    Frames(2);
    ASSERT_EQ(ActiveScene(), "Next");
    // The builder of "Next" creates nothing, so an object found here is the one made in "First".
    GameObject* kept = GameObject::Find("AdsManager");
    ASSERT_NE(kept, nullptr) << "the advert settings' object survives scene loads";
    EXPECT_NE(kept->GetComponent<AdsIds>(), nullptr);
}

}  // namespace
}  // namespace lacquerly
