// The services' settings: the shipped file's harmless defaults, a full file, and bad values
// that keep their defaults.
#include <gtest/gtest.h>

#include <string>

#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/sdk/ServicesConfig.h"
#include "services/ServicesTestSupport.h"

namespace lacquerly {
namespace {

using namespace lacquerly::servicestest;
using engine::ServicesConfig;

class ServicesConfigTest : public ServicesTest {
protected:
    void TearDown() override {
        engine::Application::SetAssetRoot("");
        ServicesTest::TearDown();
    }
};

TEST_F(ServicesConfigTest, TheShippedSettingsRequestNothingAndReachNothing) {
    ServicesConfig config = ServicesConfig::Load();
    EXPECT_TRUE(config.remoteConfigUrl.empty()) << "no remote fetch by default";
    EXPECT_TRUE(config.probeAddress.empty()) << "no ping by default";
    EXPECT_TRUE(config.admobBanner.empty());
    EXPECT_TRUE(config.admobInterstitial.empty());
    EXPECT_TRUE(config.admobRewarded.empty());
    EXPECT_TRUE(config.videoGameId.empty());
    EXPECT_TRUE(config.moreGames.empty());
    EXPECT_TRUE(config.rateUsAndroid.empty());
    EXPECT_TRUE(config.privacyPolicy.empty());
    EXPECT_EQ(config.remoteConfigTypes.at("Ads_Enable"), engine::ConfigValueType::Bool);
    EXPECT_TRUE(LinesStartingWith("WARNING: Services config").empty()) << "the shipped file is clean";
}

TEST_F(ServicesConfigTest, AFullFileIsReadIntoEveryField) {
    ServicesConfig c = ServicesConfig::Parse(R"({
        "adverts": {"admobBanner": "b", "admobInterstitial": "i", "admobRewarded": "r",
                    "bannerPosition": "TopRight", "videoGameId": "g"},
        "links": {"moreGames": "m", "rateUsAndroid": "s", "privacyPolicy": "p"},
        "remoteConfig": {"url": "http://127.0.0.1:8080/c.json", "timeLimitSeconds": 2.5, "maxBytes": 2048,
                         "types": {"Ads_Enable": "bool", "Version": "number", "Motto": "text"}},
        "connectivity": {"probeAddress": "127.0.0.1", "timeOutSeconds": 0.5},
        "somethingElse": 1
    })");
    EXPECT_EQ(c.admobBanner, "b");
    EXPECT_EQ(c.admobInterstitial, "i");
    EXPECT_EQ(c.admobRewarded, "r");
    EXPECT_EQ(c.bannerPosition, engine::AdPosition::TopRight);
    EXPECT_EQ(c.videoGameId, "g");
    EXPECT_EQ(c.moreGames, "m");
    EXPECT_EQ(c.rateUsAndroid, "s");
    EXPECT_EQ(c.privacyPolicy, "p");
    EXPECT_EQ(c.remoteConfigUrl, "http://127.0.0.1:8080/c.json");
    EXPECT_DOUBLE_EQ(c.remoteConfigTimeLimitSeconds, 2.5);
    EXPECT_EQ(c.remoteConfigMaxBytes, 2048u);
    EXPECT_EQ(c.remoteConfigTypes.size(), 3u);
    EXPECT_EQ(c.remoteConfigTypes.at("Motto"), engine::ConfigValueType::Text);
    EXPECT_EQ(c.probeAddress, "127.0.0.1");
    EXPECT_FLOAT_EQ(c.probeTimeOutSeconds, 0.5f);
}

TEST_F(ServicesConfigTest, BadValuesKeepTheirDefaultsWithAWarning) {
    struct Case {
        const char* text;
        bool (*kept)(const ServicesConfig&);
    } cases[] = {
        {R"({"adverts": {"admobBanner": 7}})", [](const ServicesConfig& c) { return c.admobBanner.empty(); }},
        {R"({"adverts": {"bannerPosition": "Middle"}})",
         [](const ServicesConfig& c) { return c.bannerPosition == engine::AdPosition::Bottom; }},
        {R"({"links": ["a"]})", [](const ServicesConfig& c) { return c.moreGames.empty(); }},
        {R"({"remoteConfig": {"url": true}})", [](const ServicesConfig& c) { return c.remoteConfigUrl.empty(); }},
        {R"({"remoteConfig": {"timeLimitSeconds": -1}})",
         [](const ServicesConfig& c) { return c.remoteConfigTimeLimitSeconds == 5.0; }},
        {R"({"remoteConfig": {"maxBytes": "big"}})",
         [](const ServicesConfig& c) { return c.remoteConfigMaxBytes == 64u * 1024u; }},
        {R"({"remoteConfig": {"types": {"Ads_Enable": "boolean"}}})",
         [](const ServicesConfig& c) { return c.remoteConfigTypes.empty(); }},
        {R"({"connectivity": {"timeOutSeconds": 0}})",
         [](const ServicesConfig& c) { return c.probeTimeOutSeconds == 1.0f; }},
        {"not json", [](const ServicesConfig& c) { return c.remoteConfigUrl.empty(); }},
        {"[1]", [](const ServicesConfig& c) { return c.probeAddress.empty(); }},
    };
    for (const Case& c : cases) {
        engine::Log::ClearCapture();
        ServicesConfig config = ServicesConfig::Parse(c.text);
        EXPECT_TRUE(c.kept(config)) << c.text;
        EXPECT_EQ(LinesStartingWith("WARNING: Services config").size(), 1u) << c.text;
    }
}

TEST_F(ServicesConfigTest, AMissingFileGivesTheDefaults) {
    engine::Application::SetAssetRoot(temp.path());
    ServicesConfig config = ServicesConfig::Load();
    EXPECT_TRUE(config.remoteConfigUrl.empty());
    EXPECT_FLOAT_EQ(config.probeTimeOutSeconds, 1.0f);
    EXPECT_TRUE(engine::Log::Contains("Services config: no config/services.json; using the defaults"));
}

}  // namespace
}  // namespace lacquerly
