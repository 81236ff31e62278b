#include "platform/sdk/RemoteConfig.h"

#include <vector>

namespace platform {

bool ConfigValues::GetBool(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

bool ConfigValues::HasKey(const std::string& key) const { return values_.contains(key); }

RemoteConfigService::Subscription RemoteConfigService::SubscribeFetchCompleted(FetchCompletedHandler handler) {
    Subscription id = nextSubscription_++;
    handlers_[id] = std::move(handler);
    return id;
}

void RemoteConfigService::Unsubscribe(Subscription subscription) { handlers_.erase(subscription); }

void RemoteConfigService::Complete(ConfigValues values, const ConfigResponse& response) {
    appConfig_ = std::move(values);
    // A handler may unsubscribe itself or others while the event is raised: walk by id and
    // skip those gone by their turn; those subscribed meanwhile wait for the next event.
    std::vector<Subscription> ids;
    for (const auto& entry : handlers_) ids.push_back(entry.first);
    for (Subscription id : ids) {
        auto it = handlers_.find(id);
        if (it == handlers_.end()) continue;
        FetchCompletedHandler handler = it->second;
        handler(response);
    }
}

}  // namespace platform
