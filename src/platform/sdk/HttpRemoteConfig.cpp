#include "platform/sdk/HttpRemoteConfig.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/FileSystem.h"
#include "platform/JsonData.h"
#include "platform/Log.h"
#include "platform/sdk/PlatformServices.h"

namespace platform {
namespace {

// The longest download the client ever waits for, whatever its options say.
constexpr double kMostSeconds = 60.0;

bool HasType(const nlohmann::json& value, ConfigValueType type) {
    switch (type) {
        case ConfigValueType::Bool: return value.is_boolean();
        case ConfigValueType::Number: return value.is_number();
        case ConfigValueType::Text: return value.is_string();
    }
    return false;
}

const char* TypeName(ConfigValueType type) {
    switch (type) {
        case ConfigValueType::Bool: return "a boolean";
        case ConfigValueType::Number: return "a number";
        case ConfigValueType::Text: return "a text";
    }
    return "?";
}

}  // namespace

HttpRemoteConfig::HttpRemoteConfig(HttpRemoteConfigOptions options) : options_(std::move(options)) {
    if (!options_.client) options_.client = ShippedHttpClient();
}

HttpRemoteConfig::~HttpRemoteConfig() {
    cancel_ = true;
    for (auto& download : running_) download.wait();
}

bool HttpRemoteConfig::Acceptable(const nlohmann::json& document, const std::map<std::string, ConfigValueType>& types,
                                  std::string* why) {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (!document.is_object()) return fail("the document is not a JSON object");
    for (const auto& [key, value] : document.items())
        if (!value.is_boolean() && !value.is_number() && !value.is_string())
            return fail("\"" + key + "\" is not a boolean, a number or a text");
    for (const auto& [key, type] : types) {
        auto it = document.find(key);
        if (it != document.end() && !HasType(*it, type)) return fail("\"" + key + "\" is not " + TypeName(type));
    }
    return true;
}

void HttpRemoteConfig::FetchConfigs(const nlohmann::json&, const nlohmann::json&) {
    // The document is the same for every player: the attribute records are not sent.
    if (options_.url.empty()) {
        std::promise<Outcome> now;
        now.set_value({ConfigValues(), {ConfigOrigin::Default, ConfigRequestStatus::Failed}});
        running_.push_back(now.get_future());
        return;
    }
    options_.client->Prepare();
    running_.push_back(std::async(std::launch::async, [this, cached = ReadCache()] { return Fetch(cached); }));
}

void HttpRemoteConfig::Poll() {
    // Completed downloads are delivered in the order they were asked for.
    while (!running_.empty() && running_.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        Outcome outcome = running_.front().get();
        running_.erase(running_.begin());
        Complete(std::move(outcome.values), outcome.response);
    }
}

std::optional<nlohmann::json> HttpRemoteConfig::ParseAnswer(const std::string& body, std::string* why) const {
    std::string damage;
    std::optional<nlohmann::json> document = JsonData::Parse(body, &damage);
    if (!document) {
        *why = "the answer is not JSON: " + damage;
        return std::nullopt;
    }
    if (!Acceptable(*document, options_.types, why)) return std::nullopt;
    return document;
}

std::optional<std::string> HttpRemoteConfig::ReadCache() const {
    if (options_.cachePath.empty() || !FileSystem::Exists(options_.cachePath)) return std::nullopt;
    // Held to the answer's own limit (one byte more tells a cache that is too large): a huge
    // file would otherwise be read whole at every start.
    auto bytes = FileSystem::ReadFile(options_.cachePath, AnswerLimit() > 0 ? AnswerLimit() + 1 : SIZE_MAX);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Runs on a worker thread: touches only the options, the network, the cache file and the log.
HttpRemoteConfig::Outcome HttpRemoteConfig::Fetch(const std::optional<std::string>& cached) const {
    HttpRequest request;
    request.url = options_.url;
    // Brought into range before the conversion: a limit of 1e300 s would overflow a long.
    request.timeLimitMs = static_cast<long>(std::clamp(options_.timeLimitSeconds, 0.0, kMostSeconds) * 1000.0);
    request.maxBytes = options_.maxBytes;
    request.cancel = &cancel_;
    HttpResult answer = options_.client->Get(request);
    if (!answer.ok) return FromCacheOrDefault(answer.error, cached);

    std::string why;
    std::optional<nlohmann::json> document = ParseAnswer(answer.body, &why);
    if (!document) return FromCacheOrDefault(why, cached);
    if (!options_.cachePath.empty() && !FileSystem::WriteFileAtomic(options_.cachePath, document->dump()))
        Log::Warning("Remote config: could not keep the answer in " + options_.cachePath);
    return {ConfigValues(std::move(*document)), {ConfigOrigin::Remote, ConfigRequestStatus::Success}};
}

HttpRemoteConfig::Outcome HttpRemoteConfig::FromCacheOrDefault(const std::string& reason,
                                                               const std::optional<std::string>& cached) const {
    const ConfigResponse failed{ConfigOrigin::Default, ConfigRequestStatus::Failed};
    if (!cached) {
        Log::Info("Remote config: no answer (" + reason + "); using default values");
        return {ConfigValues(), failed};
    }
    std::string why;
    // A cache no answer could have made is damaged, whatever its first bytes say.
    std::optional<nlohmann::json> values;
    if (AnswerLimit() > 0 && cached->size() > AnswerLimit())
        why = "it is larger than " + std::to_string(AnswerLimit()) + " bytes";
    else values = ParseAnswer(*cached, &why);
    if (!values) {
        Log::Warning("Remote config: the cached answer is unusable (" + why + ", in " + options_.cachePath +
                     "); using default values");
        return {ConfigValues(), failed};
    }
    Log::Info("Remote config: no answer (" + reason + "); using cached values");
    return {ConfigValues(std::move(*values)), {ConfigOrigin::Cached, ConfigRequestStatus::Failed}};
}

}  // namespace platform
