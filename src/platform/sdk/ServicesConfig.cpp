/*
 * Turns the text of the settings file into a ServicesConfig. Parse starts from a config full of
 * defaults and passes each section of the document to its own reader, which overwrites a field
 * only when the file holds a usable value for it. One bad value therefore costs that value alone,
 * while a text that is not a JSON object leaves all the defaults. Load fetches the asset and hands
 * its bytes to Parse.
 */
#include "platform/sdk/ServicesConfig.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"
#include "platform/JsonData.h"
#include "platform/Log.h"

namespace platform {
namespace {

using nlohmann::json;

// A missing section gives an empty object without a warning, so its reader finds no keys and
// changes nothing. The result refers either into root or to the static object, so root must
// outlive its use.
const json& Section(const json& root, const char* name) {
    static const json empty = json::object();
    auto it = root.find(name);
    if (it == root.end()) return empty;
    if (!it->is_object()) {
        Log::Warning(std::string("Services config: \"") + name + "\" is not an object; its defaults stay");
        return empty;
    }
    return *it;
}

void WrongType(const char* section, const char* key, const char* expected) {
    Log::Warning(std::string("Services config: ") + ServicesConfig::kAssetPath + ": " + section + "." + key +
                 " is not " + expected + "; the default stays");
}

// Leaves out untouched when the key is absent or its value is not a text, which is how the default
// survives; only the second case is logged.
void Read(const json& s, const char* section, const char* key, std::string& out) {
    auto it = s.find(key);
    if (it == s.end()) return;
    if (it->is_string()) out = it->get<std::string>();
    else WrongType(section, key, "a text");
}

// A positive number of the file brought into [lo, hi] before it is converted, so that no
// value of the file (1e30 bytes, 1e300 seconds) overflows its type. Out of range: the nearest
// bound and a warning; not a positive number: the default and a warning. Each names the file
// and the key.
template <class Number>
void ReadNumber(const json& s, const char* section, const char* key, Number& out, Number lo, Number hi) {
    auto it = s.find(key);
    if (it == s.end()) return;
    bool clamped = false;
    // The sign is tested on the number as given, because clamping would hide it: with the range
    // 0.05 to 60, a time limit of -3 would come back as 0.05 and pass. So -3 and 0 keep the
    // default, 0.01 becomes 0.05 and 90 becomes 60, the last two with a warning.
    const std::optional<double> given = JsonData::Number(*it);
    const std::optional<Number> value = JsonData::Clamped(*it, lo, hi, &clamped);
    // Written as !(x > 0) rather than x <= 0 so that a NaN is refused as well.
    if (!given || !(*given > 0) || !value) {
        WrongType(section, key, "a positive number");
        return;
    }
    if (clamped)
        Log::Warning(std::string("Services config: ") + ServicesConfig::kAssetPath + ": " + section + "." + key + " " +
                     it->dump() + " lies outside " + JsonData::Format(lo) + " to " + JsonData::Format(hi) + "; " +
                     JsonData::Format(*value) + " is used");
    out = *value;
}

// Names match exactly, capitals included; an unknown one returns false and leaves out as it was.
bool PositionNamed(const std::string& name, AdPosition& out) {
    static const std::map<std::string, AdPosition> positions = {
        {"Top", AdPosition::Top},
        {"Bottom", AdPosition::Bottom},
        {"TopLeft", AdPosition::TopLeft},
        {"TopRight", AdPosition::TopRight},
        {"BottomLeft", AdPosition::BottomLeft},
        {"BottomRight", AdPosition::BottomRight},
        {"Center", AdPosition::Center},
    };
    auto it = positions.find(name);
    if (it == positions.end()) return false;
    out = it->second;
    return true;
}

bool TypeNamed(const std::string& name, ConfigValueType& out) {
    if (name == "bool") out = ConfigValueType::Bool;
    else if (name == "number") out = ConfigValueType::Number;
    else if (name == "text") out = ConfigValueType::Text;
    else return false;
    return true;
}

// The section name goes along with every read only to be named in warnings; the values come from
// s, which is already that section.
void ReadAdverts(const json& s, ServicesConfig& c) {
    Read(s, "adverts", "admobBanner", c.admobBanner);
    Read(s, "adverts", "admobInterstitial", c.admobInterstitial);
    Read(s, "adverts", "admobRewarded", c.admobRewarded);
    Read(s, "adverts", "videoGameId", c.videoGameId);
    std::string position;
    Read(s, "adverts", "bannerPosition", position);
    // The position is still empty when the key was absent or not a text; Read has dealt with both,
    // so no second warning is given.
    if (!position.empty() && !PositionNamed(position, c.bannerPosition))
        WrongType("adverts", "bannerPosition", "a banner position (Top, Bottom, TopLeft, ..., Center)");
}

void ReadLinks(const json& s, ServicesConfig& c) {
    Read(s, "links", "moreGames", c.moreGames);
    Read(s, "links", "rateUsAndroid", c.rateUsAndroid);
    Read(s, "links", "privacyPolicy", c.privacyPolicy);
}

void ReadRemoteConfig(const json& s, ServicesConfig& c) {
    Read(s, "remoteConfig", "url", c.remoteConfigUrl);
    ReadNumber(s, "remoteConfig", "timeLimitSeconds", c.remoteConfigTimeLimitSeconds, ServicesConfig::kFewestSeconds,
               ServicesConfig::kMostSeconds);
    ReadNumber(s, "remoteConfig", "maxBytes", c.remoteConfigMaxBytes, ServicesConfig::kFewestAnswerBytes,
               ServicesConfig::kMostAnswerBytes);
    auto types = s.find("types");
    if (types == s.end()) return;
    if (!types->is_object()) return WrongType("remoteConfig", "types", "an object");
    // Each entry stands alone: one with an unknown type name is left out of the map with a
    // warning, and the others are still taken.
    for (const auto& [key, value] : types->items()) {
        ConfigValueType type;
        // The order of the tests matters: get needs a text, and type has no value until TypeNamed
        // returns true.
        if (value.is_string() && TypeNamed(value.get<std::string>(), type)) c.remoteConfigTypes[key] = type;
        else Log::Warning("Services config: remoteConfig.types." + key + " is not \"bool\", \"number\" or \"text\"");
    }
}

void ReadConnectivity(const json& s, ServicesConfig& c) {
    Read(s, "connectivity", "probeAddress", c.probeAddress);
    // The bounds are cast because ReadNumber takes one Number type for the field and both bounds,
    // and this field is a float where the constants are doubles.
    ReadNumber(s, "connectivity", "timeOutSeconds", c.probeTimeOutSeconds,
               static_cast<float>(ServicesConfig::kFewestSeconds), static_cast<float>(ServicesConfig::kMostSeconds));
}

}  // namespace

ServicesConfig ServicesConfig::Parse(std::string_view text) {
    ServicesConfig config;
    std::string why;
    const std::optional<json> document = JsonData::Parse(text, &why);
    // A named copy, since Section returns references into it that the readers below use.
    const json root = document ? *document : json();
    if (!document || !root.is_object()) {
        Log::Warning(std::string("Services config: ") + kAssetPath + " is not a JSON object" +
                     (why.empty() ? std::string() : " (" + why + ")") + "; using the defaults");
        return config;
    }
    ReadAdverts(Section(root, "adverts"), config);
    ReadLinks(Section(root, "links"), config);
    ReadRemoteConfig(Section(root, "remoteConfig"), config);
    ReadConnectivity(Section(root, "connectivity"), config);
    return config;
}

ServicesConfig ServicesConfig::Load() {
    auto bytes = FileSystem::ReadAsset(kAssetPath);
    if (!bytes) {
        Log::Info(std::string("Services config: no ") + kAssetPath + "; using the defaults");
        return {};
    }
    // The view borrows the bytes, which live until Parse returns; the config keeps its own copies
    // of the texts.
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace platform
