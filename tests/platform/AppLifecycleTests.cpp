// The app and the operating system: settings on the disk at the end of each frame and the
// moment the system warns, and a trip to the background that pauses the game's time.
#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/AppLifecycle.h"
#include "platform/Audio.h"
#include "platform/EngineFixture.h"
#include "platform/SettingsStore.h"
#include "support/SystemEvents.h"
#include "support/TempFolder.h"

namespace {

using enginetest::EngineTest;
using platform::GameObject;
using platform::Routine;
using platform::SettingsStore;
using platform::Time;
using testsupport::SystemEvents;

class AppLifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        platform::Application::SetDataDirOverride(data.path());
        SettingsStore::ResetForTests();
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        SettingsStore::ResetForTests();
        platform::Application::SetDataDirOverride("");
    }
    // What the next launch reads: the file alone, as if this process had been ended now.
    static int OnDisk(const std::string& key) {
        SettingsStore::ResetForTests();
        return SettingsStore::GetInt(key, -1);
    }

    testsupport::TempFolder data{"lifecycle"};
};

// Writes a setting in the Update of one frame.
class Answerer : public platform::Component {
public:
    long inFrame = 2;
    void Update() override {
        if (Time::frameCount() == inFrame) SettingsStore::SetInt("privacy", 1);
    }
};

TEST_F(AppLifecycleTest, AChangedSettingIsOnTheDiskAtTheEndOfItsFrame) {
    LoadScene("Answer", [](platform::Scene&) { GameObject::Create("Answerer")->AddComponent<Answerer>(); });
    platform::Engine::RunFrames(1);
    EXPECT_EQ(OnDisk("privacy"), -1) << "nothing was answered yet";
    platform::Engine::RunFrames(1);
    EXPECT_EQ(OnDisk("privacy"), 1) << "a process ended after this frame lost the answer";
}

TEST_F(AppLifecycleTest, TheStoreReachesTheDiskTheMomentTheSystemWarns) {
    const struct {
        const char* what;
        Uint32 type;
        bool endsTheRun;
    } cases[] = {
        {"about to enter the background", SDL_APP_WILLENTERBACKGROUND, false},
        {"in the background", SDL_APP_DIDENTERBACKGROUND, false},
        {"ending", SDL_APP_TERMINATING, true},
        {"short of memory", SDL_APP_LOWMEMORY, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        std::filesystem::remove(data / "settings.json");
        SetUp();
        SystemEvents system;
        SettingsStore::SetInt("rateus", 1);  // in memory only, mid-frame
        SystemEvents::Send(c.type);
        // No frame has run: the system may end the process before the next one.
        EXPECT_EQ(OnDisk("rateus"), 1) << "the store was not saved when the system warned";
        platform::Engine::RunFrames(1);
        EXPECT_EQ(platform::Application::quitRequested(), c.endsTheRun);
        platform::Application::ResetQuitRequest();
        platform::AppLifecycle::EnterForeground();
    }
}

// A routine that waits one second of game time, then notes when it went on.
class Waiter : public platform::Component {
public:
    long resumedInFrame = -1;
    double resumedAt = -1;
    void Start() override { StartCoroutine(Wait()); }
    Routine Wait() {
        co_await platform::WaitForSeconds(1.0f);
        resumedInFrame = Time::frameCount();
        resumedAt = Time::timeExact();
    }
};

TEST_F(AppLifecycleTest, InTheBackgroundNoTimePassesAndRoutinesGoOnAsIfTheAppNeverLeft) {
    SystemEvents system;
    Waiter* waiter = nullptr;
    LoadScene("Wait", [&](platform::Scene&) { waiter = GameObject::Create("Waiter")->AddComponent<Waiter>(); });
    platform::Engine::RunFrames(30);  // half the wait
    const long frame = Time::frameCount();
    const double time = Time::timeExact();

    SystemEvents::ToBackground();
    platform::Engine::RunFrames(600);  // ten seconds away
    EXPECT_TRUE(platform::AppLifecycle::inBackground());
    EXPECT_TRUE(platform::AudioSystem::paused()) << "the sound plays on in the background";
    EXPECT_EQ(Time::frameCount(), frame) << "frames ran in the background";
    EXPECT_EQ(Time::timeExact(), time) << "the game's clock ran in the background";
    EXPECT_EQ(waiter->resumedInFrame, -1) << "the routine went on in the background";

    SystemEvents::ToForeground();
    platform::Engine::RunFrames(1);
    EXPECT_FALSE(platform::AppLifecycle::inBackground());
    EXPECT_FALSE(platform::AudioSystem::paused()) << "the sound did not come back";
    EXPECT_NEAR(Time::timeExact() - time, 1.0 / 60.0, 1e-9) << "the first frame back jumped";
    platform::Engine::RunFrames(60);
    EXPECT_EQ(waiter->resumedInFrame, 61) << "the wait did not end one second of play after it began";
    EXPECT_NEAR(waiter->resumedAt, 1.0, 1e-9);
}

TEST_F(AppLifecycleTest, ListenersHearEachTripToTheBackgroundOnceUntilRemoved) {
    SystemEvents system;
    int heard = 0, selfRemoving = 0;
    const int listener = platform::AppLifecycle::AddBackgroundListener([&] { ++heard; });
    int self = 0;
    self = platform::AppLifecycle::AddBackgroundListener([&] {
        ++selfRemoving;
        platform::AppLifecycle::RemoveBackgroundListener(self);
    });
    for (int trip = 1; trip <= 2; ++trip) {
        SystemEvents::ToBackground();  // about to, then done: one trip
        platform::Engine::RunFrames(2);
        EXPECT_EQ(heard, trip) << "trip " << trip;
        SystemEvents::ToForeground();
        platform::Engine::RunFrames(1);
    }
    EXPECT_EQ(selfRemoving, 1) << "a listener that removed itself was told again";
    platform::AppLifecycle::RemoveBackgroundListener(listener);
    SystemEvents::ToBackground();
    platform::Engine::RunFrames(2);
    EXPECT_EQ(heard, 2) << "a removed listener was told";
}

}  // namespace
