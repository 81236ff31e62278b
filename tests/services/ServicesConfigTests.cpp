// The services' settings: the shipped file's harmless defaults, a full file, and bad values
// that keep their defaults.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/sdk/ServicesConfig.h"
#include "services/ServicesTestSupport.h"

namespace lacquerly {
namespace {

using namespace lacquerly::servicestest;
using platform::ServicesConfig;

class ServicesConfigTest : public ServicesTest {
protected:
    void TearDown() override {
        // The asset root is set through a static call and outlives the test object, so it is put
        // back here. TearDown runs even after a fatal assertion, which keeps a changed root from
        // reaching the next test.
        platform::Application::SetAssetRoot("");
        ServicesTest::TearDown();
    }
};

TEST_F(ServicesConfigTest, TheShippedSettingsRequestNothingAndReachNothing) {
    // Load reads through the asset root, unlike Parse, which the tests with inline text use. This
    // test therefore fails when someone fills in a real address or unit id in the shipped file.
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
    // The one entry that must be present: at() throws if the key is gone, which also fails the
    // test.
    EXPECT_EQ(config.remoteConfigTypes.at("Ads_Enable"), platform::ConfigValueType::Bool);
    EXPECT_TRUE(LinesStartingWith("WARNING: Services config").empty()) << "the shipped file is clean";
}

TEST_F(ServicesConfigTest, AFullFileIsReadIntoEveryField) {
    // The numbers and the position differ from their defaults (2.5 against 5 seconds, 2048 against
    // 65536 bytes, TopRight against Bottom, 0.5 against 1 second), so a field that is never read
    // shows up. The one-letter texts differ from each other, so two swapped fields show up too.
    // The unknown key "somethingElse" must not stop the rest from being read.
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
    EXPECT_EQ(c.bannerPosition, platform::AdPosition::TopRight);
    EXPECT_EQ(c.videoGameId, "g");
    EXPECT_EQ(c.moreGames, "m");
    EXPECT_EQ(c.rateUsAndroid, "s");
    EXPECT_EQ(c.privacyPolicy, "p");
    EXPECT_EQ(c.remoteConfigUrl, "http://127.0.0.1:8080/c.json");
    EXPECT_DOUBLE_EQ(c.remoteConfigTimeLimitSeconds, 2.5);
    EXPECT_EQ(c.remoteConfigMaxBytes, 2048u);
    EXPECT_EQ(c.remoteConfigTypes.size(), 3u);
    EXPECT_EQ(c.remoteConfigTypes.at("Motto"), platform::ConfigValueType::Text);
    EXPECT_EQ(c.probeAddress, "127.0.0.1");
    EXPECT_FLOAT_EQ(c.probeTimeOutSeconds, 0.5f);
}

TEST_F(ServicesConfigTest, BadValuesKeepTheirDefaultsWithAWarning) {
    // Each case spoils one thing: a value of the wrong type, an unknown name, a time that is zero
    // or negative, a section that is not an object, or the whole text. The predicate checks the
    // setting concerned, for example that a time limit of -1 leaves 5.0. An unknown type name such
    // as "boolean" leaves its key out of the map. The lambdas capture nothing, so they convert to
    // the plain function pointer.
    struct Case {
        const char* text;
        bool (*kept)(const ServicesConfig&);
    } cases[] = {
        {R"({"adverts": {"admobBanner": 7}})", [](const ServicesConfig& c) { return c.admobBanner.empty(); }},
        {R"({"adverts": {"bannerPosition": "Middle"}})",
         [](const ServicesConfig& c) { return c.bannerPosition == platform::AdPosition::Bottom; }},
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
        // Without this, warnings from earlier cases would add up and the count of one below would
        // fail from the second case on.
        platform::Log::ClearCapture();
        ServicesConfig config = ServicesConfig::Parse(c.text);
        EXPECT_TRUE(c.kept(config)) << c.text;
        // Exactly one: a bad value must neither pass silently nor be reported twice.
        EXPECT_EQ(LinesStartingWith("WARNING: Services config").size(), 1u) << c.text;
    }
}

// Numbers a file may hold that no conversion may meet unchecked: each is brought into its
// range before it becomes a size or a time, with one warning naming the file and the key.
TEST_F(ServicesConfigTest, NumbersOutsideTheirRangeAreBroughtIntoItWithAWarning) {
    // Here the value is a usable number of the right sign, so it moves to the nearest bound
    // instead of falling back to the default: 1e-9 seconds becomes kFewestSeconds, whereas the -1
    // of the test above gives 5.0. The byte counts cover both a number too large for any 64-bit
    // integer (1e30) and the largest unsigned one, 18446744073709551615.
    const struct {
        const char* text;
        const char* key;
        std::function<bool(const ServicesConfig&)> got;
    } cases[] = {
        {R"({"remoteConfig": {"maxBytes": 1e30}})", "remoteConfig.maxBytes",
         [](const ServicesConfig& c) { return c.remoteConfigMaxBytes == ServicesConfig::kMostAnswerBytes; }},
        {R"({"remoteConfig": {"maxBytes": 18446744073709551615}})", "remoteConfig.maxBytes",
         [](const ServicesConfig& c) { return c.remoteConfigMaxBytes == ServicesConfig::kMostAnswerBytes; }},
        {R"({"remoteConfig": {"maxBytes": 2}})", "remoteConfig.maxBytes",
         [](const ServicesConfig& c) { return c.remoteConfigMaxBytes == ServicesConfig::kFewestAnswerBytes; }},
        {R"({"remoteConfig": {"timeLimitSeconds": 1e300}})", "remoteConfig.timeLimitSeconds",
         [](const ServicesConfig& c) { return c.remoteConfigTimeLimitSeconds == ServicesConfig::kMostSeconds; }},
        {R"({"remoteConfig": {"timeLimitSeconds": 1e-9}})", "remoteConfig.timeLimitSeconds",
         [](const ServicesConfig& c) { return c.remoteConfigTimeLimitSeconds == ServicesConfig::kFewestSeconds; }},
        {R"({"connectivity": {"timeOutSeconds": 1e300}})", "connectivity.timeOutSeconds",
         [](const ServicesConfig& c) {
             // The bound is narrowed to float as the setting is, so that both sides carry the same
             // rounding.
             return c.probeTimeOutSeconds == static_cast<float>(ServicesConfig::kMostSeconds);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        platform::Log::ClearCapture();
        const ServicesConfig config = ServicesConfig::Parse(c.text);
        EXPECT_TRUE(c.got(config));
        const auto warnings = LinesStartingWith("WARNING: Services config");
        // Fatal, because warnings[0] is read next and does not exist in an empty list; a failure
        // here also skips the remaining cases.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(ServicesConfig::kAssetPath), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.key), std::string::npos) << warnings[0];
    }
    // In range: taken as written, without a word.
    platform::Log::ClearCapture();
    // The counterpart of the cases above: it would catch a bound that cuts off ordinary values or
    // a warning given every time. The whole number 2 must be accepted as a time as well.
    const ServicesConfig fine = ServicesConfig::Parse(R"({"remoteConfig": {"maxBytes": 4096, "timeLimitSeconds": 2}})");
    EXPECT_EQ(fine.remoteConfigMaxBytes, 4096u);
    EXPECT_EQ(fine.remoteConfigTimeLimitSeconds, 2.0);
    EXPECT_TRUE(LinesStartingWith("WARNING: Services config").empty());
}

// A file the parser cannot take whole (a number beyond a double, a NUL byte, text after the
// object) gives every default and one warning naming the file.
TEST_F(ServicesConfigTest, AFileThatIsNotOneDocumentGivesTheDefaults) {
    // Each text holds a good url, so an empty url afterwards proves that nothing was kept from the
    // readable part. 1e400 is beyond a double, whose largest value is about 1.8e308. The second
    // text needs its explicit length of 62 (54 characters of JSON, the NUL and the 7 of
    // "garbage"); without it the string would end at the NUL and be a valid document.
    const std::string texts[] = {
        R"({"remoteConfig": {"url": "http://127.0.0.1:9/c.json", "maxBytes": 1e400}})",
        std::string("{\"remoteConfig\": {\"url\": \"http://127.0.0.1:9/c.json\"}}\0garbage", 62),
        R"({"remoteConfig": {"url": "http://127.0.0.1:9/c.json"}} trailing)",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        platform::Log::ClearCapture();
        const ServicesConfig config = ServicesConfig::Parse(text);
        EXPECT_TRUE(config.remoteConfigUrl.empty());
        // 65536, the default, and not a bound: the 1e400 in the first text must not be brought
        // into range as 1e30 is.
        EXPECT_EQ(config.remoteConfigMaxBytes, 64u * 1024u);
        const auto warnings = LinesStartingWith("WARNING: Services config");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(ServicesConfig::kAssetPath), std::string::npos) << warnings[0];
    }
}

TEST_F(ServicesConfigTest, AMissingFileGivesTheDefaults) {
    // Points Load at the test's own directory, where no config/services.json has been written;
    // TearDown undoes it.
    platform::Application::SetAssetRoot(data.path());
    ServicesConfig config = ServicesConfig::Load();
    EXPECT_TRUE(config.remoteConfigUrl.empty());
    EXPECT_FLOAT_EQ(config.probeTimeOutSeconds, 1.0f);
    EXPECT_TRUE(platform::Log::Contains("Services config: no config/services.json; using the defaults"));
}

}  // namespace
}  // namespace lacquerly
