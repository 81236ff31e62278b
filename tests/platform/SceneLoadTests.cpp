// Scene loading: at the end of the frame, survivors, unknown names, background loads.
#include "platform/EngineFixture.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/PictureDecoding.h"
#include "platform/RawImage.h"
#include "platform/Renderer.h"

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
    // The journal adds the frame number to each note, so Journal::Of with the object's name gives
    // back a list such as "awake@0", "start@1" in the order things happened.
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
        // LateUpdate runs after the Update that asked for the load, still in frame 2. A load that
        // swapped the scenes at once would show here as "Second" or as a missing neighbour.
        if (platform::Time::frameCount() != 2) return;
        bool neighbour = GameObject::Find("FirstObject") != nullptr;
        Journal::Note("Traveller",
                      "late in " + SceneManager::GetActiveScene().name + (neighbour ? " with its neighbour" : " alone"));
    }
};

// Registers two small scenes and begins each test with "First" loaded at frame 0. The traveller in
// it asks for "Second" in frame 2, so a test that wants no such load, or starts its own, must
// destroy the traveller before running frames.
class SceneLoadTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The order of registration gives the build index: "First" is 0 and "Second" is 1. The
        // builder runs only when the scene is loaded, so the two members it fills are set by
        // LoadNow below, not here.
        SceneManager::Register("First", [this](platform::Scene&) {
            GameObject::Create("FirstObject")->AddComponent<Resident>();
            traveller = GameObject::Create("Traveller")->AddComponent<Traveller>();
            firstObject = GameObject::Find("FirstObject");
        });
        SceneManager::Register("Second",
                               [](platform::Scene&) { GameObject::Create("SecondObject")->AddComponent<Resident>(); });
        SceneManager::LoadNow("First");
    }
    // A plain pointer into the first scene, to be used only while that scene is still loaded. Use
    // firstObject to ask whether the scene's objects are gone.
    Traveller* traveller = nullptr;
    // Tests false once its object has been destroyed, so it can be checked after the load.
    Ref<GameObject> firstObject;
};

TEST_F(SceneLoadTest, ALoadReplacesTheSceneAtTheEndOfTheFrame) {
    // Frame 1 starts and updates the first scene, frame 2 asks for the load, and the swap comes at
    // the end of frame 2. One frame fewer would end before the request.
    platform::Engine::RunFrames(2);
    EXPECT_EQ(Journal::Of("Traveller"), (std::vector<std::string>{"late in First with its neighbour@2"}))
        << "the frame that asks for a load finishes in the old scene";
    EXPECT_FALSE(firstObject) << "the first scene's objects are gone after the frame";
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    platform::Engine::RunFrames(1);
    // Frame by frame: the object wakes during SetUp at frame 0, starts and updates in frame 1, and
    // still gets its update in frame 2 before it is destroyed. The second object wakes in that
    // same frame 2 but has its start and first update in frame 3.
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
    // The traveller asks for "Second" in frame 2, so the third frame is the first one run in the
    // new scene. It is what gives the survivor its "update@3".
    platform::Engine::RunFrames(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_TRUE(keeperRef);
    // Comparing with the pointer taken before the load shows that this is the same object under
    // the same parent, not a new one of the same name.
    EXPECT_EQ(GameObject::Find("GlobalVariables/Inner"), inner);
    EXPECT_EQ(Journal::Of("Inner"), (std::vector<std::string>{"awake@0", "start@1", "update@1", "update@2", "update@3"}))
        << "a survivor is neither destroyed nor started again";
}

// One way of asking for a scene that isn't registered. Each way is wrapped in a function of the
// same shape, so that one test body can check the refusal and its explanation for all of them.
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
    // A refused request must leave nothing queued. Otherwise the refusal would be reported now and
    // a load would still happen at the end of a later frame.
    EXPECT_FALSE(SceneManager::loadPending());
    // Three frames go past the end of the frame, where a load takes effect, so a request wrongly
    // kept would have replaced "First" by the checks below.
    platform::Engine::RunFrames(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_TRUE(firstObject);
}

// The fixture registers only two scenes, with indices 0 and 1, so index 7 names none.
INSTANTIATE_TEST_SUITE_P(
    Loads, UnknownSceneTest,
    ::testing::Values(
        UnknownLoadCase{"ByName", [](std::string* e) { return SceneManager::LoadScene("Nowhere", e); }, "'Nowhere'"},
        UnknownLoadCase{"ByIndex", [](std::string* e) { return SceneManager::LoadScene(7, e); }, "index 7"},
        UnknownLoadCase{"InTheBackground",
                        [](std::string* e) { return SceneManager::LoadSceneAsync("Nowhere", e) != nullptr; }, "'Nowhere'"},
        UnknownLoadCase{"AtOnceIsLogged",
                        [](std::string* e) {
                            // LoadNow is called without a string for the explanation, so this case
                            // takes the last log line instead and counts the load as accepted if
                            // the active scene is no longer "First".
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
    // Read once, in Start, so it must be set before the first frame runs. Later changes go
    // straight to the operation's allowSceneActivation.
    bool allow = true;
    // Null until Start has run. LateUpdate can use it unchecked because Start comes earlier in the
    // same first frame.
    std::shared_ptr<AsyncOperation> operation;
    std::vector<float> progress;  // once per frame, in LateUpdate
    std::string sceneAfterWait;
    // Stays -1 until the waiting routine goes on, which lets a test tell "still waiting" from any
    // real frame number.
    long resumedAt = -1;

    void Start() override {
        operation = SceneManager::LoadSceneAsync("Second");
        // Set in the same call that asks for the load, before the load has had a frame in which it
        // could put its scene in place.
        operation->allowSceneActivation = allow;
        StartCoroutine(Wait());
    }
    void LateUpdate() override { progress.push_back(operation->progress); }
    Routine Wait() {
        // The routine belongs to this component and has to outlive the first scene. That is why
        // StartLoader marks the loader's object to survive the load.
        co_await platform::WaitLoad(operation);
        resumedAt = platform::Time::frameCount();
        sceneAfterWait = SceneManager::GetActiveScene().name;
    }
};

class BackgroundLoadTest : public SceneLoadTest {
protected:
    // Removes the traveller, whose own request for "Second" in frame 2 would blur which load
    // brought the scene in. The component's Start waits for the first frame, so setting `allow`
    // after AddComponent is early enough.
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
        // The name is looked at after each whole frame, so the result is the frame at whose end
        // the scenes were swapped. maxFrames counts further frames from now, not a frame number to
        // stop at.
        for (int i = 0; i < maxFrames; ++i) {
            platform::Engine::RunFrames(1);
            if (SceneManager::GetActiveScene().name == "Second") return platform::Time::frameCount();
        }
        return -1;
    }
};

TEST_F(BackgroundLoadTest, ASceneWithoutPicturesIsReadyOnceBuiltAndArrivesInTheNextFrame) {
    Loader* loader = StartLoader(true);
    long loadedIn = LoadedInFrame(60);
    ASSERT_GT(loadedIn, 0) << "the background load never completed";
    ASSERT_GE(loader->progress.size(), 2u) << "the progress is seen ready in a frame before the scene arrives";
    for (std::size_t i = 1; i < loader->progress.size(); ++i)
        EXPECT_GE(loader->progress[i], loader->progress[i - 1]) << "progress never goes back";
    // The samples are taken in LateUpdate, before the swap at the end of the frame. In the frame
    // that brings the scene in, the last sample is therefore still the ready value, while the
    // operation itself, read after the frame, already says 1.
    EXPECT_FLOAT_EQ(loader->progress.back(), SceneManager::kReadyProgress)
        << "progress reaches 1 only when the scene is in place";
    EXPECT_FLOAT_EQ(loader->operation->progress, 1.0f);
    EXPECT_TRUE(loader->operation->isDone);
    platform::Engine::RunFrames(1);
    EXPECT_EQ(loader->resumedAt, loadedIn + 1) << "the waiting routine goes on in the next frame";
    EXPECT_EQ(loader->sceneAfterWait, "Second");
}

TEST_F(BackgroundLoadTest, WithoutActivationTheLoadHoldsAtNinetyPercent) {
    Loader* loader = StartLoader(false);
    // Forty frames are far more than this picture-free scene needs to be built, so only the
    // missing permission can be holding it back.
    EXPECT_EQ(LoadedInFrame(40), -1);
    EXPECT_FLOAT_EQ(loader->progress.back(), 0.9f);
    EXPECT_FALSE(loader->operation->isDone);
    EXPECT_EQ(loader->resumedAt, -1);
    loader->operation->allowSceneActivation = true;
    // Frames 1 to 40 have run, so the first frame after permission is given is 41. The scene must
    // arrive in that one, although the call would allow a second.
    EXPECT_EQ(LoadedInFrame(2), 41);
}

// ---------------------------------------------------------------------------------------
// Background loads doing real work: a scene built aside whose pictures are decoded on the
// picture workers before it is shown.

// A picture of one colour whose decoder waits (half a minute at most) until `release` is set.
struct HeldPicture {
    int width = 4, height = 4;
    platform::Color32 colour;
    enum class Ending { Decodes, GivesNothing, Throws } ending = Ending::Decodes;
    // This and `ending` are plain fields read on the decoding thread, so set them before the
    // picture is released and its load begun. Only `release` is atomic, because the test changes
    // it while a decoder is polling it.
    int takesMs = 0;  // once released
    std::atomic<bool> release{false};

    platform::TexturePtr Make() {
        // The size is known at once and the pixels come later from this function, which runs on a
        // worker. It captures `this`, so the HeldPicture must outlive each decoder made from it.
        auto texture = platform::Texture2D::Deferred(width, height, [this] {
            // The limit of 30000 waits of at least a millisecond ends the decoder even if a test
            // never releases it.
            for (int i = 0; i < 30000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(takesMs));
            if (ending == Ending::Throws) throw std::runtime_error("the file went");
            std::vector<std::uint8_t> pixels;
            if (ending == Ending::GivesNothing) return pixels;
            // Four bytes for each pixel, red first and alpha last: the default 4 by 4 picture
            // gives 64 bytes.
            for (int i = 0; i < width * height; ++i)
                pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
            return pixels;
        });
        texture->name = "held";
        return texture;
    }
};

// Notes each frame that draws it (not a pass that only looks for the pictures to decode).
class DrawnProbe : public platform::Graphic {
public:
    void Draw(platform::RenderContext& context) override {
        if (!context.notesOnly()) Journal::Note("AsideProbe", "draw");
    }
};

// Switches its object off as the scene starts (as a pop-up closed at start is).
class ClosesAtStart : public platform::Component {
public:
    void Start() override { gameObject().SetActive(false); }
};

void WaitForDecoders() {
    // Gives up after 5000 short waits, about five seconds at least, and returns without saying
    // whether decoders are still running.
    for (int i = 0; i < 5000 && platform::PictureDecoding::pending() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Big (3/4 of the pixels to decode) and Small (1/4) side by side; a root and a child that
// the builder switches off, each with a red picture of its own over everything; a panel the
// scene hides as it starts, whose picture never comes; a witness and a drawing probe.
class PicturedLoadTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The sizes set the shares of the work: 60 x 20 is 1200 pixels and 20 x 20 is 400, so of
        // 1600 in all Big is 0.75 and Small 0.25. ReleaseCase relies on these numbers; change them
        // together.
        big.width = 60;
        big.height = 20;
        big.colour = {40, 200, 60, 255};
        small.width = 20;
        small.height = 20;
        small.colour = {30, 60, 220, 255};
        SceneManager::Register("First", [](platform::Scene&) { GameObject::Create("FirstObject"); });
        // The builder runs again on each load and makes new textures from the same held pictures.
        // A picture released once stays released, so a second load of the scene does not wait for
        // it again.
        SceneManager::Register("Pictured", [this](platform::Scene& scene) {
            GameObject* shown = Picture("Big", big.Make(), {-250, 0, 0}, nullptr);
            shown->AddComponent<enginetest::Witness>();
            shown->AddComponent<DrawnProbe>();
            Picture("Small", small.Make(), {250, 0, 0}, nullptr);
            Picture("OffRoot", Red(), {0, 300, 0}, nullptr)->SetActive(false);
            Picture("OffChild", Red(), {0, -300, 0}, shown)->SetActive(false);
            GameObject* closed = Picture("Closed", never.Make(), {0, 600, 0}, nullptr);
            closed->AddComponent<ClosesAtStart>();
            // Tells the scene beforehand that this object will be hidden. Its picture is held
            // until TearDown, so a load that waited for it, or counted its 16 pixels, would miss
            // the progress and the completion the tests expect.
            scene.HiddenAtStart(closed);
        });
        SceneManager::LoadNow("First");
    }
    void TearDown() override {
        // Decoders use the pictures held in this fixture, so all three are released and waited for
        // before the engine is torn down and the members go away.
        big.release = true;
        small.release = true;
        never.release = true;
        WaitForDecoders();
        EngineTest::TearDown();
    }
    static GameObject* Picture(const char* name, platform::TexturePtr texture, glm::vec3 at, GameObject* parent) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform().isRect = true;
        o->transform().sizeDelta = {300, 300};
        // `at` is given in the scene's coordinates, so a child has its parent's position taken
        // off: OffChild at (0, -300) under Big at (-250, 0) gets the local position (250, -300).
        // This holds only for a parent that is itself a root.
        o->transform().localPosition = parent ? at - parent->transform().localPosition : at;
        o->AddComponent<platform::RawImage>()->texture = std::move(texture);
        return o;
    }
    static platform::TexturePtr Red() {
        // Filled here directly, with no decoder, so it adds nothing to the pixels a load has to
        // wait for.
        auto t = std::make_shared<platform::Texture2D>(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) t->SetPixel(x, y, {255, 0, 0, 255});
        t->Apply();
        return t;
    }
    // One frame drawn as a window draws it (pictures still being decoded left out).
    static void DrawnFrame() {
        // The request comes before the frame is run, since it is that frame which has to be drawn.
        platform::Engine::RequestRender();
        platform::Engine::RunFrames(1);
    }
    // Frames, drawn, until `done` (a few seconds at most); false if it never is.
    template <class Done>
    static bool FramesUntil(Done done) {
        // `done` is asked before the first frame and once more after the loop, so it is called
        // again after it has first returned true. A condition with side effects must bear that, as
        // the ones below do: a repeated progress sample still never goes back.
        for (int i = 0; i < 3000 && !done(); ++i) {
            DrawnFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    static std::vector<std::uint8_t> Pixels(const platform::TexturePtr& frame) {
        return std::as_const(*frame).RawData();
    }
    HeldPicture big, small, never;
};

// Pictures come in their own time, as in a window.
class RealTimeLoadTest : public PicturedLoadTest {
protected:
    platform::EngineOptions Options() const override {
        platform::EngineOptions options = PicturedLoadTest::Options();
        // The progress tests hold pictures back and release them between frames. A fixed-step run
        // waits for pictures inside a frame, so the test would be stuck in that frame and could
        // not release them.
        options.picturesInRealTime = true;
        return options;
    }
};

// A straight line from "built" to "ready": a share of 0 gives kBuiltProgress, 1 gives
// kReadyProgress, and 0.25 lies a quarter of the way between them.
float ProgressAfter(double decodedShare) {
    return SceneManager::kBuiltProgress +
           static_cast<float>(decodedShare) * (SceneManager::kReadyProgress - SceneManager::kBuiltProgress);
}

struct ReleaseCase {
    const char* name;
    bool bigFirst;
    double firstShare;  // of the pixels to decode
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class ProgressTest : public RealTimeLoadTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ProgressTest, FollowsTheWorkDoneAndTheSceneIsShownWholeOnlyOnceItsPicturesAreThere) {
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Pictured");
    ASSERT_TRUE(load);
    std::vector<float> seen;
    // Five frames are more than the three a fixed-step load takes from request to display, so the
    // load has had time to finish if it did not wait for its pictures.
    for (int i = 0; i < 5; ++i) {
        DrawnFrame();
        seen.push_back(load->progress);
    }
    EXPECT_FLOAT_EQ(load->progress, SceneManager::kBuiltProgress) << "built, and no picture decoded";
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_FALSE(GameObject::Find("Big")) << "the scene built aside is not the active one";
    EXPECT_TRUE(Journal::Of("Big").empty()) << "nothing in it wakes while it waits";
    EXPECT_TRUE(Journal::Of("AsideProbe").empty()) << "nothing of it is drawn while it waits";

    HeldPicture& first = GetParam().bigFirst ? big : small;
    first.release = true;
    const float expected = ProgressAfter(GetParam().firstShare);
    ASSERT_TRUE(FramesUntil([&] {
        seen.push_back(load->progress);
        return load->progress > SceneManager::kBuiltProgress;
    })) << "the first picture's decoding never showed in the progress";
    // One more frame shows that the progress settles at the first picture's share. The other
    // picture is still held, so nothing more can be added to it.
    DrawnFrame();
    seen.push_back(load->progress);
    EXPECT_NEAR(load->progress, expected, 1e-4f) << "the share of the pixels decoded";
    EXPECT_EQ(load->progress > 0.7f, GetParam().firstShare > 0.7) << "past 70 % only with 70 % of the work done";
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First") << "a picture still to come keeps the scene aside";

    big.release = true;
    small.release = true;
    long readyIn = -1;
    ASSERT_TRUE(FramesUntil([&] {
        seen.push_back(load->progress);
        // Keeps the first frame after which the load was ready. It is noted before isDone is
        // looked at, so a load that became ready and was shown in the same frame would fail the
        // check of readyIn + 1 below.
        if (readyIn < 0 && load->progress >= SceneManager::kReadyProgress) readyIn = platform::Time::frameCount();
        return load->isDone;
    })) << "the load never completed";
    EXPECT_EQ(platform::Time::frameCount(), readyIn + 1) << "shown at the end of the frame after it was ready";
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << "progress never goes back";
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Pictured");
    // There is no "start" yet: the scene wakes at the end of this frame, and its objects start in
    // the next one.
    EXPECT_EQ(Journal::Of("Big"),
              (std::vector<std::string>{"awake@" + std::to_string(readyIn + 1), "enable@" + std::to_string(readyIn + 1)}))
        << "the scene wakes as it replaces the active one";

    // Its first frame, drawn as a window draws it, is whole: the same pixels as the scene
    // loaded at once and captured with every picture.
    DrawnFrame();
    EXPECT_TRUE(platform::Engine::renderer().lastFrameComplete()) << "a picture was left out";
    // Copied before the next load replaces the scene this frame shows.
    const std::vector<std::uint8_t> shown = Pixels(platform::Engine::backend()->ReadPixels());
    // Both visible pictures were released above, so this load decodes them without being held.
    SceneManager::LoadNow("Pictured");
    platform::Engine::RunFrames(1);
    EXPECT_TRUE(Pixels(platform::Engine::CaptureFrame()) == shown)
        << "the scene loaded in the background differs from the scene loaded at once";
}

INSTANTIATE_TEST_SUITE_P(Loads, ProgressTest,
                         ::testing::Values(ReleaseCase{"SmallFirst", false, 0.25}, ReleaseCase{"BigFirst", true, 0.75}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    HeldPicture::Ending ending;
    const char* logged;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailedPictureTest : public RealTimeLoadTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedPictureTest, IsLoggedAndCountedDoneAndTheLoadGoesOn) {
    // Set before the load is asked for, because the decoder reads it from another thread. Small
    // still decodes as usual, so the scene mixes a failed picture with a good one.
    big.ending = GetParam().ending;
    big.release = true;
    small.release = true;
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Pictured");
    ASSERT_TRUE(FramesUntil([&] { return load->isDone; })) << "a picture that failed held the load";
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Pictured");
    bool logged = false;
    // All the lines are searched, as other messages may come after the one about the picture.
    for (const std::string& line : platform::Log::Lines())
        logged = logged || line.find(GetParam().logged) != std::string::npos;
    EXPECT_TRUE(logged) << "nothing said the picture could not be decoded";
}

// The two endings are told apart by their text: the empty result is reported with the texture's
// name, the exception with its own message.
INSTANTIATE_TEST_SUITE_P(
    Loads, FailedPictureTest,
    ::testing::Values(FailureCase{"GivesNoPixels", HeldPicture::Ending::GivesNothing, "'held' could not be decoded"},
                      FailureCase{"Throws", HeldPicture::Ending::Throws, "could not be decoded: the file went"}),
    [](const auto& info) { return std::string(info.param.name); });

// A fixed-step run waits for the pictures in the load's second frame: how many frames a load
// takes never depends on the machine.
TEST_F(PicturedLoadTest, InAFixedStepRunTheLoadIsBuiltThenWaitsForItsPicturesThenIsShown) {
    // Keeps the decoder busy for at least 50 ms after its release, so that the second frame really
    // has something to wait for.
    big.takesMs = 50;
    big.release = true;
    small.release = true;
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Pictured");
    // Frames are counted from the request, so the check below holds whatever the frame number was
    // at the start.
    const long asked = platform::Time::frameCount();
    DrawnFrame();
    EXPECT_LE(load->progress, SceneManager::kBuiltProgress) << "built in the first frame";
    DrawnFrame();
    EXPECT_FLOAT_EQ(load->progress, SceneManager::kReadyProgress) << "its pictures waited for in the second";
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    DrawnFrame();
    EXPECT_TRUE(load->isDone) << "shown at the end of the third";
    EXPECT_EQ(platform::Time::frameCount(), asked + 3);
    // An ASSERT, because the lookup of "Big" below is used without a null check and finds the
    // object only once its scene is active.
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Pictured");
    // The scene replaced the old one at the end of the third frame, so this is the first frame
    // that draws it. Only after that can the picture's pixels have left main memory.
    DrawnFrame();
    const platform::TexturePtr picture = GameObject::Find("Big")->GetComponent<platform::RawImage>()->texture;
    EXPECT_TRUE(picture->releasable() && !picture->hasPixels())
        << "waiting for a picture made its pixels stay in main memory once drawn";
}

}  // namespace
