// Analytics start-up: the dependency check finishing on the SDK's thread, collection
// enabled whatever it reports, a check that cannot start, and the ping-gated start.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/sdk/DesktopAnalytics.h"
#include "services/AnalyticsBootstrap.h"
#include "services/CheckInternetConnectivity_CB.h"
#include "services/ScriptedNetwork.h"
#include "services/ServicesTestSupport.h"

namespace lacquerly {
namespace {

using namespace lacquerly::servicestest;
using platform::GameObject;
using platform::Log;

// An analytics SDK whose check reports a chosen status from a thread of its own, or cannot
// start at all; it counts the checks and remembers where the continuation ran.
class ScriptedAnalytics : public platform::AnalyticsSdk {
public:
    // The worker reads this when it calls the continuation, so a test must set it before the check
    // starts.
    platform::DependencyStatus status = platform::DependencyStatus::Available;
    // When true, the check throws in the caller's thread before it is counted and before a worker
    // exists, so Wait has nothing to join.
    bool throwOnStart = false;
    std::atomic<int> checks{0};
    // Atomic because the continuation may set it from the worker while the test thread reads it.
    std::atomic<bool> enabled{false};
    // A plain field written by the worker. Reading it is well ordered only after Wait, whose join
    // makes the write visible to the test thread.
    std::thread::id continuationThread;

    // Destroying a std::thread that is still joinable ends the process. The join also keeps this
    // object alive until the worker has finished using it.
    ~ScriptedAnalytics() override {
        if (worker.joinable()) worker.join();
    }
    // The call returns without waiting for the answer. The continuation is copied into the
    // worker's lambda, so it outlives the caller's argument.
    void CheckAndFixDependenciesAsync(std::function<void(platform::DependencyStatus)> onCompleted) override {
        if (throwOnStart) throw std::runtime_error("dependency check could not start");
        ++checks;
        // Assigning to a std::thread that is still joinable ends the process, so an earlier check
        // is joined first. Checks therefore run one after another.
        if (worker.joinable()) worker.join();
        worker = std::thread([this, onCompleted] {
            // Recorded before onCompleted runs, so the id is in place whatever the continuation
            // does.
            continuationThread = std::this_thread::get_id();
            onCompleted(status);
        });
    }
    void SetAnalyticsCollectionEnabled(bool on) override { enabled = on; }
    // Gives a test a fixed point at which the continuation has returned. It comes back at once if
    // no check was started or the last one was already joined.
    void Wait() {
        if (worker.joinable()) worker.join();
    }

private:
    std::thread worker;
};

// Both fakes are installed before a scene exists, so a bootstrap created by a test finds them on
// its first frame.
class AnalyticsBootstrapTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        analytics = std::make_shared<ScriptedAnalytics>();
        platform::Sdk::SetAnalytics(analytics);
        network = std::make_shared<ScriptedNetwork>();
        platform::Sdk::SetNetwork(network);
    }
    // A scene with the bootstrap (and a probe); the bootstrap starts analytics in frame 1.
    AnalyticsBootstrap* StartScene(bool withProbe = true) {
        LoadScene("Services", [withProbe](platform::Scene&) {
            GameObject* o = GameObject::Create("Services");
            o->AddComponent<AnalyticsBootstrap>();
            if (withProbe) o->AddComponent<CheckInternetConnectivity_CB>()->probeAddress = "127.0.0.1";
        });
        Frames(1);
        // This has to follow the frame, because the worker does not exist until the bootstrap has
        // asked for a check. After it, the plain fields of the fake can be read.
        analytics->Wait();
        return AnalyticsBootstrap::_Instance.get();
    }

    std::shared_ptr<ScriptedAnalytics> analytics;
    std::shared_ptr<ScriptedNetwork> network;
};

TEST_F(AnalyticsBootstrapTest, CollectionIsEnabledOnTheSdkThreadWhateverTheCheckReports) {
    for (auto status : {platform::DependencyStatus::Available, platform::DependencyStatus::UnavailableMissing,
                        platform::DependencyStatus::UnavailableUpdateRequired}) {
        analytics->status = status;
        // One fake serves all three statuses, so the flag and the log are cleared for each;
        // otherwise the first success would hide a later failure.
        analytics->enabled = false;
        Log::ClearCapture();
        StartScene();
        EXPECT_TRUE(analytics->enabled) << "status " << static_cast<int>(status);
        EXPECT_TRUE(Log::Contains("Enabling analytics collection")) << "status " << static_cast<int>(status);
        EXPECT_NE(analytics->continuationThread, std::this_thread::get_id()) << "the continuation is the SDK's";
    }
}

TEST_F(AnalyticsBootstrapTest, ACheckThatCannotStartIsLoggedAndNothingElseHappens) {
    // Must be set before StartScene, which runs the frame that starts the check.
    analytics->throwOnStart = true;
    StartScene();
    EXPECT_TRUE(Log::Contains("dependency check could not start"));
    EXPECT_FALSE(analytics->enabled);
    EXPECT_FALSE(Log::Contains("Enabling analytics collection"));
}

TEST_F(AnalyticsBootstrapTest, TheDesktopCheckCompletesOnAnotherThreadAndOnlyRecordsCollection) {
    auto desktop = std::make_shared<platform::DesktopAnalytics>();
    platform::Sdk::SetAnalytics(desktop);
    LoadScene("Services", [](platform::Scene&) { GameObject::Create("Services")->AddComponent<AnalyticsBootstrap>(); });
    Frames(1);
    // The desktop SDK has no Wait as the fake does, so the test polls until the worker has
    // recorded the setting.
    ASSERT_TRUE(Eventually([&] { return desktop->collectionEnabled(); }));

    // The callback writes ranOn first and this atomic flag last, so once the flag reads true the
    // id can be read without a race.
    std::atomic<bool> called{false};
    std::thread::id ranOn;
    desktop->CheckAndFixDependenciesAsync([&](platform::DependencyStatus status) {
        ranOn = std::this_thread::get_id();
        EXPECT_EQ(status, platform::DependencyStatus::Available);
        called = true;
    });
    ASSERT_TRUE(Eventually([&] { return called.load(); }));
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST_F(AnalyticsBootstrapTest, TheLastCreatedBootstrapIsTheInstance) {
    LoadScene("Services", [](platform::Scene&) {
        GameObject::Create("First")->AddComponent<AnalyticsBootstrap>();
        GameObject::Create("Second")->AddComponent<AnalyticsBootstrap>();
    });
    // Checked before any frame has run: the instance is settled while the objects are being
    // created, not when they start.
    ASSERT_TRUE(AnalyticsBootstrap::_Instance);
    EXPECT_EQ(AnalyticsBootstrap::_Instance->gameObject().name, "Second");
    Frames(1);
    analytics->Wait();
}

TEST_F(AnalyticsBootstrapTest, TheGatedStartDoesNothingWithoutANetwork) {
    AnalyticsBootstrap* bootstrap = StartScene();
    // StartScene has already caused one check in frame 1, so the gated start is measured against
    // this count and not against zero.
    const int checks = analytics->checks;
    network->reachable = false;
    bootstrap->CheckInternetThenCall();
    // Many frames, so that a probe or a check put off to a later frame would show up too.
    Frames(100);
    EXPECT_TRUE(network->pings.empty()) << "no probe when the system has no network";
    EXPECT_EQ(analytics->checks, checks);
}

TEST_F(AnalyticsBootstrapTest, TheGatedStartByPingTime) {
    struct Case {
        int ping;
        bool startsNow;
    } cases[] = {{-1, true}, {0, true}, {69, true}, {70, false}, {500, false}};
    for (const Case& c : cases) {
        AnalyticsBootstrap* bootstrap = StartScene();
        const int checks = analytics->checks;
        // Set before the gated start, so the ping is finished as soon as it is made and no frame
        // is needed for the decision.
        network->replyAtOnce = c.ping;
        bootstrap->CheckInternetThenCall();
        analytics->Wait();
        EXPECT_EQ(analytics->checks, checks + (c.startsNow ? 1 : 0)) << "ping " << c.ping << " ms";
    }
}

TEST_F(AnalyticsBootstrapTest, ASlowPingTriesAgainAfterAMinuteOfRealTime) {
    AnalyticsBootstrap* bootstrap = StartScene();
    const int checks = analytics->checks;
    network->replyAtOnce = 200;
    bootstrap->CheckInternetThenCall();
    // One ping has gone out and came back slow, so from here the test waits for the retry.
    ASSERT_EQ(network->pings.size(), 1u);
    platform::Time::SetTimeScale(0.0f);  // the wait is in real time: a paused game still retries
    // 59.9 s is just short of the minute, and the 0.2 s below brings the total to 60.1 s, just
    // past it.
    platform::Engine::RunSeconds(59.9);
    EXPECT_EQ(network->pings.size(), 1u) << "not before the minute is up";
    // Changed before the minute is up, so the second ping is the one that gets the quick answer.
    network->replyAtOnce = 20;
    platform::Engine::RunSeconds(0.2);
    // The time scale is global, so it is put back before the checks that follow.
    platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(network->pings.size(), 2u) << "a second probe after a minute";
    analytics->Wait();
    EXPECT_EQ(analytics->checks, checks + 1) << "the quick second ping starts analytics";
}

TEST_F(AnalyticsBootstrapTest, TheGatedStartWithoutAProbeIsSkipped) {
    AnalyticsBootstrap* bootstrap = StartScene(false);
    bootstrap->CheckInternetThenCall();
    EXPECT_TRUE(network->pings.empty());
    // The skipped start leaves one warning, so a scene set up without a probe can be noticed in
    // the log.
    EXPECT_EQ(LinesStartingWith("WARNING: AnalyticsBootstrap").size(), 1u);
}

}  // namespace
}  // namespace lacquerly
