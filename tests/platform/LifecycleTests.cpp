// The component lifecycle: the order of its calls, scene files, activation.
#include "platform/EngineFixture.h"

namespace {

using platform::GameObject;
using platform::Ref;
using namespace enginetest;

// Records component calls in the journal and compares them, with their frame numbers, to the
// expected lifecycle. Loading a scene first builds the whole tree and then wakes and enables its
// active components at frame 0; Start waits for the next frame and comes before that component's
// first Update. Activity changes made between frames take effect at once and carry the number of
// the last frame run. Tests that run no frame see just the effects of loading.
TEST_F(EngineTest, EveryStartOfTheSceneRunsBeforeTheFirstUpdate) {
    LoadScene("Order", [](platform::Scene&) {
        for (const char* name : {"A", "B", "C"}) GameObject::Create(name)->AddComponent<Witness>();
    });
    platform::Engine::RunFrames(2);
    for (const char* name : {"A", "B", "C"})
        EXPECT_EQ(Journal::Of(name), (std::vector<std::string>{"awake@0", "enable@0", "start@1", "update@1", "late@1",
                                                               "update@2", "late@2"}))
            << name;
    // Frame numbers cannot order calls inside one frame, so places in the whole journal are
    // compared. IndexOf gives -1 for a missing entry; the lists checked above establish that both
    // are present.
    const int lastStart = Journal::IndexOf("C:start@1");
    const int firstUpdate = Journal::IndexOf("A:update@1");
    EXPECT_LT(lastStart, firstUpdate) << "scene start runs for every component before any of them updates";
}

// Adds a Witness to a new object in one frame's Update.
class Spawner : public platform::Component {
public:
    void Update() override {
        // The equality makes this happen once. AddComponent on an active object wakes and enables
        // it on the spot, in frame 3; not having started yet, it gets neither Update nor
        // LateUpdate in that frame.
        if (platform::Time::frameCount() == 3) GameObject::Create("Late")->AddComponent<Witness>();
    }
};

TEST_F(EngineTest, AComponentAddedDuringUpdateStartsInTheNextFrameBeforeItsFirstUpdate) {
    LoadScene("Order", [](platform::Scene&) { GameObject::Create("Spawner")->AddComponent<Spawner>(); });
    platform::Engine::RunFrames(4);
    EXPECT_EQ(Journal::Of("Late"), (std::vector<std::string>{"awake@3", "enable@3", "start@4", "update@4", "late@4"}));
}

// Reads, in Awake, fields and objects that the scene file sets or creates after adding it.
class Reader : public platform::Component {
public:
    Ref<GameObject> target;
    float speed = 0;
    void Awake() override {
        GameObject* found = GameObject::Find("MadeLater");
        // Puts all three observations into one entry, and the cast to int makes a speed of 3 print
        // as 3 and not as 3.000000.
        Journal::Note("Reader", std::string("target=") + (target ? target->name : "none") +
                                    " speed=" + std::to_string(static_cast<int>(speed)) +
                                    " found=" + (found ? found->name : "none"));
    }
};

// No frame is run, so the entry must come from the load itself. Had Awake run inside AddComponent,
// it would read target=none speed=0 found=none.
TEST_F(EngineTest, AwakeRunsAfterTheWholeSceneFileIsBuilt) {
    LoadScene("Fields", [](platform::Scene&) {
        auto* reader = GameObject::Create("Reader")->AddComponent<Reader>();
        reader->speed = 3;                                 // set after AddComponent
        reader->target = GameObject::Create("MadeLater");  // created after it
    });
    EXPECT_EQ(Journal::Of("Reader"), (std::vector<std::string>{"target=MadeLater speed=3 found=MadeLater@0"}));
}

TEST_F(EngineTest, AComponentOfAnInactiveObjectWakesWhenTheObjectIsActivated) {
    GameObject* popUp = nullptr;
    LoadScene("Inactive", [&](platform::Scene&) {
        popUp = GameObject::Create("PopUp");
        // Switched off before the child exists, so Body is inactive through its parent from the
        // moment it is created.
        popUp->SetActive(false);
        GameObject::Create("Body", popUp)->AddComponent<Witness>();
    });
    platform::Engine::RunFrames(2);
    EXPECT_TRUE(Journal::Of("Body").empty()) << "nothing runs on an inactive object, not even Awake";
    // Wakes and enables Body at once, while the frame count is still 2; Start then waits for frame
    // 3.
    popUp->SetActive(true);
    platform::Engine::RunFrames(1);
    EXPECT_EQ(Journal::Of("Body"), (std::vector<std::string>{"awake@2", "enable@2", "start@3", "update@3", "late@3"}));
}

// Counts frames in a routine and on a delayed call.
class Ticker : public platform::Component {
public:
    int ticks = 0;
    void RegisterMethods() override { RoutineMethod("Tick", &Ticker::Tick); }
    void Start() override { StartCoroutine("Tick"); }
    void OnEnable() override { Journal::Note("Ticker", "enable"); }
    void OnDisable() override { Journal::Note("Ticker", "disable"); }
    void Update() override { Journal::Note("Ticker", "update"); }

    // Counts before it waits. The first tick falls in Start in frame 1, so the count equals the
    // number of frames run for as long as the routine lives.
    platform::Routine Tick() {
        for (;;) {
            ++ticks;
            co_await platform::NextFrame();
        }
    }
};

TEST_F(EngineTest, DeactivationCallsOnDisableAndStopsRoutinesForGood) {
    GameObject* parent = nullptr;
    Ticker* ticker = nullptr;
    LoadScene("Deactivate", [&](platform::Scene&) {
        parent = GameObject::Create("Parent");
        ticker = GameObject::Create("Child", parent)->AddComponent<Ticker>();
    });
    platform::Engine::RunFrames(3);
    EXPECT_EQ(ticker->ticks, 3);

    // Switching off the parent is enough: the child's OnDisable runs at once, noted as disable@3,
    // and its routine is dropped.
    parent->SetActive(false);
    EXPECT_FALSE(ticker->isActiveAndEnabled());
    platform::Engine::RunFrames(3);
    EXPECT_EQ(ticker->ticks, 3) << "a routine stops when its object goes inactive";

    // Frames 4 to 6 passed while inactive, so enabling is noted at 6 and updates resume at 7.
    // Start, the only place that begins the routine, is not called again.
    parent->SetActive(true);
    platform::Engine::RunFrames(2);
    EXPECT_EQ(ticker->ticks, 3) << "reactivation does not resume a stopped routine";
    EXPECT_EQ(Journal::Of("Ticker"), (std::vector<std::string>{"enable@0", "update@1", "update@2", "update@3",
                                                               "disable@3", "enable@6", "update@7", "update@8"}))
        << "no updates while inactive, and Start does not run again";
}

TEST_F(EngineTest, DisablingAComponentStopsItsUpdatesButNotItsRoutines) {
    Ticker* ticker = nullptr;
    LoadScene("Disable", [&](platform::Scene&) { ticker = GameObject::Create("Child")->AddComponent<Ticker>(); });
    platform::Engine::RunFrames(2);
    // The object stays active, so Tick goes on through frames 3 and 4 to reach 4, while Update
    // stops after frame 2.
    ticker->SetEnabled(false);
    platform::Engine::RunFrames(2);
    EXPECT_EQ(ticker->ticks, 4) << "routines belong to the object's activity, not to the enabled switch";
    EXPECT_EQ(Journal::Of("Ticker"), (std::vector<std::string>{"enable@0", "update@1", "update@2", "disable@2"}));
}

}  // namespace
