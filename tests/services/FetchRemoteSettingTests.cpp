// The remote fetch component: the advert switch by the answer's origin, the wait for the
// answer, and the move to the splash.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "services/AdmobIntilization.h"
#include "services/FetchRemoteSetting.h"
#include "services/ScriptedNetwork.h"
#include "services/ServicesTestSupport.h"

namespace lacquerly {
namespace {

using namespace lacquerly::servicestest;
using platform::ConfigOrigin;
using platform::GameObject;
using platform::Log;

class FetchRemoteSettingTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The fake must be installed before the scene loads, because the component fetches in the
        // first frame.
        service = std::make_shared<ScriptedRemoteConfig>();
        platform::Sdk::SetRemoteConfig(service);
        // An empty scene, so that the move to the splash has somewhere to go.
        platform::SceneManager::Register("Splash", [](platform::Scene&) {});
        LoadScene("Startup", [](platform::Scene&) { GameObject::Create("Fetch")->AddComponent<FetchRemoteSetting>(); });
        Frames(1);
    }
    // Null once the object is gone, for example after the move to the splash. It looks the
    // component up anew each time, so no pointer outlives a scene.
    FetchRemoteSetting* Fetch() const {
        GameObject* o = GameObject::Find("Fetch");
        return o ? o->GetComponent<FetchRemoteSetting>() : nullptr;
    }

    std::shared_ptr<ScriptedRemoteConfig> service;
};

TEST_F(FetchRemoteSettingTest, TheSwitchFollowsOnlyAFreshAnswer) {
    struct Case {
        const char* what;
        ConfigOrigin origin;
        nlohmann::json values;
        bool adsBefore;
        bool adsAfter;
        // The expected "Ads Status: " lines. An answer that is not fresh leaves none, which tells
        // a switch turned off without a fresh answer from one turned off by it.
        std::vector<std::string> lines;
    } cases[] = {
        {"remote, Ads_Enable true", ConfigOrigin::Remote, {{"Ads_Enable", true}}, false, true, {"Ads Status: True"}},
        {"remote, Ads_Enable false", ConfigOrigin::Remote, {{"Ads_Enable", false}}, true, false, {"Ads Status: False"}},
        {"remote without Ads_Enable", ConfigOrigin::Remote, {{"Other", 1}}, true, false, {"Ads Status: False"}},
        {"remote, Ads_Enable not a boolean", ConfigOrigin::Remote, {{"Ads_Enable", "true"}}, true, false, {"Ads Status: False"}},
        {"cached, Ads_Enable true", ConfigOrigin::Cached, {{"Ads_Enable", true}}, true, false, {}},
        {"default", ConfigOrigin::Default, nlohmann::json::object(), true, false, {}},
    };
    for (const Case& c : cases) {
        FetchRemoteSetting* fetch = Fetch();
        // No frame runs inside this loop, so the component stays in the start-up scene and can
        // take one answer after another.
        fetch->dataFetchDone = false;
        // Set to the opposite of the expected value in each case, so the check fails if the answer
        // leaves the switch alone.
        AdmobIntilization::EnableAds = c.adsBefore;
        Log::ClearCapture();
        service->Deliver(c.origin, c.values);
        EXPECT_TRUE(fetch->dataFetchDone) << c.what;
        EXPECT_EQ(AdmobIntilization::EnableAds, c.adsAfter) << c.what;
        EXPECT_EQ(LinesStartingWith("Ads Status: "), c.lines) << c.what;
    }
}

TEST_F(FetchRemoteSettingTest, ItFetchesOnceWithEmptyAttributeRecords) {
    EXPECT_EQ(service->fetches, 1);
    // One record for each of the two arguments of the single fetch.
    ASSERT_EQ(service->attributes.size(), 2u);
    EXPECT_EQ(service->attributes[0], nlohmann::json::object());
    EXPECT_EQ(service->attributes[1], nlohmann::json::object());
}

TEST_F(FetchRemoteSettingTest, AnAnswerWithinTheWaitLoadsTheSplashAtOnce) {
    // The clock is the real one here, and these frames must pass well within the shortest wait of
    // half a second.
    Frames(10);
    EXPECT_EQ(ActiveScene(), "Startup") << "nothing moves on before the fetch has completed";
    EXPECT_FALSE(Fetch()->dataFetchDone);
    service->Deliver(ConfigOrigin::Default);
    // The answer only marks the fetch as done; the scene changes when later frames run.
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Splash");
}

// However long the settings let the download take, the player waits half a second to three
// seconds of real time; then the game goes on with adverts off, and an answer after that
// switches nothing.
TEST_F(FetchRemoteSettingTest, TheStartUpWaitsABoundedTimeWhateverTheTimeLimitSays) {
    const struct {
        double timeLimit;
        double wait;
    } cases[] = {{0.01, 0.5}, {0.5, 0.5}, {1.25, 1.25}, {5.0, 3.0}, {30.0, 3.0}, {1e300, 3.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("time limit " + std::to_string(c.timeLimit) + " s");
        EXPECT_EQ(FetchRemoteSetting::StartupWait(c.timeLimit), c.wait);
        platform::ServicesConfig config;
        config.remoteConfigTimeLimitSeconds = c.timeLimit;
        // The settings and the new fake must be in place before the scene loads, or the component
        // would start with those of the case before.
        platform::Sdk::SetConfig(config);
        service = std::make_shared<ScriptedRemoteConfig>();
        platform::Sdk::SetRemoteConfig(service);
        // Captured by reference, so adding to it moves the component's clock and no real time has
        // to pass.
        double now = 1000.0;
        LoadScene("Startup", [&now](platform::Scene&) {
            GameObject::Create("Fetch")->AddComponent<FetchRemoteSetting>()->clock = [&now] { return now; };
        });
        // Turned on first, so that the check after the bound shows the time-out itself switching
        // adverts off.
        AdmobIntilization::EnableAds = true;
        Log::ClearCapture();
        Frames(1);
        ASSERT_EQ(service->fetches, 1);
        // For a wait of 1.25 s the clock now reads 1001.24, a hundredth short of the bound; the
        // next step takes it to 1001.25.
        now += c.wait - 0.01;
        Frames(3);
        EXPECT_EQ(ActiveScene(), "Startup") << "still waiting just before the bound";
        now += 0.01;
        Frames(3);
        EXPECT_EQ(ActiveScene(), "Splash") << "gone on at the bound";
        EXPECT_FALSE(AdmobIntilization::EnableAds);
        EXPECT_TRUE(Log::ContainsSubstring("Remote config: no answer within"));
        // The late answer would turn adverts on if anything still listened, so it is the one that
        // can expose a mistake.
        service->Deliver(ConfigOrigin::Remote, {{"Ads_Enable", true}});
        EXPECT_FALSE(AdmobIntilization::EnableAds) << "a late answer switches nothing in this run";
    }
}

TEST_F(FetchRemoteSettingTest, AnAnswerAfterTheComponentIsGoneReachesNobody) {
    GameObject::Destroy(GameObject::Find("Fetch"));
    // The frame lets the destruction take effect before the answer is delivered.
    Frames(1);
    AdmobIntilization::EnableAds = false;
    // The service outlives the component, so a handler left subscribed would be called here on an
    // object that is gone.
    service->Deliver(ConfigOrigin::Remote, {{"Ads_Enable", true}});
    EXPECT_FALSE(AdmobIntilization::EnableAds) << "a destroyed component must have stopped listening";
    EXPECT_TRUE(LinesStartingWith("Ads Status: ").empty());
}

}  // namespace
}  // namespace lacquerly
