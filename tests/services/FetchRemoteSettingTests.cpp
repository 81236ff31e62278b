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
using engine::ConfigOrigin;
using engine::GameObject;
using engine::Log;

class FetchRemoteSettingTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        service = std::make_shared<ScriptedRemoteConfig>();
        engine::Sdk::SetRemoteConfig(service);
        engine::SceneManager::Register("Splash", [](engine::Scene&) {});
        LoadScene("Startup", [](engine::Scene&) { GameObject::Create("Fetch")->AddComponent<FetchRemoteSetting>(); });
        Frames(1);
    }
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
        std::vector<std::string> lines;
    } cases[] = {
        {"remote, Ads_Enable true", ConfigOrigin::Remote, {{"Ads_Enable", true}}, false, true, {"Ads Status: True"}},
        {"remote, Ads_Enable false", ConfigOrigin::Remote, {{"Ads_Enable", false}}, true, false, {"Ads Status: False"}},
        {"remote without Ads_Enable", ConfigOrigin::Remote, {{"Other", 1}}, true, false, {"Ads Status: False"}},
        {"remote, Ads_Enable not a boolean", ConfigOrigin::Remote, {{"Ads_Enable", "true"}}, true, false,
         {"Ads Status: False"}},
        {"cached, Ads_Enable true", ConfigOrigin::Cached, {{"Ads_Enable", true}}, true, false, {}},
        {"default", ConfigOrigin::Default, nlohmann::json::object(), true, false, {}},
    };
    for (const Case& c : cases) {
        FetchRemoteSetting* fetch = Fetch();
        fetch->dataFetchDone = false;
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
    ASSERT_EQ(service->attributes.size(), 2u);
    EXPECT_EQ(service->attributes[0], nlohmann::json::object());
    EXPECT_EQ(service->attributes[1], nlohmann::json::object());
}

TEST_F(FetchRemoteSettingTest, ItWaitsForTheAnswerHoweverLongThenLoadsTheSplash) {
    Frames(600);
    EXPECT_EQ(ActiveScene(), "Startup") << "nothing moves on before the fetch has completed";
    EXPECT_FALSE(Fetch()->dataFetchDone);
    service->Deliver(ConfigOrigin::Default);
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Splash");
}

TEST_F(FetchRemoteSettingTest, AnAnswerAfterTheComponentIsGoneReachesNobody) {
    GameObject::Destroy(GameObject::Find("Fetch"));
    Frames(1);
    AdmobIntilization::EnableAds = false;
    service->Deliver(ConfigOrigin::Remote, {{"Ads_Enable", true}});
    EXPECT_FALSE(AdmobIntilization::EnableAds) << "a destroyed component must have stopped listening";
    EXPECT_TRUE(LinesStartingWith("Ads Status: ").empty());
}

}  // namespace
}  // namespace lacquerly
