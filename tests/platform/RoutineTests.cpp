// Step routines and delayed calls: when they resume, how they stop, where in the frame.
#include "platform/EngineFixture.h"
#include "platform/Scheduler.h"

namespace {

using enginetest::EngineTest;
using enginetest::Journal;
using platform::GameObject;
using platform::Routine;
using platform::Time;

// A component whose Start runs whatever routine the test gives it.
class Host : public platform::Component {
public:
    // Also keeps the lambda alive. A coroutine made from a capturing lambda reads its captures
    // through the lambda object at every resume, so that object must last as long as the routine.
    std::function<Routine(Host&)> body;
    // Without a body it starts nothing, so a host can be loaded before its routine is assigned.
    void Start() override {
        if (body) StartCoroutine(body(*this));
    }
};

class RoutineTest : public EngineTest {
protected:
    // Loading does not run Start, so the body can still be set afterwards; the routine begins in
    // the first frame the test runs. The scene owns the returned host.
    Host* Spawn(std::function<Routine(Host&)> body) {
        Host* host = nullptr;
        LoadScene("Routines", [&](platform::Scene&) { host = GameObject::Create("Host")->AddComponent<Host>(); });
        host->body = std::move(body);
        return host;
    }
};

TEST_F(RoutineTest, TenWaitsOfHalfASecondEndAtExactlyFiveSeconds) {
    std::vector<long> resumedAt;
    double endedAt = -1;
    Spawn([&](Host&) -> Routine {
        for (int i = 0; i < 10; ++i) {
            co_await platform::WaitForSeconds(0.5f);
            resumedAt.push_back(Time::frameCount());
        }
        endedAt = Time::timeExact();
    });
    platform::Engine::RunFrames(400);
    // Started in frame 1 at time 0; 30 frames of 1/60 s make each half second.
    std::vector<long> expected;
    // Gives 31, 61 and so on up to 301. Each wait begins where the last one ended, so a wait that
    // ran one frame over would shift all later entries too.
    for (long k = 1; k <= 10; ++k) expected.push_back(1 + 30 * k);
    EXPECT_EQ(resumedAt, expected);
    // Frame 1 is at time 0, so frame 301 is at 300 / 60 = 5 seconds.
    EXPECT_NEAR(endedAt, 5.0, 1e-9);
}

struct TimedWaitCase {
    const char* name;
    bool realtime;
    float timeScale;
    // One second is 60 frames after the start in frame 1. At half speed scaled time needs 120
    // frames, giving 121; realtime ignores the scale and advances 1/60 s a frame, giving 61 even
    // at scale 0.
    long expectedFrame;
};
void PrintTo(const TimedWaitCase& c, std::ostream* os) { *os << c.name; }

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedWaitCase> {};

TEST_P(TimedWaitTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    const TimedWaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    long endedAt = -1;
    Spawn([&](Host&) -> Routine {
        if (c.realtime) co_await platform::WaitForSecondsRealtime(1.0f);
        else co_await platform::WaitForSeconds(1.0f);
        endedAt = Time::frameCount();
    });
    // Well past the latest expected frame, 121, so a wait that ends late reports its frame and
    // does not leave -1.
    platform::Engine::RunFrames(300);
    EXPECT_EQ(endedAt, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Waits, TimedWaitTest,
                         ::testing::Values(TimedWaitCase{"Scaled", false, 1.0f, 61},
                                           TimedWaitCase{"ScaledAtHalfSpeed", false, 0.5f, 121},
                                           TimedWaitCase{"RealtimeAtHalfSpeed", true, 0.5f, 61},
                                           TimedWaitCase{"RealtimeWhilePaused", true, 0.0f, 61}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, NextFrameAndWaitUntil) {
    bool open = false;
    std::vector<long> frames;
    Spawn([&](Host&) -> Routine {
        frames.push_back(Time::frameCount());
        co_await platform::NextFrame();
        frames.push_back(Time::frameCount());
        co_await platform::WaitUntil([&] { return open; });
        frames.push_back(Time::frameCount());
    });
    platform::Engine::RunFrames(5);
    // Set between frames 5 and 6, so the condition is first found true in frame 6.
    open = true;
    platform::Engine::RunFrames(2);
    EXPECT_EQ(frames, (std::vector<long>{1, 2, 6})) << "a routine runs at once up to its first wait";
}

// A component with a named routine that counts frames.
class Counter : public platform::Component {
public:
    int named = 0, anonymous = 0;
    platform::RoutineHandle handle;
    void RegisterMethods() override { RoutineMethod("Count", &Counter::Count); }
    // Starts the same loop in two ways: by registered name, and from a routine object without a
    // name, for which the handle is kept.
    void Start() override {
        StartCoroutine("Count");
        handle = StartCoroutine(CountInto(anonymous));
    }
    // Not a coroutine itself: it passes on the routine made by CountInto, tied to the field for
    // the named count.
    Routine Count() { return CountInto(named); }
    // The coroutine keeps the reference and not a copy of the number, so the counter must outlive
    // the routine. Here both counters are fields of the component that runs it.
    static Routine CountInto(int& counter) {
        for (;;) {
            ++counter;
            co_await platform::NextFrame();
        }
    }
};

TEST_F(EngineTest, RoutinesStopByNameAndByHandle) {
    Counter* counter = nullptr;
    LoadScene("Stops", [&](platform::Scene&) { counter = GameObject::Create("Counter")->AddComponent<Counter>(); });
    platform::Engine::RunFrames(3);
    ASSERT_EQ(counter->named, 3);
    ASSERT_EQ(counter->anonymous, 3);
    ASSERT_TRUE(counter->handle);

    // Frames 4 and 5 then raise the anonymous count from 3 to 5, while the named one stays at 3.
    counter->StopCoroutine("Count");
    platform::Engine::RunFrames(2);
    EXPECT_EQ(counter->named, 3) << "stopped by name";
    EXPECT_EQ(counter->anonymous, 5) << "stopping by name leaves routines of other names running";

    counter->StopCoroutine(counter->handle);
    platform::Engine::RunFrames(2);
    EXPECT_EQ(counter->anonymous, 5) << "stopped by handle";
    // A handle may still be asked about after its routine has been stopped; it then counts as not
    // running.
    EXPECT_FALSE(platform::Scheduler::IsRunning(counter->handle));
}

TEST_F(EngineTest, StartingAnUnknownRoutineOrOnAnInactiveObjectIsLoggedAndIgnored) {
    Counter* counter = nullptr;
    LoadScene("Stops", [&](platform::Scene&) { counter = GameObject::Create("Counter")->AddComponent<Counter>(); });
    // No frame has run, so Start has not begun anything and these calls stand alone. A refused
    // start returns a handle that tests false.
    EXPECT_FALSE(counter->StartCoroutine("Nope"));
    EXPECT_TRUE(platform::Log::ContainsSubstring("no routine named \"Nope\" on Counter"));
    // Count is a registered name, so from here on the inactive object is the one reason to refuse
    // it.
    counter->gameObject().SetActive(false);
    EXPECT_FALSE(counter->StartCoroutine("Count"));
    EXPECT_TRUE(platform::Log::Contains(
        "WARNING: Coroutine couldn't be started because the game object 'Counter' is inactive!"));
}

// Two waits put its end two frames after its beginning. The log is held by reference and must
// outlive the routine.
Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner begins@" + std::to_string(Time::frameCount()));
    co_await platform::NextFrame();
    co_await platform::NextFrame();
    log.push_back("inner ends@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEndBeforeItsParentGoesOn) {
    std::vector<std::string> log;
    Spawn([&](Host&) -> Routine {
        log.push_back("outer begins@" + std::to_string(Time::frameCount()));
        // Awaiting starts the nested routine in the same step, without a frame between. When it
        // ends in frame 3, the outer one goes on in that frame as well, so nesting costs no extra
        // frame.
        co_await Inner(log);
        log.push_back("outer goes on@" + std::to_string(Time::frameCount()));
        co_await platform::NextFrame();
        log.push_back("outer ends@" + std::to_string(Time::frameCount()));
    });
    platform::Engine::RunFrames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins@1", "inner begins@1", "inner ends@3", "outer goes on@3",
                                             "outer ends@4"}));
}

TEST_F(RoutineTest, StoppingTheParentStopsTheNestedRoutine) {
    std::vector<std::string> log;
    Host* host = Spawn([&](Host&) -> Routine {
        co_await Inner(log);
        log.push_back("outer goes on");
    });
    platform::Engine::RunFrames(2);
    // After frame 2 the nested routine stands at its second wait. Stopping the outer one must drop
    // it too, otherwise frame 3 would log its end.
    host->StopAllCoroutines();
    platform::Engine::RunFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"inner begins@1"}));
}

// ---------------------------------------------------------------------------------------
// Stops that take effect at once

// What a stopping routine saw, kept outside it: a destroyed host is gone after the frame.
struct Tally {
    // The fields below start with values the tests do not accept, true and -1, so a routine that
    // never reaches its stop fails the checks.
    int steps = 0;
    bool runningAfterStop = true;
    int countAfterStop = -1;
};

// A routine named "Steps" that counts its steps and, in its third, hands itself to `stop`.
class SelfStopper : public platform::Component {
public:
    std::function<void(SelfStopper&)> stop;
    Tally* tally = nullptr;
    int stopAtStep = 3;
    platform::WaitKind waitKind = platform::WaitKind::NextFrame;
    platform::RoutineHandle handle;

    // The name is given here directly, without registration, so that stopping and counting by name
    // work. The handle is stored only once StartCoroutine returns, so it is still empty while the
    // first step runs.
    void Begin() { handle = StartCoroutine(Steps(), "Steps"); }
    Routine Steps() {
        // Bound once, so the lines after the stop write to the test's tally without going through
        // the component.
        Tally& t = *tally;
        for (;;) {
            ++t.steps;
            if (t.steps == stopAtStep) {
                // Copied before the stop, so that the question below concerns this routine
                // whatever the stop does to the component.
                const platform::RoutineHandle mine = handle;
                // Called from inside the routine it stops. The step goes on afterwards and uses
                // its locals, so the stop may not free the coroutine before the next wait is
                // reached.
                stop(*this);
                t.runningAfterStop = platform::Scheduler::IsRunning(mine);
                t.countAfterStop = platform::Scheduler::RunningCount(*this, "Steps");
            }
            // Still reached after a stop. The wait must not bring the routine back, whether it is
            // for the next frame or for the end of this one.
            if (waitKind == platform::WaitKind::EndOfFrame) co_await platform::EndOfFrame();
            else co_await platform::NextFrame();
        }
    }
};

// The same, with the stop inside a routine it awaits.
Routine StopFromNested(SelfStopper& host, std::vector<std::string>& log) {
    // Waits first, so that StartCoroutine has returned and the host's handle is set before the
    // stop by handle needs it.
    co_await platform::NextFrame();
    // The stop concerns the outer routine, which is suspended while this one runs. This step
    // finishes, so the first log line appears and the second must not.
    host.stop(host);
    log.push_back("nested goes on to its wait");
    co_await platform::NextFrame();
    log.push_back("nested resumed after its stop");
}

struct SelfStopCase {
    const char* name;
    std::function<void(SelfStopper&)> stop;
};
void PrintTo(const SelfStopCase& c, std::ostream* os) { *os << c.name; }

// The rows serve both the parameterised tests and the loop over first steps. Two of them reach for
// the transform's parent, so a host must be created below another object.
const SelfStopCase kSelfStops[] = {
    SelfStopCase{"ByName", [](SelfStopper& h) { h.StopCoroutine("Steps"); }},
    SelfStopCase{"ByHandle", [](SelfStopper& h) { h.StopCoroutine(h.handle); }},
    SelfStopCase{"All", [](SelfStopper& h) { h.StopAllCoroutines(); }},
    SelfStopCase{"ItsObjectSwitchedOff", [](SelfStopper& h) { h.gameObject().SetActive(false); }},
    SelfStopCase{"AParentSwitchedOff", [](SelfStopper& h) { h.transform().parent()->gameObject().SetActive(false); }},
    SelfStopCase{"ItsObjectDestroyed", [](SelfStopper& h) { GameObject::Destroy(&h.gameObject()); }},
    SelfStopCase{"ItsComponentDestroyed", [](SelfStopper& h) { GameObject::Destroy(&h); }},
    SelfStopCase{"AParentDestroyed", [](SelfStopper& h) { GameObject::Destroy(&h.transform().parent()->gameObject()); }},
};

class SelfStopTest : public EngineTest, public ::testing::WithParamInterface<SelfStopCase> {
protected:
    SelfStopper* Make() {
        // A test may call this more than once, and counts left from an earlier round would spoil
        // the next.
        tally = {};
        SelfStopper* host = nullptr;
        LoadScene("SelfStop", [&](platform::Scene&) {
            GameObject* parent = GameObject::Create("Parent");
            host = GameObject::Create("Stopper", parent)->AddComponent<SelfStopper>();
        });
        host->stop = GetParam().stop;
        host->tally = &tally;
        return host;
    }
    Tally tally;
};

TEST_P(SelfStopTest, ARoutineThatStopsItselfFinishesThatStepAndNeverResumes) {
    // The two kinds resume at different points of the frame, so a stop has to be honoured in both.
    for (platform::WaitKind kind : {platform::WaitKind::NextFrame, platform::WaitKind::EndOfFrame}) {
        SCOPED_TRACE(kind == platform::WaitKind::NextFrame ? "waiting for the next frame"
                                                           : "waiting for the frame's end");
        SelfStopper* host = Make();
        host->waitKind = kind;
        // Step 1 runs inside this call. The next two frames bring steps 2 and 3, the third stops
        // the routine, and the remaining frames would show a wrong resume as a count above 3.
        host->Begin();
        platform::Engine::RunFrames(6);
        EXPECT_EQ(tally.steps, 3) << "the routine ran on after stopping itself";
        EXPECT_FALSE(tally.runningAfterStop) << "a stopped routine still counts as running";
        EXPECT_EQ(tally.countAfterStop, 0) << "a stopped routine is still counted under its name";
    }
}

// Every stop but the one by handle, which the routine cannot have before StartCoroutine returns.
TEST_F(EngineTest, AStopInItsVeryFirstStepEndsARoutineInsideStartCoroutine) {
    for (const SelfStopCase& c : kSelfStops) {
        if (std::string(c.name) == "ByHandle") continue;
        SCOPED_TRACE(c.name);
        Tally tally;
        SelfStopper* host = nullptr;
        LoadScene("FirstStep", [&](platform::Scene&) {
            host = GameObject::Create("Stopper", GameObject::Create("Parent"))->AddComponent<SelfStopper>();
        });
        host->stop = c.stop;
        host->tally = &tally;
        // Moves the stop into the step that runs inside StartCoroutine, before the routine has
        // waited even once.
        host->stopAtStep = 1;
        host->Begin();
        // Checked before a frame is run, to show that the step and its stop were over when Begin
        // returned.
        EXPECT_EQ(tally.steps, 1);
        EXPECT_FALSE(tally.runningAfterStop);
        platform::Engine::RunFrames(3);
        EXPECT_EQ(tally.steps, 1) << "a routine that stopped itself before its first wait ran on";
    }
}

TEST_P(SelfStopTest, AStopFromInsideANestedRoutineEndsTheWholeChain) {
    SelfStopper* host = Make();
    std::vector<std::string> log;
    bool parentWentOn = false;
    // The lambda here is a temporary that is gone after this statement, while the routine lives
    // on. It therefore captures nothing and takes what it needs as parameters, which the coroutine
    // keeps; the references lead to objects that outlast the run.
    host->handle = host->StartCoroutine(
        [](SelfStopper& h, std::vector<std::string>& l, bool& after) -> Routine {
            co_await StopFromNested(h, l);
            after = true;
        }(*host, log, parentWentOn),
        "Steps");
    // The chain starts at once and stops itself when the first of these frames resumes it; the
    // others give it the chance to go on wrongly.
    platform::Engine::RunFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"nested goes on to its wait"}));
    EXPECT_FALSE(parentWentOn) << "the awaiting routine went on after a stop from its nested one";
}

INSTANTIATE_TEST_SUITE_P(Stops, SelfStopTest, ::testing::ValuesIn(kSelfStops),
                         [](const auto& info) { return std::string(info.param.name); });

// Destroyed by someone else during Update: the object lives on to the end of the frame, but
// its routine waiting for that end is not resumed.
class OutsideDestroyer : public platform::Component {
public:
    platform::Ref<GameObject> target;
    void Update() override {
        // Acts in Update, ahead of the frame's end, where the watched routine would next resume.
        if (target && Time::frameCount() == 2) GameObject::Destroy(target.get());
    }
};

TEST_F(EngineTest, ARoutineOfAnObjectDestroyedFromOutsideIsNotResumedLaterInThatFrame) {
    Tally tally;
    SelfStopper* host = nullptr;
    LoadScene("Destroyed", [&](platform::Scene&) {
        host = GameObject::Create("Stopper")->AddComponent<SelfStopper>();
        GameObject::Create("OutsideDestroyer")->AddComponent<OutsideDestroyer>()->target = &host->gameObject();
    });
    // Does nothing, but must be set: a wrong third step would call it, and an empty std::function
    // throws. This way the mistake shows as a count of 3.
    host->stop = [](SelfStopper&) {};
    host->tally = &tally;
    host->waitKind = platform::WaitKind::EndOfFrame;
    host->Begin();  // step 1 now; step 2 at the end of frame 1
    platform::Engine::RunFrames(3);
    EXPECT_EQ(tally.steps, 2) << "the routine of an object destroyed in frame 2 resumed at the end of frame 2";
}

// ---------------------------------------------------------------------------------------
// End of frame

class FrameWatcher : public platform::Component {
public:
    // Asked for again in every frame, so that both frames of the test draw.
    void Update() override { platform::Engine::RequestRender(); }
    void LateUpdate() override { Journal::Note("frame", "late"); }
};

TEST_F(RoutineTest, AnEndOfFrameWaitResumesAfterTheFrameIsDrawn) {
    LoadScene("EndOfFrame", [](platform::Scene&) {
        GameObject* o = GameObject::Create("Watcher");
        o->AddComponent<FrameWatcher>();
        // Shares the author name with the watcher and the routine, so that one list shows the
        // order of all three.
        o->AddComponent<enginetest::DrawProbe>()->label = "frame";
        GameObject::Create("Host")->AddComponent<Host>()->body = [](Host&) -> Routine {
            for (;;) {
                co_await platform::EndOfFrame();
                Journal::Note("frame", "end of frame");
            }
        };
    });
    platform::Engine::RunFrames(2);
    EXPECT_EQ(Journal::Of("frame"),
              (std::vector<std::string>{"late@1", "draw@1", "end of frame@1", "late@2", "draw@2", "end of frame@2"}));
}

// Paints its quad a different colour every frame.
class Blinker : public enginetest::ColourQuad {
public:
    // Odd frames are blue and even ones red, so neighbouring frames differ in the red channel, 0
    // against 255, and a picture one frame old gives the wrong value.
    void Update() override { color = Time::frameCount() % 2 == 0 ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 1); }
};

class CaptureTest : public RoutineTest {
protected:
    platform::EngineOptions Options() const override {
        platform::EngineOptions options = RoutineTest::Options();
        // A tenth of the 1080 x 1920 canvas each way. The proportions stay the same, so the view
        // fills the output without bars.
        options.width = 108;
        options.height = 192;
        return options;
    }
};

TEST_F(CaptureTest, ACaptureAtTheEndOfTheFrameShowsThatFrame) {
    std::vector<std::pair<long, int>> redAt;  // frame, red channel at the centre
    LoadScene("Capture", [&](platform::Scene&) {
        GameObject* quad = GameObject::Create("Quad");
        quad->transform().isRect = true;
        // At this output size 400 units are 40 pixels, which covers the centre pixel with room to
        // spare.
        quad->transform().sizeDelta = {400, 400};
        quad->AddComponent<Blinker>();
        GameObject::Create("Host")->AddComponent<Host>()->body = [&](Host&) -> Routine {
            for (int i = 0; i < 3; ++i) {
                co_await platform::EndOfFrame();
                // Taken in frames 1, 2 and 3, after Update has set the colour. The test requests
                // no render of its own.
                platform::TexturePtr frame = platform::Engine::CaptureFrame();
                redAt.emplace_back(Time::frameCount(), frame->GetPixel(frame->width() / 2, frame->height() / 2).r);
            }
        };
    });
    platform::Engine::RunFrames(4);
    EXPECT_EQ(redAt, (std::vector<std::pair<long, int>>{{1, 0}, {2, 255}, {3, 0}}));
}

// ---------------------------------------------------------------------------------------
// Delayed calls

class Caller : public platform::Component {
public:
    // Makes the names known to Invoke. The journal adds the frame, so a call in frame 61 reads
    // Fire@61.
    void RegisterMethods() override {
        Method("Fire", [] { Journal::Note("Caller", "Fire"); });
        Method("Other", [] { Journal::Note("Caller", "Other"); });
    }
};

struct InvokeCase {
    const char* name;
    std::function<void(Caller&)> atStart;    // frame 1
    // May be empty; cases that change nothing halfway pass nullptr.
    std::function<void(Caller&)> atFrame30;  // between frames 30 and 31
    std::vector<std::string> expected;       // over 80 frames
};
void PrintTo(const InvokeCase& c, std::ostream* os) { *os << c.name; }

class InvokeTest : public EngineTest, public ::testing::WithParamInterface<InvokeCase> {};

TEST_P(InvokeTest, ADelayedCallByNameFiresOnTimeUnlessCancelled) {
    const InvokeCase& c = GetParam();
    Caller* caller = nullptr;
    LoadScene("Invoke", [&](platform::Scene&) { caller = GameObject::Create("Caller")->AddComponent<Caller>(); });
    // Brings the scene to frame 1 at time 0, the origin from which the expected frames are
    // counted.
    platform::Engine::RunFrames(1);
    c.atStart(*caller);
    // Ends at frame 30, half a second before calls with a one-second delay are due, so a
    // cancellation still finds them pending.
    platform::Engine::RunFrames(29);
    if (c.atFrame30) c.atFrame30(*caller);
    platform::Engine::RunFrames(50);
    EXPECT_EQ(Journal::Of("Caller"), c.expected);
}

// For Repeating, the delay of 0.5 s is 30 frames, so the first call is in frame 31; 0.25 s is 15
// frames, which gives 46, 61 and 76. The next would be frame 91, beyond the 80 that are run.
INSTANTIATE_TEST_SUITE_P(
    Calls, InvokeTest,
    ::testing::Values(
        // Called after frame 1 (time 0): one second later is frame 61.
        InvokeCase{"OnceAfterASecond", [](Caller& c) { c.Invoke("Fire", 1.0f); }, nullptr, {"Fire@61"}},
        InvokeCase{"WithoutDelayInTheNextFrame", [](Caller& c) { c.Invoke("Fire", 0.0f); }, nullptr, {"Fire@2"}},
        InvokeCase{"CancelledByName",
                   [](Caller& c) {
                       c.Invoke("Fire", 1.0f);
                       c.Invoke("Other", 1.0f);
                   },
                   [](Caller& c) { c.CancelInvoke("Fire"); },
                   {"Other@61"}},
        InvokeCase{"AllCancelled",
                   [](Caller& c) {
                       c.Invoke("Fire", 1.0f);
                       // Due in frame 1 + 45 = 46, so both calls are still waiting when the
                       // cancellation comes after frame 30.
                       c.Invoke("Other", 0.75f);
                   },
                   [](Caller& c) { c.CancelInvoke(); },
                   {}},
        InvokeCase{"Repeating",
                   [](Caller& c) { c.InvokeRepeating("Fire", 0.5f, 0.25f); },
                   nullptr,
                   {"Fire@31", "Fire@46", "Fire@61", "Fire@76"}},
        InvokeCase{"OwnerDestroyedFirst",
                   [](Caller& c) { c.Invoke("Fire", 1.0f); },
                   [](Caller& c) { GameObject::Destroy(&c.gameObject()); },
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, IsInvokingUntilTheCallAndAnUnknownMethodIsLogged) {
    Caller* caller = nullptr;
    LoadScene("Invoke", [&](platform::Scene&) { caller = GameObject::Create("Caller")->AddComponent<Caller>(); });
    // Asked for before the first frame. Frame 1 is still time 0, so half a second ends in frame
    // 31, the last one run below.
    caller->Invoke("Fire", 0.5f);
    // This name is not registered. The warning is looked for at the end, so the test accepts it
    // either at this call or when the delay is over.
    caller->Invoke("Missing", 0.5f);
    EXPECT_TRUE(caller->IsInvoking("Fire"));
    platform::Engine::RunFrames(31);
    EXPECT_FALSE(caller->IsInvoking("Fire"));
    EXPECT_EQ(Journal::Of("Caller"), (std::vector<std::string>{"Fire@31"}));
    EXPECT_TRUE(platform::Log::Contains("WARNING: Trying to Invoke method: Missing couldn't be called."));
}

}  // namespace
