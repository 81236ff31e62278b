// The bridge off the game's thread: tasks posted to the UI thread as the game's own
// Runnable, threads the JVM does not know, and local references released everywhere.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "JniTestSupport.h"
#include "platform/Log.h"

namespace {

using jnitest::Recorded;
using platform::JavaObjectPtr;

using jnitest::kOverloads;

class JniUiThreadTest : public jnitest::BridgeTest {
protected:
    void SetUp() override {
        jnitest::BridgeTest::SetUp();
        activity = bridge->NewObject("android.app.Activity", {});
        ASSERT_TRUE(activity);
        // Making the activity leaves recorded calls of its own. Draining them here lets a case
        // compare the full list with its own calls.
        Recorded();
    }
    // A task that says, through the bridge, that it ran.
    std::function<void()> Saying(const std::string& what) {
        // Copied to a local first, because naming the member in the lambda would capture the
        // fixture's this pointer. The task thus shares ownership of the bridge.
        auto b = bridge;
        return [b, what] { b->CallVoid(b->NewObject(kOverloads, {}), "take", {what}); };
    }
    // Goes straight through JNI and not through the bridge, so that controlling the UI thread does
    // not depend on the code under test.
    static void CallUiThread(const char* method) {
        JNIEnv* env = jnitest::Env();
        jclass ui = env->FindClass("lacquerly/standins/UiThread");
        jmethodID id = ui ? env->GetStaticMethodID(ui, method, "()V") : nullptr;
        ASSERT_NE(id, nullptr) << method;
        env->CallStaticVoidMethod(ui, id);
        EXPECT_FALSE(env->ExceptionCheck()) << method;
        env->DeleteLocalRef(ui);
    }
    // Lives until the fixture is destroyed, which is after TearDown has dropped the bridge.
    JavaObjectPtr activity;
};

// The prefix tells which thread made each call: the post comes from [game], and both calls inside
// the task from [ui]. Activity#1 depends on the object names having been reset in SetUp.
TEST_F(JniUiThreadTest, ATaskIsPostedAsTheGamesRunnableAndRunsOnTheUiThread) {
    bridge->RunOnUiThread(activity, Saying("ran"));
    jnitest::DrainUiThread();
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"[game] Activity#1.runOnUiThread(com.lacquerly.game.NativeTask)",
                                                    "[ui] new Overloads()", "[ui] take(String) \"ran\""}));
}

TEST_F(JniUiThreadTest, RunOnUiThreadReturnsBeforeTheTaskRuns) {
    // Atomic because the UI thread writes it while this thread reads it. Capturing it by reference
    // is allowed only because the case drains the UI thread before it returns.
    std::atomic<bool> ran{false};
    // The UI thread is kept busy, so that the task can only run once it is let go.
    CallUiThread("hold");
    bridge->RunOnUiThread(activity, [&ran] { ran = true; });
    EXPECT_FALSE(ran) << "the task ran before the UI thread was free";
    // Must come before the drain, which would otherwise wait for a thread that is still held.
    CallUiThread("release");
    jnitest::DrainUiThread();
    EXPECT_TRUE(ran);
}

TEST_F(JniUiThreadTest, TasksRunOnceInTheOrderPosted) {
    for (const char* what : {"first", "second", "third"}) bridge->RunOnUiThread(activity, Saying(what));
    jnitest::DrainUiThread();
    std::vector<std::string> taken;
    // The posts and the constructor calls are recorded too, so only the lines that carry the order
    // are kept.
    for (const std::string& line : Recorded())
        if (line.find("take(") != std::string::npos) taken.push_back(line);
    EXPECT_EQ(taken, (std::vector<std::string>{"[ui] take(String) \"first\"", "[ui] take(String) \"second\"",
                                               "[ui] take(String) \"third\""}));
}

// The closure is freed whichever way the post ends: run, refused, or never made.
TEST_F(JniUiThreadTest, TheTaskIsFreedAfterItRuns) {
    // The closure holds a copy of the token. Once the case resets its own, the weak pointer
    // expires exactly when the last copy of the closure is destroyed.
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    bridge->RunOnUiThread(activity, [token] { ++*token; });
    token.reset();
    jnitest::DrainUiThread();
    EXPECT_TRUE(watch.expired());
}

TEST_F(JniUiThreadTest, ARefusedPostIsLoggedAndItsTaskFreedWithoutRunning) {
    jnitest::SetStaticBool("lacquerly/standins/Device", "refusePosts", true);
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    bridge->RunOnUiThread(activity, [token] { ++*token; });
    token.reset();
    jnitest::DrainUiThread();
    EXPECT_TRUE(watch.expired()) << "the refused task's closure leaked";
    EXPECT_TRUE(platform::Log::ContainsSubstring("posting to the UI thread: java.lang.IllegalStateException"));
}

// There is no drain before the check: nothing was posted, so the closure must already be gone when
// RunOnUiThread has returned.
TEST_F(JniUiThreadTest, WithoutAnActivityTheTaskIsDroppedAndLogged) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    bridge->RunOnUiThread(nullptr, [token] { ++*token; });
    token.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(platform::Log::ContainsSubstring("runOnUiThread without an activity"));
}

// The second task shows that the UI thread outlives the first one's C++ exception. The throwing
// task records no call of its own, so the last line belongs to the second.
TEST_F(JniUiThreadTest, ATaskThatThrowsIsLoggedAndTheNextOneRuns) {
    bridge->RunOnUiThread(activity, [] { throw std::runtime_error("no toast today"); });
    bridge->RunOnUiThread(activity, Saying("still here"));
    jnitest::DrainUiThread();
    EXPECT_TRUE(platform::Log::ContainsSubstring("a task on the UI thread failed: no toast today"));
    EXPECT_EQ(Recorded().back(), "[ui] take(String) \"still here\"");
}

// --- Threads the JVM does not know

class JniOtherThreadTest : public jnitest::BridgeTest {
protected:
    // getAllStackTraces has an entry for each live thread, attached native ones included, so the
    // text of its key set shows their names. The name looked for is the one the worker in the next
    // case reports for itself.
    bool NativeThreadAlive() {
        JavaObjectPtr threads = bridge->CallStaticObject("java.lang.Thread", "getAllStackTraces", {});
        JavaObjectPtr names = bridge->CallObject(bridge->CallObject(threads, "keySet", {}), "toString", {});
        return bridge->StringValue(names).find("lacquerly-native") != std::string::npos;
    }
};

TEST_F(JniOtherThreadTest, IsAttachedForItsCallsAndDetachedWhenItEnds) {
    std::string name;
    bool aliveDuring = false;
    // The worker attaches nothing itself: its first call through the bridge has to do it.
    std::thread worker([&] {
        JavaObjectPtr me = bridge->CallStaticObject("java.lang.Thread", "currentThread", {});
        name = bridge->StringValue(bridge->CallObject(me, "getName", {}));
        aliveDuring = NativeThreadAlive();
        bridge->CallStaticVoid(kOverloads, "staticOnly", {});
    });
    worker.join();
    EXPECT_EQ(name, "lacquerly-native");
    EXPECT_TRUE(aliveDuring);
    // Checked once, without waiting, because join returns only after the thread has ended.
    EXPECT_FALSE(NativeThreadAlive()) << "the thread is still attached after it ended";
    // The worker's call is marked [game] too, so the prefix sets the UI thread apart from the
    // others but does not name the worker.
    EXPECT_EQ(Recorded(), std::vector<std::string>{"[game] staticOnly()"});
}

// A JNI local reference is valid only on the thread that made it. madeThere is used here after its
// thread has ended, and madeHere is released on the worker, so neither handle can rest on a local
// reference.
TEST_F(JniOtherThreadTest, HandlesMayEndOnAnotherThreadThanTheirs) {
    JavaObjectPtr madeHere = bridge->NewObject(kOverloads, {});
    JavaObjectPtr madeThere;
    std::thread worker([&] {
        madeThere = bridge->NewObject(kOverloads, {7});
        madeHere.reset();
    });
    worker.join();
    bridge->CallVoid(madeThere, "take", {1});
    madeThere.reset();
    EXPECT_EQ(Recorded().back(), "[game] take(int) 1");
}

// -Xcheck:jni warns when a thread holds more than 32 local references at once: every
// operation below, run 40 times on one thread, would pass that if it kept even one. The
// fixture fails on the warning.
void EveryOperation(platform::AndroidBridge& bridge) {
    // Apart from this object, results are dropped within their own statement, so nothing here
    // holds them from one round to the next.
    JavaObjectPtr object = bridge.NewObject(kOverloads, {std::string("x")});
    bridge.CallVoid(object, "take", {std::string("text"), 3});
    bridge.CallVoid(object, "take", {object});
    bridge.StringValue(bridge.CallStaticObject(kOverloads, "echo", {std::string("echo")}));
    bridge.CallStaticVoid(kOverloads, "twice", {2});
    bridge.GetStaticInt(kOverloads, "COUNT");
    bridge.GetStaticObject(kOverloads, "NAME");
    bridge.CallObject(bridge.CallStaticObject(kOverloads, "make", {std::string("derived")}), "self", {});
    bridge.CurrentActivity();
    // and the failures
    bridge.NewObject("com.example.Missing", {});
    // Failures are repeated like the rest, since a path that leaves early can also keep a
    // reference.
    bridge.CallStaticVoid(kOverloads, "fail", {});
    bridge.CallVoid(object, "pick", {bridge.CallStaticObject(kOverloads, "make", {std::string("both")})});
    bridge.GetStaticInt(kOverloads, "MISSING");
    bridge.StringValue(object);
}

TEST_F(JniOtherThreadTest, NoOperationKeepsALocalReferenceOnTheGamesThread) {
    for (int i = 0; i < 40; ++i) EveryOperation(*bridge);
}

// All 40 rounds run on one thread, because detaching a thread frees its local references and would
// hide a leak if each round had its own.
TEST_F(JniOtherThreadTest, NoOperationKeepsALocalReferenceOnAnAttachedThread) {
    std::thread worker([&] {
        for (int i = 0; i < 40; ++i) EveryOperation(*bridge);
    });
    worker.join();
}

// The loop is inside a single task: the JVM frees local references when a native method returns to
// Java, so 40 separate tasks would each start from none.
TEST_F(JniOtherThreadTest, NoTaskKeepsALocalReferenceOnTheUiThread) {
    JavaObjectPtr activity = bridge->NewObject("android.app.Activity", {});
    auto b = bridge;
    bridge->RunOnUiThread(activity, [b] {
        for (int i = 0; i < 40; ++i) EveryOperation(*b);
    });
    jnitest::DrainUiThread();
    // Without this check the case would also pass if the task had never run.
    EXPECT_TRUE(platform::Log::ContainsSubstring("broken on purpose")) << "the task ran";
}

}  // namespace
