// Scene loading: at the end of the frame, survivors, unknown names, background loads.
#include "platform/EngineFixture.h"

namespace {

using enginetest::EngineTest;
using enginetest::Journal;
using platform::AsyncOperation;
using platform::GameObject;
using platform::Ref;
using platform::Routine;
using platform::SceneManager;

// Notes its lifecycle under its object's name.
class Resident : public platform::Component {
public:
    void Awake() override { Journal::Note(gameObject().name, "awake"); }
    void Start() override { Journal::Note(gameObject().name, "start"); }
    void Update() override { Journal::Note(gameObject().name, "update"); }
    void OnDestroy() override { Journal::Note(gameObject().name, "destroy"); }
};

// Asks for the second scene in frame 2 and notes, later in that frame, what it still sees.
class Traveller : public platform::Component {
public:
    void Update() override {
        if (platform::Time::frameCount() == 2) SceneManager::LoadScene("Second");
    }
    void LateUpdate() override {
        if (platform::Time::frameCount() != 2) return;
        bool neighbour = GameObject::Find("FirstObject") != nullptr;
        Journal::Note("Traveller",
                      "late in " + SceneManager::GetActiveScene().name + (neighbour ? " with its neighbour" : " alone"));
    }
};

class SceneLoadTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::Register("First", [this](platform::Scene&) {
            GameObject::Create("FirstObject")->AddComponent<Resident>();
            traveller = GameObject::Create("Traveller")->AddComponent<Traveller>();
            firstObject = GameObject::Find("FirstObject");
        });
        SceneManager::Register("Second",
                               [](platform::Scene&) { GameObject::Create("SecondObject")->AddComponent<Resident>(); });
        SceneManager::LoadNow("First");
    }
    Traveller* traveller = nullptr;
    Ref<GameObject> firstObject;
};

TEST_F(SceneLoadTest, ALoadReplacesTheSceneAtTheEndOfTheFrame) {
    platform::Engine::RunFrames(2);
    EXPECT_EQ(Journal::Of("Traveller"), (std::vector<std::string>{"late in First with its neighbour@2"}))
        << "the frame that asks for a load finishes in the old scene";
    EXPECT_FALSE(firstObject) << "the first scene's objects are gone after the frame";
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    platform::Engine::RunFrames(1);
    EXPECT_EQ(Journal::Of("FirstObject"),
              (std::vector<std::string>{"awake@0", "start@1", "update@1", "update@2", "destroy@2"}));
    EXPECT_EQ(Journal::Of("SecondObject"), (std::vector<std::string>{"awake@2", "start@3", "update@3"}));
}

TEST_F(SceneLoadTest, ObjectsMarkedToSurviveKeepRunningAcrossTheLoad) {
    GameObject* keeper = GameObject::Create("GlobalVariables");
    GameObject* inner = GameObject::Create("Inner", keeper);
    inner->AddComponent<Resident>();
    Ref<GameObject> keeperRef = keeper;
    GameObject::DontDestroyOnLoad(inner);  // marks the whole tree it belongs to
    platform::Engine::RunFrames(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(GameObject::Find("GlobalVariables/Inner"), inner);
    EXPECT_EQ(Journal::Of("Inner"), (std::vector<std::string>{"awake@0", "start@1", "update@1", "update@2", "update@3"}))
        << "a survivor is neither destroyed nor started again";
}

struct UnknownLoadCase {
    const char* name;
    std::function<bool(std::string*)> load;  // true: accepted; the explanation goes to the string
    const char* named;                       // what the explanation must mention
};
void PrintTo(const UnknownLoadCase& c, std::ostream* os) { *os << c.name; }

class UnknownSceneTest : public SceneLoadTest, public ::testing::WithParamInterface<UnknownLoadCase> {};

TEST_P(UnknownSceneTest, IsAnErrorAndTheCurrentSceneStays) {
    // The traveller would load "Second" in frame 2.
    GameObject::Destroy(&traveller->gameObject());
    std::string error;
    EXPECT_FALSE(GetParam().load(&error));
    EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
    EXPECT_FALSE(SceneManager::loadPending());
    platform::Engine::RunFrames(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_TRUE(firstObject);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, UnknownSceneTest,
    ::testing::Values(
        UnknownLoadCase{"ByName", [](std::string* e) { return SceneManager::LoadScene("Nowhere", e); }, "'Nowhere'"},
        UnknownLoadCase{"ByIndex", [](std::string* e) { return SceneManager::LoadScene(7, e); }, "index 7"},
        UnknownLoadCase{"InTheBackground",
                        [](std::string* e) { return SceneManager::LoadSceneAsync("Nowhere", e) != nullptr; }, "'Nowhere'"},
        UnknownLoadCase{"AtOnceIsLogged",
                        [](std::string* e) {
                            SceneManager::LoadNow("Nowhere");
                            *e = platform::Log::Lines().empty() ? "" : platform::Log::Lines().back();
                            return SceneManager::GetActiveScene().name != "First";
                        },
                        "ERROR: Can't load scene: Scene 'Nowhere'"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Background loads

// A survivor that loads "Second" in the background and waits for it.
class Loader : public platform::Component {
public:
    bool allow = true;
    std::shared_ptr<AsyncOperation> operation;
    std::vector<float> progress;  // once per frame, in LateUpdate
    std::string sceneAfterWait;
    long resumedAt = -1;

    void Start() override {
        operation = SceneManager::LoadSceneAsync("Second");
        operation->allowSceneActivation = allow;
        StartCoroutine(Wait());
    }
    void LateUpdate() override { progress.push_back(operation->progress); }
    Routine Wait() {
        co_await platform::WaitLoad(operation);
        resumedAt = platform::Time::frameCount();
        sceneAfterWait = SceneManager::GetActiveScene().name;
    }
};

class BackgroundLoadTest : public SceneLoadTest {
protected:
    Loader* StartLoader(bool allow) {
        GameObject::Destroy(&traveller->gameObject());
        GameObject* o = GameObject::Create("Loader");
        GameObject::DontDestroyOnLoad(o);
        auto* loader = o->AddComponent<Loader>();
        loader->allow = allow;
        return loader;
    }
    // The frame in which the active scene became "Second", or -1.
    long LoadedInFrame(int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            platform::Engine::RunFrames(1);
            if (SceneManager::GetActiveScene().name == "Second") return platform::Time::frameCount();
        }
        return -1;
    }
};

TEST_F(BackgroundLoadTest, ProgressAdvancesOverSeveralFramesThenTheSceneArrives) {
    Loader* loader = StartLoader(true);
    long loadedIn = LoadedInFrame(60);
    ASSERT_GT(loadedIn, 0) << "the background load never completed";
    ASSERT_GE(loader->progress.size(), 3u) << "a background load takes several frames";
    for (std::size_t i = 1; i < loader->progress.size(); ++i)
        EXPECT_GT(loader->progress[i], loader->progress[i - 1]) << "progress rises every frame until the load";
    EXPECT_GT(loader->progress.front(), 0.0f);
    EXPECT_LT(loader->progress.back(), 1.0f) << "progress reaches 1 only when the scene is in place";
    EXPECT_FLOAT_EQ(loader->operation->progress, 1.0f);
    EXPECT_TRUE(loader->operation->isDone);
    platform::Engine::RunFrames(1);
    EXPECT_EQ(loader->resumedAt, loadedIn + 1) << "the waiting routine goes on in the next frame";
    EXPECT_EQ(loader->sceneAfterWait, "Second");
}

TEST_F(BackgroundLoadTest, WithoutActivationTheLoadHoldsAtNinetyPercent) {
    Loader* loader = StartLoader(false);
    EXPECT_EQ(LoadedInFrame(40), -1);
    EXPECT_FLOAT_EQ(loader->progress.back(), 0.9f);
    EXPECT_FALSE(loader->operation->isDone);
    EXPECT_EQ(loader->resumedAt, -1);
    loader->operation->allowSceneActivation = true;
    EXPECT_EQ(LoadedInFrame(2), 41);
}

}  // namespace
