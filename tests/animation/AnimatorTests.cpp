// Animators: parameter-driven transitions, clip values, events, state behaviours, and what
// activation does to them. Every frame is 1/60 s (the headless fixed step).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "support/HeadlessEngineTest.h"

namespace lacquerly::testing {
namespace {

using platform::AnimationClip;
using platform::AnimatorController;
using platform::GameObject;

// Drives animators through the headless engine loop and checks what they leave behind: state
// names, clip times, transforms, colours, log lines and callback counts. A typical test builds a
// controller in code, attaches it with AddAnimator, advances whole frames and reads the result.
// Order matters: the controller must be in place before the object is activated, and parameters
// must be set after that, because activation puts them back to their defaults. The event receiver
// and the two state behaviours are probes that turn callbacks into counters, records or parameter
// changes.
constexpr int kFps = 60;
// Adding 0.5 before the cast rounds a non-negative duration to the nearest frame. Plain truncation
// would lose a frame whenever a product such as 0.15 * 60 came out just under 9.
int FramesIn(double seconds) { return static_cast<int>(seconds * kFps + 0.5); }

// Counts calls of the animation-event methods it offers.
class EventReceiver : public platform::Component {
public:
    int loads = 0;
    int resets = 0;
    // Clips name their events by text, so the strings here have to match those given to AddEvent
    // and AddEndEvent.
    void RegisterMethods() override {
        Method("LoadScene", &EventReceiver::LoadScene);
        Method("ResetObject", &EventReceiver::ResetObject);
    }
    void LoadScene() { ++loads; }
    void ResetObject() {
        ++resets;
        // This switches the object off from inside the event call, while its animator is still
        // working through the frame's events.
        gameObject().SetActive(false);
    }
};

// Records every state entry it sees.
class EntryRecorder : public platform::StateBehaviour {
public:
    // The animator's address is kept with the name because a behaviour belongs to a controller,
    // and several animators can use one controller. The pointer does not own the animator and is
    // only good for comparison while that lives.
    std::vector<std::pair<platform::Animator*, std::string>> entries;
    void OnStateEnter(platform::Animator& animator, const std::string& stateName) override {
        entries.emplace_back(&animator, stateName);
    }
};

// Picks an idle variant on entry, as the game's random idle behaviour does.
class PickIdle : public platform::StateBehaviour {
public:
    // The value the next entry writes. It has to be set before the state is entered, which for a
    // default state means before activation.
    int next = 0;
    // The parameter is written during the entry itself, so a condition on the way out of the state
    // already sees it when transitions are next checked.
    void OnStateEnter(platform::Animator& animator, const std::string&) override {
        animator.SetInteger("IdleIndex", next);
    }
};

class AnimatorScene : public ::testsupport::HeadlessEngineTest {
protected:
    platform::EngineOptions Options() const override { return {.headless = true, .width = 108, .height = 192}; }
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        // The builder lambda adds nothing, so the objects under test come from the test bodies.
        LoadScene("AnimationTest", [](platform::Scene&) {});
    }

    // As a scene file sets one up: the controller is in place when the object becomes active,
    // so the default state is entered at once, at time 0.
    static platform::Animator* AddAnimator(GameObject* o, std::shared_ptr<AnimatorController> controller) {
        // Switched off first, so that adding the component cannot activate an animator that has no
        // controller yet. The SetActive(true) below then becomes the moment of first entry.
        o->SetActive(false);
        auto* a = o->AddComponent<platform::Animator>();
        a->controller = std::move(controller);
        o->SetActive(true);
        return a;
    }

    // A pop-up's controller: "Closed" (scale 0) and "Open" (grows to 1 in 0.25 s), driven by
    // "IsOpen"; `onOpen` runs on each entry of "Open".
    static std::shared_ptr<AnimatorController> MenuController(std::shared_ptr<platform::StateBehaviour> onOpen = {}) {
        auto closed = std::make_shared<AnimationClip>("Closed");
        // The single key holds scale 0 for as long as the state lasts, so going from Open to
        // Closed hides the pop-up in one step instead of shrinking it. The empty path means the
        // animator's own object.
        closed->AddScaleKey("", 0, glm::vec3(0));
        auto open = std::make_shared<AnimationClip>("Open");
        open->AddScaleKey("", 0, glm::vec3(0)).AddScaleKey("", 0.25f, glm::vec3(1));
        auto c = std::make_shared<AnimatorController>("Menu");
        // Closed is added first and is the state entered on activation; the reactivation test
        // depends on that.
        c->AddState("Closed", closed);
        auto& openState = c->AddState("Open", open);
        // A null behaviour adds nothing, so MenuController() gives a plain menu. The state is
        // changed through the reference AddState returned, before anything else is added to the
        // controller.
        if (onOpen) openState.behaviours.push_back(onOpen);
        c->AddBool("IsOpen");
        // The two conditions are opposites on one bool, so a held value settles: with IsOpen true,
        // Closed leaves for Open, and the only way out of Open needs false.
        c->AddTransition("Closed", "Open").WhenTrue("IsOpen");
        c->AddTransition("Open", "Closed").WhenFalse("IsOpen");
        return c;
    }
};

// --- Parameters and transitions ----------------------------------------------------------

TEST_F(AnimatorScene, IsOpenSwitchesBetweenClosedAndOpen) {
    GameObject* popUp = GameObject::Create("PopUp");
    platform::Animator* animator = AddAnimator(popUp, MenuController());
    platform::Engine::RunFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Closed");
    EXPECT_EQ(popUp->transform().localScale, glm::vec3(0));

    animator->SetBool("IsOpen", true);
    EXPECT_TRUE(animator->GetBool("IsOpen"));
    platform::Engine::RunFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Open");
    // These 30 frames run well past the 0.25 s of growth. A state re-entered on each frame would
    // stay near scale 0, so the full size checked below shows both that the state was left running
    // and that the last key holds.
    platform::Engine::RunFrames(FramesIn(0.5));
    EXPECT_EQ(animator->currentStateName(), "Open") << "a held bool does not restart the state";
    EXPECT_FLOAT_EQ(popUp->transform().localScale.x, 1.0f) << "the opening clip ends fully grown";

    animator->SetBool("IsOpen", false);
    platform::Engine::RunFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Closed");
    EXPECT_EQ(popUp->transform().localScale, glm::vec3(0));
}

TEST_F(AnimatorScene, ExitTimeWaitsForTheClipToEnd) {
    auto intro = std::make_shared<AnimationClip>("Intro", 0.5f);
    auto c = std::make_shared<AnimatorController>("Intro");
    c->AddState("Intro", intro);
    c->AddState("Idle");
    // No parameter is involved here; the end of the clip alone releases the transition.
    c->AddTransition("Intro", "Idle").AfterExitTime();
    platform::Animator* animator = AddAnimator(GameObject::Create("Logo"), c);
    // 0.5 s is 30 frames, so this stops one short of the end, at 29/30 of the clip. The comparison
    // needs a small tolerance because 1/60 has no exact binary value and the steps add up.
    platform::Engine::RunFrames(FramesIn(0.5) - 1);
    EXPECT_EQ(animator->currentStateName(), "Intro");
    EXPECT_NEAR(animator->normalizedTime(), 29.0f / 30.0f, 1e-4f);
    platform::Engine::RunFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "30 frames of 1/60 s reach the end of a 0.5 s clip";
}

TEST_F(AnimatorScene, IntegerConditionsAndAnyStateTransitions) {
    auto c = std::make_shared<AnimatorController>("Idles");
    c->AddState("Start");
    for (int i = 0; i < 3; ++i)
        c->AddState("Idle" + std::to_string(i), std::make_shared<AnimationClip>("Idle", 0.5f, true));
    // The start value -1 equals none of 0, 1 and 2 and is not above 5, so Start holds until a step
    // sets the index. A start value of 0 would send it to Idle0 straight away.
    c->AddInteger("IdleIndex", -1);
    for (int i = 0; i < 3; ++i) c->AddAnyStateTransition("Idle" + std::to_string(i)).WhenEquals("IdleIndex", i);
    // Values from 3 to 5 match no rule at all; 9 is above 5 and leads back to Start from whichever
    // idle is playing.
    c->AddAnyStateTransition("Start").When("IdleIndex", platform::ConditionMode::Greater, 5);
    platform::Animator* animator = AddAnimator(GameObject::Create("Hint"), c);
    platform::Engine::RunFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Start");

    // The walk goes to Idle2, then Idle0, stays there on a repeated 0, returns to Start through
    // the greater-than rule and leaves again for Idle1. Each step gets a single frame, so a
    // transition has to be taken in the first frame after its parameter changes.
    struct Step {
        int index;
        const char* expected;
    } steps[] = {{2, "Idle2"}, {0, "Idle0"}, {0, "Idle0"}, {9, "Start"}, {1, "Idle1"}};
    for (const Step& s : steps) {
        animator->SetInteger("IdleIndex", s.index);
        platform::Engine::RunFrames(1);
        EXPECT_EQ(animator->currentStateName(), s.expected) << "IdleIndex " << s.index;
        EXPECT_EQ(animator->GetInteger("IdleIndex"), s.index);
    }
    // 60 frames take a looping 0.5 s clip through about two passes. If IdleIndex 1 kept
    // re-entering Idle1, the time would be thrown back on every frame and never get near 1.5.
    platform::Engine::RunFrames(FramesIn(1.0));
    EXPECT_GT(animator->normalizedTime(), 1.5f) << "a held any-state condition must not re-enter its own state";
}

TEST_F(AnimatorScene, TriggerFiresOneTransitionAndIsUsedUp) {
    auto c = std::make_shared<AnimatorController>("Rings");
    c->AddState("RingsIdle");
    c->AddState("RingsSelect");
    c->AddTrigger("Go");
    c->AddTransition("RingsIdle", "RingsSelect").WhenTrue("Go");
    c->AddTransition("RingsSelect", "RingsIdle").WhenTrue("Go");
    platform::Animator* animator = AddAnimator(GameObject::Create("Rings"), c);
    // Set once, and only after AddAnimator has activated the object, so the activation reset
    // cannot come between setting and use. Both transitions wait on this same trigger.
    animator->SetTrigger("Go");
    platform::Engine::RunFrames(3);
    EXPECT_EQ(animator->currentStateName(), "RingsSelect") << "a trigger that stayed set would bounce back";
}

TEST_F(AnimatorScene, PlayEntersAStateAtOnceAndRefusesWhatItCannotDo) {
    GameObject* popUp = GameObject::Create("PopUp");
    platform::Animator* animator = AddAnimator(popUp, MenuController());
    platform::Engine::RunFrames(1);
    // The second argument is a fraction of the clip, not seconds: half of 0.25 s is 0.125 s, where
    // a scale growing from 0 to 1 reads 0.5. As seconds it would lie past the last key and give 1.
    // No frame is run before the checks, so the value must come from Play itself.
    animator->Play("Open", 0.5f);
    EXPECT_EQ(animator->currentStateName(), "Open");
    EXPECT_FLOAT_EQ(popUp->transform().localScale.x, 0.5f) << "Play applies the state's frame before it returns";

    // An unknown state name leaves the current state playing and puts the name in the log.
    animator->Play("NoSuchState");
    EXPECT_EQ(animator->currentStateName(), "Open");
    EXPECT_TRUE(platform::Log::ContainsSubstring("NoSuchState"));

    popUp->SetActive(false);
    animator->Play("Open");
    EXPECT_EQ(animator->currentStateName(), "") << "an inactive animator plays nothing";

    // Writing an undeclared parameter does not create it: reading it back gives false, and the log
    // quotes its name.
    animator->SetBool("Missing", true);
    EXPECT_FALSE(animator->GetBool("Missing"));
    EXPECT_TRUE(platform::Log::ContainsSubstring("\"Missing\""));
}

// --- Activation --------------------------------------------------------------------------

TEST_F(AnimatorScene, ReactivationRestartsTheDefaultStateWithDefaultParameters) {
    GameObject* popUp = GameObject::Create("PopUp");
    platform::Animator* animator = AddAnimator(popUp, MenuController());
    animator->SetBool("IsOpen", true);
    // By now the pop-up is open and fully grown, so the closed state, false bool and zero scale
    // found later can only come from the reactivation.
    platform::Engine::RunFrames(FramesIn(0.5));
    ASSERT_EQ(animator->currentStateName(), "Open");

    popUp->SetActive(false);
    platform::Engine::RunFrames(5);
    popUp->SetActive(true);
    // No frame runs between switching on and these checks. The parameter reset, the entry of the
    // default state and its first clip values therefore all have to happen inside SetActive;
    // otherwise the pop-up would show at its old full size for a moment.
    EXPECT_EQ(animator->currentStateName(), "Closed");
    EXPECT_FALSE(animator->GetBool("IsOpen"));
    EXPECT_EQ(popUp->transform().localScale, glm::vec3(0)) << "the default state's first frame shows at once";

    // The pop-up way: switch on, then open.
    popUp->SetActive(false);
    popUp->SetActive(true);
    // The bool has to follow SetActive(true). Set before it, the value would be wiped by the reset
    // and the menu would stay closed.
    animator->SetBool("IsOpen", true);
    platform::Engine::RunFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Open");
}

TEST_F(AnimatorScene, InactiveAnimatorDoesNotAdvance) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* popUp = GameObject::Create("PopUp", holder);
    platform::Animator* animator = AddAnimator(popUp, MenuController());
    platform::Engine::RunFrames(1);
    animator->SetBool("IsOpen", true);
    // Only the parent is switched off. The pop-up's own flag stays on, so this covers inactivity
    // inherited from above.
    holder->SetActive(false);
    platform::Engine::RunFrames(10);
    EXPECT_EQ(animator->currentStateName(), "");
    // The animator is disabled while its parent is still off, so that switching the parent on
    // meets a disabled component. Being active in the scene is not enough to play; both are
    // needed.
    animator->SetEnabled(false);
    holder->SetActive(true);
    platform::Engine::RunFrames(10);
    EXPECT_EQ(animator->currentStateName(), "") << "a disabled animator stays still";
    // Enabling enters the default state at once, just as activation does, without waiting for a
    // frame.
    animator->SetEnabled(true);
    EXPECT_EQ(animator->currentStateName(), "Closed");
}

TEST_F(AnimatorScene, CopiesOfATemplatePlayOnTheirOwn) {
    GameObject* original = GameObject::Create("PopUp");
    AddAnimator(original, MenuController());
    GameObject* copy = GameObject::Instantiate(*original);
    platform::Engine::RunFrames(1);
    // Both animators stem from one controller, but the bool is set on the copy alone. The original
    // staying closed shows that parameters and current state belong to the animator and not to the
    // controller.
    copy->GetComponent<platform::Animator>()->SetBool("IsOpen", true);
    platform::Engine::RunFrames(1);
    EXPECT_EQ(copy->GetComponent<platform::Animator>()->currentStateName(), "Open");
    EXPECT_EQ(original->GetComponent<platform::Animator>()->currentStateName(), "Closed");
}

// --- Clip values -------------------------------------------------------------------------

TEST_F(AnimatorScene, KeysInterpolateLinearlyAndHoldAfterTheEnd) {
    GameObject* root = GameObject::Create("Cover");
    // Colour and alpha tracks act on a Graphic, so the root and the image get one. Body has only a
    // position track and needs none.
    root->AddComponent<platform::Graphic>();
    GameObject* body = GameObject::Create("Body", root);
    GameObject* image = GameObject::Create("Image", body);
    auto* imageGraphic = image->AddComponent<platform::Graphic>();

    auto clip = std::make_shared<AnimationClip>("Arriving");
    // Paths start at the animator's object: the empty one is the root, and "Body/Image" walks down
    // through two children. The tracks end at different times, and Body has to hold its last
    // position from 0.25 s while the others still move.
    clip->AddScaleKey("", 0, {1, 1, 1}).AddScaleKey("", 0.5f, {2, 3, 1});
    clip->AddPositionKey("Body", 0, {0, -100, 0}).AddPositionKey("Body", 0.25f, {0, 0, 0});
    clip->AddColorKey("Body/Image", 0, {1, 0, 0, 1}).AddColorKey("Body/Image", 0.5f, {0, 0, 1, 0.5f});
    // This track starts late. Before its first key it takes that key's value, which is why the
    // samples at 0 and 0.1 s expect alpha 0.
    clip->AddAlphaKey("", 0.25f, 0).AddAlphaKey("", 0.5f, 1);
    auto c = std::make_shared<AnimatorController>("Cover");
    c->AddState("Arriving", clip);
    AddAnimator(root, c);

    // Expected values are straight mixes of the neighbouring keys. At 0.1 s the scale is a fifth
    // of the way, so y is 1 + 0.2 * 2 = 1.4, while Body has covered 0.1 / 0.25 = 40 percent and
    // stands at -60. At 0.4 s alpha is (0.4 - 0.25) / 0.25 = 0.6. The sample at 1.0 s lies past
    // all keys and expects the last values.
    struct Sample {
        double time;
        glm::vec3 scale;
        float bodyY;
        glm::vec4 imageColor;
        float alpha;
    } samples[] = {
        // Times are whole frames of 1/60 s.
        {0.0, {1, 1, 1}, -100, {1, 0, 0, 1}, 0},
        {0.1, {1.2f, 1.4f, 1}, -60, {0.8f, 0, 0.2f, 0.9f}, 0},
        {0.25, {1.5f, 2, 1}, 0, {0.5f, 0, 0.5f, 0.75f}, 0},
        {0.4, {1.8f, 2.6f, 1}, 0, {0.2f, 0, 0.8f, 0.6f}, 0.6f},
        {1.0, {2, 3, 1}, 0, {0, 0, 1, 0.5f}, 1},
    };
    double now = 0;
    for (const Sample& s : samples) {
        // Sample times count from the start, so only the gap since the previous one is run: 0, 6,
        // 9, 9 and 36 frames. The first gap is empty, which means the values at time 0 come from
        // activation alone.
        platform::Engine::RunFrames(FramesIn(s.time - now));
        now = s.time;
        const glm::vec3 scale = root->transform().localScale;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(scale[i], s.scale[i], 1e-4f) << "scale at " << s.time;
        EXPECT_NEAR(body->transform().localPosition.y, s.bodyY, 1e-3f) << "child position at " << s.time;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(imageGraphic->color[i], s.imageColor[i], 1e-4f) << "colour at " << s.time;
        EXPECT_NEAR(root->GetComponent<platform::Graphic>()->color.a, s.alpha, 1e-4f) << "alpha at " << s.time;
    }
    EXPECT_EQ(root->GetComponent<platform::Graphic>()->color.r, 1.0f) << "an alpha track leaves the colour alone";
}

TEST_F(AnimatorScene, LoopingClipWrapsAndAClipThatDoesNotLoopHolds) {
    for (bool loop : {true, false}) {
        GameObject* o = GameObject::Create(loop ? "Looping" : "Once");
        auto clip = std::make_shared<AnimationClip>("Slide", 1.0f, loop);
        clip->AddPositionKey("", 0, {0, 0, 0}).AddPositionKey("", 1.0f, {100, 0, 0});
        auto c = std::make_shared<AnimatorController>("Slide");
        c->AddState("Slide", clip);
        platform::Animator* animator = AddAnimator(o, c);
        // 135 frames are 2.25 passes of a 1 s clip. The looping one wraps to 0.25 s and stands at
        // x = 25; the other holds its last key at 100. The normalized time is not wrapped or
        // capped in either case and reads 2.25 in both.
        platform::Engine::RunFrames(FramesIn(2.25));
        EXPECT_NEAR(o->transform().localPosition.x, loop ? 25.0f : 100.0f, 1e-2f) << "loop " << loop;
        EXPECT_NEAR(animator->normalizedTime(), 2.25f, 1e-4f) << "loop " << loop;
        GameObject::Destroy(o);
    }
}

TEST_F(AnimatorScene, MissingTrackTargetIsLoggedAndSkipped) {
    auto clip = std::make_shared<AnimationClip>("Broken");
    // The broken track goes in ahead of the scale track, so that giving up at the first missing
    // target would show as an unchanged scale.
    clip->AddPositionKey("NotThere", 0, {5, 5, 5});
    clip->AddScaleKey("", 0, {2, 2, 2});
    clip->AddAlphaKey("", 0, 0.5f);  // no graphic on the object
    auto c = std::make_shared<AnimatorController>("Broken");
    c->AddState("Broken", clip);
    GameObject* o = GameObject::Create("Holder");
    AddAnimator(o, c);
    platform::Engine::RunFrames(2);
    EXPECT_EQ(o->transform().localScale, glm::vec3(2)) << "the tracks that can play still do";
    EXPECT_TRUE(platform::Log::ContainsSubstring("NotThere"));
    EXPECT_TRUE(platform::Log::ContainsSubstring("no graphic"));
}

// --- Events ------------------------------------------------------------------------------

struct EventCase {
    const char* name;
    bool loop;
    float eventTime;  // < 0: at the clip's end
    // Seconds counted from activation, turned into whole frames by FramesIn.
    double run;
    int expectedCalls;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EventCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class AnimatorEvents : public AnimatorScene, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimatorEvents, EventRunsOncePerPassOverItsTime) {
    const EventCase& e = GetParam();
    auto clip = std::make_shared<AnimationClip>("TransitionArriving", 0.5f, e.loop);
    // A negative time stands for the clip's end. Zero is a real event time and takes the other
    // branch.
    if (e.eventTime < 0) {
        clip->AddEndEvent("LoadScene");
    } else {
        clip->AddEvent(e.eventTime, "LoadScene");
    }
    auto c = std::make_shared<AnimatorController>("Transition");
    c->AddState("TransitionArriving", clip);
    GameObject* cover = GameObject::Create("Transition");
    // The receiver is added before AddAnimator activates the object, so an event at time 0 already
    // has something to call.
    auto* receiver = cover->AddComponent<EventReceiver>();
    AddAnimator(cover, c);
    platform::Engine::RunFrames(FramesIn(e.run));
    EXPECT_EQ(receiver->loads, e.expectedCalls) << e.name;
}

// The looping cases run 1.1 s of a 0.5 s clip. Its end is passed at 0.5 and 1.0 s, giving 2 calls;
// the middle at 0.25 and 0.75 s, also 2; the start at 0, 0.5 and 1.0 s, giving 3. The cases at 29
// and 30 frames pin the end to the exact frame. Test names use the index because googletest does
// not accept spaces or commas in them.
INSTANTIATE_TEST_SUITE_P(
    Events, AnimatorEvents,
    ::testing::Values(EventCase{"end event, run well past the end", false, -1, 3.0, 1},
                      EventCase{"end event, one frame short of the end", false, -1, 0.5 - 1.0 / 60, 0},
                      EventCase{"end event, exactly at the end", false, -1, 0.5, 1},
                      EventCase{"event at the start", false, 0, 1.0, 1},
                      EventCase{"looping, end event, 1.1 s", true, -1, 1.1, 2},
                      EventCase{"looping, mid event, 1.1 s", true, 0.25f, 1.1, 2},
                      EventCase{"looping, start event, 1.1 s", true, 0, 1.1, 3}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(AnimatorScene, EndEventOfThePlayedStateRunsExactlyOnce) {
    // As the transition cover: "TransitionArriving" is played by name and its end loads a scene.
    auto arriving = std::make_shared<AnimationClip>("TransitionArriving", 0.5f);
    arriving->AddEndEvent("LoadScene");
    auto c = std::make_shared<AnimatorController>("Transition");
    c->AddState("Idle");
    c->AddState("TransitionArriving", arriving);
    GameObject* cover = GameObject::Create("Transition");
    auto* receiver = cover->AddComponent<EventReceiver>();
    platform::Animator* animator = AddAnimator(cover, c);
    // A few frames in Idle first, so that the clip starts from Play and not from activation.
    platform::Engine::RunFrames(5);
    animator->Play("TransitionArriving");
    // Two seconds are four times the clip's length, and nothing leads out of the state. It rests
    // at its end for the remaining time without calling the event again.
    platform::Engine::RunFrames(FramesIn(2.0));
    EXPECT_EQ(receiver->loads, 1);
}

TEST_F(AnimatorScene, EventThatSwitchesItsObjectOffEndsThePlayback) {
    auto closing = std::make_shared<AnimationClip>("Close", 0.25f);
    closing->AddScaleKey("", 0, {1, 1, 1}).AddScaleKey("", 0.25f, {0, 0, 0});
    // Both end events fall on the same moment and are called in the order they were added, so this
    // one switches the object off before the next gets its turn.
    closing->AddEndEvent("ResetObject");
    closing->AddEndEvent("LoadScene");  // after ResetObject: must not run on a switched-off object
    auto c = std::make_shared<AnimatorController>("Close");
    c->AddState("Close", closing);
    GameObject* popUp = GameObject::Create("PopUp");
    auto* receiver = popUp->AddComponent<EventReceiver>();
    platform::Animator* animator = AddAnimator(popUp, c);
    // The clip ends after about 15 of these 60 frames. The rest pass with the object off, so a
    // second reset would show up in the count.
    platform::Engine::RunFrames(FramesIn(1.0));
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_EQ(receiver->resets, 1);
    EXPECT_EQ(receiver->loads, 0);
    popUp->SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "Close");
    EXPECT_NEAR(animator->normalizedTime(), 0.0f, 1e-6f) << "switched on again, the state starts over";
}

TEST_F(AnimatorScene, EventWithoutReceiverIsLogged) {
    auto clip = std::make_shared<AnimationClip>("Clip", 0.1f);
    // The object has no component besides its animator, so nothing registers this method name. The
    // run goes well past the clip's 0.1 s end, and the log has to quote the name.
    clip->AddEndEvent("Nobody");
    auto c = std::make_shared<AnimatorController>("C");
    c->AddState("S", clip);
    AddAnimator(GameObject::Create("Lonely"), c);
    platform::Engine::RunFrames(FramesIn(0.5));
    EXPECT_TRUE(platform::Log::ContainsSubstring("\"Nobody\""));
}

// --- State behaviours --------------------------------------------------------------------

TEST_F(AnimatorScene, BehaviourRunsOnEveryEntryOfItsState) {
    // The test keeps its own reference to the recorder it hands to the controller, so it can read
    // the entries afterwards.
    auto recorder = std::make_shared<EntryRecorder>();
    platform::Animator* animator = AddAnimator(GameObject::Create("PopUp"), MenuController(recorder));
    platform::Engine::RunFrames(3);
    EXPECT_TRUE(recorder->entries.empty()) << "the behaviour belongs to Open only";

    animator->SetBool("IsOpen", true);
    platform::Engine::RunFrames(FramesIn(0.5));
    ASSERT_EQ(recorder->entries.size(), 1u) << "staying in the state does not re-enter it";
    EXPECT_EQ(recorder->entries[0].first, animator);
    EXPECT_EQ(recorder->entries[0].second, "Open");

    // Play enters the state anew even though it is already current, and the callback comes before
    // Play returns. This differs from a held bool, which leaves a running state alone.
    animator->Play("Open");
    EXPECT_EQ(recorder->entries.size(), 2u) << "Play re-enters the state";
}

TEST_F(AnimatorScene, BehaviourSettingAParameterOnEntryDrivesTheNextTransition) {
    auto c = std::make_shared<AnimatorController>("Idle");
    // AddBehaviour returns a reference to the object held by the controller. It is configured
    // before AddAnimator because Pick is the default state, so its entry callback runs during
    // activation.
    auto& pick = c->AddState("Pick").AddBehaviour<PickIdle>();
    c->AddState("Idle1");
    c->AddState("Idle2");
    c->AddInteger("IdleIndex");
    c->AddTransition("Pick", "Idle1").WhenEquals("IdleIndex", 1);
    c->AddTransition("Pick", "Idle2").WhenEquals("IdleIndex", 2);
    pick.next = 2;
    platform::Animator* animator = AddAnimator(GameObject::Create("Hand"), c);
    // One frame is enough: activation has already entered Pick and written 2, so the first check
    // of the transitions finds the way to Idle2 open.
    platform::Engine::RunFrames(1);
    EXPECT_EQ(animator->GetInteger("IdleIndex"), 2);
    EXPECT_EQ(animator->currentStateName(), "Idle2");
}

// --- Time --------------------------------------------------------------------------------

TEST_F(AnimatorScene, UnscaledAnimatorKeepsMovingWhileTimeIsStopped) {
    // Both animators use this one controller, so the update mode is all that sets them apart.
    auto c = std::make_shared<AnimatorController>("Pulse");
    c->AddState("Pulse", std::make_shared<AnimationClip>("Pulse", 1.0f, true));
    platform::Animator* scaled = AddAnimator(GameObject::Create("Scaled"), c);
    platform::Animator* unscaled = AddAnimator(GameObject::Create("Unscaled"), c);
    unscaled->updateMode = platform::Animator::UpdateMode::UnscaledTime;
    platform::Time::SetTimeScale(0);
    platform::Engine::RunFrames(FramesIn(0.5));
    // With zero-length steps nothing is added, so the scaled time can be compared exactly. The
    // other animator covers 30 frames of a 1 s clip, which is 0.5.
    EXPECT_EQ(scaled->normalizedTime(), 0.0f);
    EXPECT_NEAR(unscaled->normalizedTime(), 0.5f, 1e-4f);
    // The time scale is static state and outlives the objects here. The checks above are EXPECTs,
    // which do not leave the test, so this line is reached even when one fails.
    platform::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace lacquerly::testing
