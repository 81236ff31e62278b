#pragma once
// A remote configuration, a network and pings that a test drives by hand.
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/Network.h"
#include "platform/sdk/RemoteConfig.h"

namespace lacquerly::servicestest {

// Completes a fetch only when the test delivers an answer.
class ScriptedRemoteConfig : public platform::RemoteConfigService {
public:
    int fetches = 0;
    std::vector<nlohmann::json> attributes;  // user and app records of every fetch
    void FetchConfigs(const nlohmann::json& user, const nlohmann::json& app) override {
        ++fetches;
        attributes.push_back(user);
        attributes.push_back(app);
    }
    void Poll() override {}
    void Deliver(platform::ConfigOrigin origin, nlohmann::json values = nlohmann::json::object()) {
        Complete(platform::ConfigValues(std::move(values)),
                 {origin, origin == platform::ConfigOrigin::Remote ? platform::ConfigRequestStatus::Success
                                                                   : platform::ConfigRequestStatus::Failed});
    }
};

// A ping whose reply the test hands in.
class ScriptedPing : public platform::Ping {
public:
    explicit ScriptedPing(std::string address) : address_(std::move(address)) {}
    bool isDone() const override { return done_; }
    int time() const override { return time_; }
    const std::string& ip() const override { return address_; }
    void Reply(int milliseconds) {
        time_ = milliseconds;
        done_ = true;
    }
    void NoReply() { done_ = true; }

private:
    std::string address_;
    bool done_ = false;
    int time_ = -1;
};

class ScriptedNetwork : public platform::NetworkService {
public:
    bool reachable = true;
    int replyAtOnce = -2;  // >= -1: every ping is done when started, with this time
    std::vector<std::shared_ptr<ScriptedPing>> pings;

    bool internetReachable() override { return reachable; }
    std::shared_ptr<platform::Ping> StartPing(const std::string& address) override {
        pings.push_back(std::make_shared<ScriptedPing>(address));
        if (replyAtOnce >= 0) pings.back()->Reply(replyAtOnce);
        if (replyAtOnce == -1) pings.back()->NoReply();
        return pings.back();
    }
};

}  // namespace lacquerly::servicestest
