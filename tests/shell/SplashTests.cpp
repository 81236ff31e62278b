// The splash's timetable, its last segment and the start counter, and the intro's move to
// the splash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "scenes/SplashSceneFile.h"
#include "shell/IntroLoading.h"
#include "shell/ShellTestSupport.h"
#include "shell/SplashScene.h"
#include "shell/SplashSceneSwitches.h"

namespace lacquerly {
namespace {

using namespace lacquerly::testing;
using platform::GameObject;

// Writes down, after every frame's updates, when each segment was first seen lit and how far
// the background load was at that moment. It outlives the splash through statics.
struct Timeline {
    // Seconds since the probe's Start, one slot per expected segment. -1 means not seen lit yet,
    // which is also what lets LateUpdate write each slot only once.
    std::vector<double> litAt;
    // Load progress at the moment the same-numbered segment was first seen lit. It stays -1 when
    // no load operation existed then, so a negative value for a lit segment means it came on
    // before the load.
    std::vector<float> loadAt;
    double loadStartedAt = -1;
    // Has to run before the splash is loaded: the probe records no more segments than litAt has
    // slots, so an unsized timeline would record none.
    void Reset(int segments) {
        litAt.assign(static_cast<std::size_t>(segments), -1.0);
        loadAt.assign(static_cast<std::size_t>(segments), -1.0f);
        loadStartedAt = -1;
    }
};
Timeline timeline;

class SegmentProbe : public platform::Component {
public:
    platform::Ref<SplashScene> splash;
    double startedAt = 0;
    // Times are taken relative to this moment, so a splash opened later in an engine's life still
    // measures from zero.
    void Start() override { startedAt = platform::Time::timeExact(); }
    // Only the first sighting of each segment is kept. Running after the frame's updates means a
    // segment switched on in this frame's Update is noted in the same frame.
    void LateUpdate() override {
        if (!splash) return;
        const double now = platform::Time::timeExact() - startedAt;
        const auto& segments = splash->segments();
        // Both bounds matter: the splash's list and the timeline may differ in length, and a null
        // entry in the list is passed over.
        for (std::size_t i = 0; i < segments.size() && i < timeline.litAt.size(); ++i)
            if (timeline.litAt[i] < 0 && segments[i] && segments[i]->enabled()) {
                timeline.litAt[i] = now;
                timeline.loadAt[i] = splash->loadOperation() ? splash->loadOperation()->progress : -1.0f;
            }
        // Stands outside the loop, so the load's start is noted even in a frame where no segment
        // lights.
        if (timeline.loadStartedAt < 0 && splash->loadOperation()) timeline.loadStartedAt = now;
    }
};

// The segments are named Segment0, Segment1 and so on under ProgressBar, and their number is a
// parameter so that a bar shorter than twelve can be built as well.
void BuildFixtureSplash(platform::Scene&, int segments, bool wipe) {
    GameObject* bar = GameObject::Create("ProgressBar");
    for (int i = 0; i < segments; ++i)
        GameObject::Create("Segment" + std::to_string(i), bar)->AddComponent<TestGraphic>();
    GameObject* manager = GameObject::Create("SplashManager");
    auto* splash = manager->AddComponent<SplashScene>();
    // The probe gets its splash here, while the scene is being built, and does nothing in
    // LateUpdate without one.
    manager->AddComponent<SegmentProbe>()->splash = splash;
    manager->AddComponent<splashScene>()->PrefsDeleteAll = wipe;
}

class SplashTest : public EngineTest {
protected:
    void RegisterScenes(int segments, bool wipe = false) {
        // The lambda captures by copy because it runs at LoadNow, after RegisterScenes has
        // returned and its parameters are gone.
        platform::SceneManager::Register("Splash", [=](platform::Scene& s) { BuildFixtureSplash(s, segments, wipe); });
        platform::SceneManager::Register("MainScene", [](platform::Scene&) { GameObject::Create("MainMenu"); });
        timeline.Reset(segments);
    }
    // One run of the game: the splash until the main menu is in.
    void RunSplashToMainMenu() {
        platform::SceneManager::LoadNow("Splash");
        // Gives up after 600 frames, ten seconds at 1/60 s, without failing by itself; a caller
        // that depends on the main menu has to check ActiveScene.
        for (int i = 0; i < 60 * 10 && ActiveScene() != "MainScene"; ++i) Frames(1);
    }
    // The frame step is 1/60 s: a segment due at t lights in the first frame at or after t.
    static void ExpectLitNear(double actual, double expected, const std::string& what) {
        // The small tolerance absorbs rounding in the summed frame times. With the upper bound of
        // two frames, a segment due at 2.0 s passes from 2.0 to about 2.033 s.
        EXPECT_GE(actual, expected - 1e-6) << what << " lit too early";
        EXPECT_LE(actual, expected + 2.0 / 60.0) << what << " lit too late";
    }
};

TEST_F(SplashTest, SegmentsLightOnTheTimetableAndTheLoadStartsAt5_6Seconds) {
    RegisterScenes(12);
    RunSplashToMainMenu();
    ASSERT_EQ(ActiveScene(), "MainScene") << "the background load must bring the main menu in";

    // Steps of 0.2 s lead to segment 6 at 3.2 s, then comes a pause of 1.2 s and steps of 0.3 s up
    // to 5.3 s. Segment 11 has no entry because it waits for load progress and not for a time.
    const double due[11] = {2.0, 2.2, 2.4, 2.6, 2.8, 3.0, 3.2, 4.4, 4.7, 5.0, 5.3};
    for (int i = 0; i < 11; ++i) ExpectLitNear(timeline.litAt[i], due[i], "segment " + std::to_string(i));
    ExpectLitNear(timeline.loadStartedAt, 5.6, "the background load");
}

TEST_F(SplashTest, TheLastSegmentLightsOnlyOnceTheLoadHasPassed70Percent) {
    RegisterScenes(12);
    RunSplashToMainMenu();
    // An unlit segment would still hold -1 here, so this stops the case before the later checks
    // read meaningless values.
    ASSERT_GE(timeline.litAt[11], 0.0) << "all 12 segments must be lit before the main menu comes in";
    EXPECT_GE(timeline.litAt[11], 5.6 - 1e-6) << "segment 11 lit before the load had started";
    EXPECT_GT(timeline.loadAt[11], SplashScene::kLoadShownAt)
        << "segment 11 lit at a load progress of " << timeline.loadAt[11];
    for (int i = 0; i < 11; ++i) EXPECT_LT(timeline.loadAt[i], 0.0f) << "segment " << i << " waits for no load";
}

TEST_F(SplashTest, SegmentsStartSwitchedOff) {
    RegisterScenes(12);
    platform::SceneManager::LoadNow("Splash");
    // Ends 0.1 s before the first segment is due. The timeline keeps any earlier lighting, so one
    // that went on and off again would be caught too.
    Seconds(1.9);
    for (int i = 0; i < 12; ++i) EXPECT_LT(timeline.litAt[i], 0.0) << "segment " << i << " lit before 2 s";
}

TEST_F(SplashTest, AShortBarIsSkippedOverAndTheMainMenuStillComes) {
    RegisterScenes(5);
    RunSplashToMainMenu();
    EXPECT_EQ(ActiveScene(), "MainScene");
    for (int i = 0; i < 5; ++i) EXPECT_GE(timeline.litAt[i], 0.0) << "segment " << i;
}

TEST_F(SplashTest, TheStartCounterCountsOneStartPerRun) {
    RegisterScenes(12);
    for (int run = 1; run <= 3; ++run) {
        platform::SceneManager::LoadNow("Splash");
        Frames(2);
        // The default of -1 keeps a missing key from passing for a count. The runs expect 1, 2 and
        // 3, so the count has to survive the engine's stop and start below.
        EXPECT_EQ(platform::SettingsStore::GetInt(SplashScene::kStartCounterKey, -1), run) << "run " << run;
        StopEngine();
        StartEngine();
    }
}

TEST_F(SplashTest, TheCounterContinuesFromAStoredValue) {
    RegisterScenes(12);
    platform::SettingsStore::SetInt(SplashScene::kStartCounterKey, 41);
    platform::SceneManager::LoadNow("Splash");
    Frames(2);
    EXPECT_EQ(platform::SettingsStore::GetInt(SplashScene::kStartCounterKey), 42);
}

TEST_F(SplashTest, TheWipeSwitchForgetsEverySettingEachVisit) {
    RegisterScenes(12, /*wipe=*/true);
    platform::SettingsStore::SetInt("SoundOn", 0);
    platform::SettingsStore::SetInt("alreadyRated", 1);
    // The result of 1 below fixes the order: wipe, then count. Counting without a wipe would give
    // 8, and counting before the wipe would leave no key behind.
    platform::SettingsStore::SetInt(SplashScene::kStartCounterKey, 7);
    platform::SceneManager::LoadNow("Splash");
    Frames(2);
    EXPECT_FALSE(platform::SettingsStore::HasKey("SoundOn"));
    EXPECT_FALSE(platform::SettingsStore::HasKey("alreadyRated"));
    EXPECT_EQ(platform::SettingsStore::GetInt(SplashScene::kStartCounterKey), 1)
        << "a wiped run counts as the first start";
    EXPECT_TRUE(platform::Log::ContainsSubstring("deleting every saved setting"));
}

TEST_F(SplashTest, NextSceneLoadsByNameOrTheSecondSceneOfTheList) {
    struct Case {
        std::string name;
        std::string expected;
    } cases[] = {{"Target", "Target"}, {"", "Second"}};
    for (const auto& c : cases) {
        // Clearing on each round makes First and Second the first two entries again, which is what
        // the case with an empty name depends on. Second is registered ahead of Target so the two
        // outcomes stay distinct.
        platform::SceneManager::ClearRegistry();
        platform::SceneManager::Register("First", [&](platform::Scene&) {
            auto* sw = GameObject::Create("Switches")->AddComponent<splashScene>();
            sw->TimeToLoadNext = 0.5f;
            sw->NextSceneName = c.name;
        });
        platform::SceneManager::Register("Second", [](platform::Scene&) {});
        platform::SceneManager::Register("Target", [](platform::Scene&) {});
        platform::SceneManager::LoadNow("First");
        Frames(1);
        GameObject::Find("Switches")->GetComponent<splashScene>()->StartCoroutine("NextScene");
        // The two waits bracket the 0.5 s delay: First must still be active after 0.45 s and the
        // next scene must be in after 0.55 s.
        Seconds(0.45);
        EXPECT_EQ(ActiveScene(), "First") << "'" << c.name << "': loaded before its delay";
        Seconds(0.1);
        EXPECT_EQ(ActiveScene(), c.expected) << "'" << c.name << "'";
    }
}

TEST_F(SplashTest, IntroLoadingMovesToTheSplash) {
    RegisterScenes(12);
    platform::SceneManager::Register(
        "Intro", [](platform::Scene&) { GameObject::Create("Intro")->AddComponent<IntroLoading>(); });
    platform::SceneManager::LoadNow("Intro");
    Frames(1);
    // The method is called through its name as a string, so the compiler cannot catch a mismatch;
    // the asserted result does.
    ASSERT_TRUE(GameObject::Find("Intro")->GetComponent<IntroLoading>()->CallMethod("LoadSpashScreen"));
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Splash");
}

// The game's own splash: twelve segments, all lit before the main menu takes over, and the
// objects that live for the whole run made once.
bool allSegmentsLit = false;

// Looks at the bar after every frame's updates, up to the splash's last frame.
class BarProbe : public platform::Component {
public:
    // The flag is overwritten each frame and not latched, so after the scene change it tells the
    // state of the last frame in which the probe ran.
    void LateUpdate() override {
        GameObject* bar = GameObject::Find("ProgressBar");
        bool all = bar && bar->childCount() == 12;
        // Testing `all` first also keeps a missing bar from being dereferenced.
        for (int i = 0; all && i < bar->childCount(); ++i)
            all = bar->GetChild(i)->GetComponent<platform::Graphic>()->enabled();
        allSegmentsLit = all;
    }
};

class RealSplashTest : public GameTest {};

TEST_F(RealSplashTest, FillsItsTwelveSegmentsAndHandsOverToTheMainMenu) {
    platform::SceneManager::Register("Splash", [](platform::Scene& scene) {
        scenes::BuildSplashScene(scene);
        GameObject::Create("Probe")->AddComponent<BarProbe>();
    });
    allSegmentsLit = false;
    platform::SceneManager::LoadNow("Splash");
    Frames(1);
    GameObject* bar = GameObject::Find("ProgressBar");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->childCount(), 12);
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(bar->GetChild(i)->GetComponent<platform::Graphic>()->enabled()) << i;
    // At most 480 frames, eight seconds, which leaves about 2.4 s for the load that starts at 5.6
    // s.
    for (int i = 0; i < 60 * 8 && ActiveScene() == "Splash"; ++i) Frames(1);
    EXPECT_TRUE(allSegmentsLit) << "all twelve lit on the splash's last frame";
    ASSERT_EQ(ActiveScene(), "MainScene");
    Frames(1);
    platform::Ref<SoundManager> sound(SoundManager::Instance());
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->menuMusic->isPlaying()) << "the main menu starts the music";
    EXPECT_EQ(GlobalVariables::applicationID, GlobalVariables::ApplicationIdentifier()) << "the design's holder exists";
    // Loading the main menu a second time must leave the instance fetched above in place.
    Menus().LoadSceneWithTransition("MainScene");
    Seconds(1);
    EXPECT_EQ(SoundManager::Instance(), sound.get()) << "one sound manager for the run";
}

// A counter stored at the largest integer holds there (it used to wrap round to a negative
// count, after which the rate prompt never came again), and the main menu still asks.
TEST_F(RealSplashTest, AStartCounterAtTheLargestIntegerHoldsAndTheRatePromptStillComes) {
    platform::SettingsStore::SetInt("privacy", 1);
    platform::SettingsStore::SetInt(SplashScene::kStartCounterKey, std::numeric_limits<int>::max());
    platform::SceneManager::LoadNow("Splash");
    Frames(1);
    EXPECT_EQ(platform::SettingsStore::GetInt(SplashScene::kStartCounterKey), std::numeric_limits<int>::max());
    for (int i = 0; i < 60 * 8 && ActiveScene() == "Splash"; ++i) Frames(1);
    ASSERT_EQ(ActiveScene(), "MainScene");
    Frames(1);
    EXPECT_TRUE(IsOn("Canvas/PopUps/PopUpRate")) << "the rate prompt is due on a start counter this large";
    // The count is back at 0 once the prompt is up, although it was still at the maximum after the
    // splash's first frame.
    EXPECT_EQ(platform::SettingsStore::GetInt(SplashScene::kStartCounterKey), 0);
}

}  // namespace
}  // namespace lacquerly
