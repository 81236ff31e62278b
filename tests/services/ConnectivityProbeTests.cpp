// The connectivity probe: the 119 / 120 ms boundary, the time-out counted in frames, one
// probe at a time; and the real ping, measured with an injected clock, on 127.0.0.1 only.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/desktop/DesktopNetwork.h"
#include "platform/sdk/IcmpPing.h"
#include "services/CheckInternetConnectivity_CB.h"
#include "services/ScriptedNetwork.h"
#include "services/ServicesTestSupport.h"

namespace lacquerly {
namespace {

using namespace lacquerly::servicestest;
using namespace std::chrono_literals;
using platform::GameObject;

struct Result {
    bool connected = false;
    // Neither a reply time nor the -1 of a missing reply, so a value that was never filled in
    // stands out.
    int time = -2;
};

class ConnectivityProbeTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        network = std::make_shared<ScriptedNetwork>();
        // The scripted network is in place before the scene is built, so no probe in these tests
        // reaches the real one.
        platform::Sdk::SetNetwork(network);
        LoadScene("Probe", [](platform::Scene&) {
            GameObject::Create("Probe")->AddComponent<CheckInternetConnectivity_CB>()->probeAddress = "127.0.0.1";
        });
        probe = CheckInternetConnectivity_CB::_instance.get();
        Frames(1);  // so that the last frame has a duration
    }
    // Starts a probe whose results land in `results`.
    void Probe() {
        // The callback can run inside this very call when the ping is already done, so tests must
        // not assume a frame lies between request and result.
        probe->CheckInternetConnection([this](bool connected, const platform::Ping& ping) {
            ++callbacks;
            last = Result{connected, ping.time()};
        });
    }

    std::shared_ptr<ScriptedNetwork> network;
    CheckInternetConnectivity_CB* probe = nullptr;
    int callbacks = 0;
    // Empty until a callback has run. Tests that read it first assert the number of callbacks.
    std::optional<Result> last;
};

TEST_F(ConnectivityProbeTest, ConnectedOnlyForAReplyOfAtMost119Milliseconds) {
    struct Case {
        const char* what;
        int replyMs;  // -1: the ping ended without a reply
        bool connected;
    } cases[] = {
        {"0 ms", 0, true},      {"119 ms", 119, true},   {"120 ms", 120, false},
        {"900 ms", 900, false}, {"no reply", -1, false},
    };
    // The same component serves all the cases, so each one also shows that the probe before it
    // left the component ready for another.
    for (const Case& c : cases) {
        callbacks = 0;
        last.reset();
        // Each request adds a ping to the network's list, which is why the newest one is at the
        // back.
        Probe();
        ASSERT_EQ(network->pings.back()->ip(), "127.0.0.1");
        Frames(4);
        EXPECT_EQ(callbacks, 0) << c.what << ": no result while the ping runs";
        if (c.replyMs >= 0) network->pings.back()->Reply(c.replyMs);
        else network->pings.back()->NoReply();
        // Checks come three frames apart, so four frames are sure to contain one that sees the
        // finished ping.
        Frames(4);
        ASSERT_EQ(callbacks, 1) << c.what;
        EXPECT_EQ(last->connected, c.connected) << c.what;
        EXPECT_EQ(last->time, c.replyMs) << c.what;
        EXPECT_FALSE(probe->busy) << c.what;
        EXPECT_EQ(probe->tempTime, 0.0f) << c.what << ": the counter starts again from zero";
    }
}

TEST_F(ConnectivityProbeTest, APingDoneAtOnceIsReportedAtOnce) {
    // Must be set before Probe, as the ping is created inside that call.
    network->replyAtOnce = 30;
    Probe();
    ASSERT_EQ(callbacks, 1) << "no frame needs to pass for a finished ping";
    EXPECT_TRUE(last->connected);
}

TEST_F(ConnectivityProbeTest, EachCheckCountsOneFrameAndWaitsAFiftiethOfASecond) {
    Probe();
    const float frame = platform::Time::deltaTime();
    EXPECT_FLOAT_EQ(probe->tempTime, frame) << "the first check counts the last frame";
    // The wait of 0.02 s ends on the third frame here, so one more check has run and the count is
    // two frames, although three have gone by.
    Frames(3);  // 0.05 s at 60 frames a second
    EXPECT_FLOAT_EQ(probe->tempTime, 2 * frame);
}

TEST_F(ConnectivityProbeTest, APingStillRunningWhenTheCountReachesTheTimeOutIsNotConnected) {
    probe->timeOut = 0.09f;  // reached by the sixth check, each counting one frame of 1/60 s
    Probe();
    int frames = 0;
    // The cap on frames turns a time-out that never comes into a failed assertion and not an
    // endless loop.
    while (callbacks == 0 && frames < 1000) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(callbacks, 1);
    EXPECT_FALSE(last->connected);
    EXPECT_EQ(last->time, -1);
    // The first check runs inside Probe and five more follow at frames 3, 6, 9, 12 and 15. That
    // counts 6/60 = 0.1 s, past 0.09, and the wait after the sixth check ends at frame 18.
    EXPECT_EQ(frames, 18) << "six checks three frames apart, then the end: counted time, not the time gone by";
    network->pings.back()->Reply(5);
    Frames(10);
    EXPECT_EQ(callbacks, 1) << "a late reply changes nothing";
    EXPECT_FALSE(probe->busy);
}

TEST_F(ConnectivityProbeTest, AReplySeenOnlyAfterTheCountReachedTheTimeOutIsNotConnected) {
    probe->timeOut = 0.04f;  // the third check brings the count to 3/60 s, past it
    Probe();
    // Checks ran at frames 0 and 3. The next falls on frame 6, so the reply set now is seen one
    // frame later with 2/60 = 0.033 s counted, below 0.04.
    Frames(5);  // two checks made: 2/60 s counted
    network->pings.back()->Reply(10);
    Frames(1);
    ASSERT_EQ(callbacks, 1);
    EXPECT_TRUE(last->connected) << "seen while the count was still below the time-out";

    Probe();
    // Checks ran at frames 0, 3 and 6, which counts 0.05 s. The probe looks again at frame 9, when
    // the ping is done but the count is already past 0.04.
    Frames(7);  // three checks made: 3/60 s counted
    network->pings.back()->Reply(10);
    Frames(2);
    ASSERT_EQ(callbacks, 2);
    EXPECT_FALSE(last->connected) << "a finished ping counted past the time-out is not connected";
}

TEST_F(ConnectivityProbeTest, TwoCallsInARowGiveOneCallback) {
    int second = 0;
    Probe();
    EXPECT_TRUE(probe->busy);
    // This callback differs from the first, so the test can tell which of the two requests was
    // answered.
    probe->CheckInternetConnection([&](bool, const platform::Ping&) { ++second; });
    EXPECT_EQ(network->pings.size(), 1u) << "the second request starts no ping";
    network->pings.back()->Reply(40);
    Frames(10);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(second, 0) << "a request dropped while busy is never answered";
    Probe();
    network->pings.back()->Reply(40);
    Frames(4);
    EXPECT_EQ(callbacks, 2) << "once the first has finished, a new request is served";
}

TEST_F(ConnectivityProbeTest, TheFirstProbeCreatedStaysTheInstance) {
    // Unlike AnalyticsBootstrap, where the last one created becomes the instance, a later probe
    // does not replace the first.
    GameObject::Create("Later")->AddComponent<CheckInternetConnectivity_CB>();
    EXPECT_EQ(CheckInternetConnectivity_CB::_instance.get(), probe);
}

TEST_F(ConnectivityProbeTest, WithTheShippedNetworkAndNoAddressItIsNotConnectedAtOnce) {
    // Swapped after the probe was created, which works because the network is looked up when a
    // ping is made.
    platform::Sdk::SetNetwork(std::make_shared<platform::DesktopNetwork>());
    // With no address the ping is finished from the start, so the callback comes within the call
    // and no traffic is needed.
    probe->probeAddress.clear();
    Probe();
    ASSERT_EQ(callbacks, 1);
    EXPECT_FALSE(last->connected);
    EXPECT_EQ(last->time, -1);
}

// A clock that reads `start` when the echo is sent and `start + reply` ever after.
platform::IcmpPing::Clock SteppingClock(std::chrono::milliseconds reply) {
    auto start = std::chrono::steady_clock::now();
    // Shared, because the clock may be copied and all copies must count the same reads. An atomic
    // could not be copied into the lambda by value, and reads may come from another thread.
    auto reads = std::make_shared<std::atomic<int>>(0);
    // The increment returns the old count, so the first read gives start and the later ones start
    // + reply. With 119 ms the difference is exactly 119, however slow the machine is.
    return [start, reads, reply] { return (*reads)++ == 0 ? start : start + reply; };
}

class IcmpPingTest : public ServicesTest {};

TEST_F(IcmpPingTest, WithoutAUsableAddressItIsDoneAtOnceWithoutAReply) {
    // An empty string, a host name, an address with a part missing and an IPv6 address: none is a
    // full dotted IPv4 address, and no name is looked up.
    for (const char* address : {"", "localhost", "127.0.0", "::1"}) {
        platform::IcmpPing ping(address);
        EXPECT_TRUE(ping.isDone()) << '"' << address << '"';
        EXPECT_EQ(ping.time(), -1) << '"' << address << '"';
    }
    EXPECT_EQ(LinesStartingWith("WARNING: Ping: ").size(), 3u) << "every address but the empty one is a mistake";
}

TEST_F(IcmpPingTest, TheReplyTimeOfTheLoopbackIsMeasuredWithTheGivenClock) {
    if (!platform::IcmpPing::SystemAllowsPings()) GTEST_SKIP() << "this system does not allow datagram ICMP sockets";
    // These are the two sides of the probe's boundary, so the measurement must be exact to the
    // millisecond.
    for (auto reply : {119ms, 120ms}) {
        platform::IcmpPing ping("127.0.0.1", SteppingClock(reply));
        // The five seconds are real waiting time for the echo; they have no part in the measured
        // value.
        ASSERT_TRUE(Eventually([&] { return ping.isDone(); }, 5s));
        EXPECT_EQ(ping.time(), reply.count());
    }
}

TEST_F(IcmpPingTest, WhereThePlatformForbidsPingsItIsDoneAtOnceWithoutAReply) {
    // The opposite condition to the test above, so on a given system one of the two runs and the
    // other is skipped.
    if (platform::IcmpPing::SystemAllowsPings()) GTEST_SKIP() << "this system allows pings";
    platform::IcmpPing ping("127.0.0.1");
    EXPECT_TRUE(ping.isDone());
    EXPECT_EQ(ping.time(), -1);
    EXPECT_EQ(LinesStartingWith("Ping: this system does not allow pings").size(), 1u);
}

}  // namespace
}  // namespace lacquerly
