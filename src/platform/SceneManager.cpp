#include "platform/SceneManager.h"

#include <algorithm>
#include <deque>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Lifecycle.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {
namespace {

struct Entry {
    std::string name;
    SceneBuilder builder;
};

std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

std::unique_ptr<Scene>& Active() {
    static std::unique_ptr<Scene> scene = std::make_unique<Scene>("", -1);
    return scene;
}

std::unique_ptr<Scene>& Persistent() {
    static std::unique_ptr<Scene> scene = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return scene;
}

// A scene loaded in the background: built aside, with its roots switched off (so that
// nothing in it counts as active: no camera, animator or update of it runs, nothing of it is
// drawn) until it replaces the active scene, and the pictures it draws from still to come.
struct BackgroundLoad {
    std::shared_ptr<AsyncOperation> operation;
    std::unique_ptr<Scene> scene;  // null until built
    std::vector<bool> rootsOn;     // each root's own switch, as its builder left it
    struct Picture {
        TexturePtr texture;
        double pixels = 0;
    };
    std::vector<Picture> waiting;  // not decoded yet
    double allPixels = 0;
    double waitingPixels = 0;
};

std::string pendingLoad;
std::shared_ptr<AsyncOperation> pendingBackground;  // the background load pendingLoad comes from
bool covered = false;
long builtFrame = -2;  // the frame at whose end the active scene was built
std::function<void()> onSceneEnded;
// A deque: a builder that starts a background load of its own leaves the others in place.
std::deque<BackgroundLoad> backgroundLoads;

int IndexOf(const std::string& name) {
    auto& r = Registry();
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string UnknownScene(const std::string& name) {
    return "Scene '" + name +
           "' couldn't be loaded because it has not been added to the scene list or the name is misspelled.";
}

// Each root is torn down once, collected before and again after, until a round finds none new:
// an OnDestroy that makes an object in the ending scene ends it with the scene, and one that
// moves a root to the objects that survive loads keeps it out.
void TearDownScene(Scene& scene) {
    std::unordered_set<const GameObject*> tornDown;
    for (;;) {
        std::vector<Ref<GameObject>> round;
        for (const auto& root : scene.roots())
            if (tornDown.insert(root.get()).second) round.emplace_back(root.get());
        if (round.empty()) break;
        for (const Ref<GameObject>& root : round)
            if (root && root->scene() == &scene && !root->parent()) Lifecycle::TearDown(*root);
    }
    scene.roots().clear();
}

// Builds the scene of `load` aside; the scene being built stands in for the active one while
// its builder runs, so that what the builder makes and finds is its own.
void BuildAside(BackgroundLoad& load, const SceneBuilder& builder, int index, const SceneManager::PictureHelp& help) {
    load.scene = std::make_unique<Scene>(load.operation->sceneName, index);
    std::swap(Active(), load.scene);
    Lifecycle::BeginBuild();
    builder(*Active());
    std::swap(Active(), load.scene);
    // The scene as its first frame shows it: what it hides as it starts is off meanwhile
    // (still building, so nothing hears of the switches).
    std::vector<GameObject*> hidden;
    for (const Ref<GameObject>& object : load.scene->hiddenAtStart())
        if (object && object->activeSelf()) hidden.push_back(object.get());
    for (GameObject* object : hidden) object->SetActive(false);
    std::vector<TexturePtr> pictures;
    if (help.picturesDrawnIn) pictures = help.picturesDrawnIn(*load.scene);
    for (GameObject* object : hidden) object->SetActive(true);
    for (auto& root : load.scene->roots()) {
        load.rootsOn.push_back(root->activeSelf());
        root->SetActive(false);
    }
    Lifecycle::EndBuild({});

    std::unordered_set<const Texture2D*> seen;
    for (TexturePtr& texture : pictures) {
        if (!seen.insert(texture.get()).second) continue;
        const double pixels = static_cast<double>(texture->width()) * texture->height();
        load.allPixels += pixels;
        if (texture->hasPixels() || (help.drawable && help.drawable(texture))) continue;
        load.waiting.push_back({std::move(texture), pixels});
        load.waitingPixels += pixels;
    }
}

// Starts the decoding of the pictures still to come, takes those that came (or, `wait`,
// waits for them all) and gives the share of the load's work done.
float DecodeAside(BackgroundLoad& load, bool wait) {
    std::erase_if(load.waiting, [&](const BackgroundLoad::Picture& p) {
        // A read of the pixels waits for them and leaves them to the renderer to drop.
        const bool decoded = wait ? (std::as_const(*p.texture).RawData(), true) : p.texture->PixelsReady();
        if (decoded) load.waitingPixels -= p.pixels;
        return decoded;
    });
    if (load.waiting.empty() || load.allPixels <= 0) return SceneManager::kReadyProgress;
    const double done = 1.0 - load.waitingPixels / load.allPixels;
    return SceneManager::kBuiltProgress +
           static_cast<float>(done) * (SceneManager::kReadyProgress - SceneManager::kBuiltProgress);
}

// The scene built aside replaces the active one, as Build does.
void ShowBuiltAside(BackgroundLoad& load) {
    TearDownScene(*Active());
    Active() = std::move(load.scene);
    builtFrame = Time::frameCount();
    if (onSceneEnded) onSceneEnded();
    // Everything in the scene wakes now, as a scene built in this frame would.
    Lifecycle::BeginBuild();
    std::vector<GameObject*> roots;
    for (std::size_t i = 0; i < Active()->roots().size(); ++i) {
        GameObject* root = Active()->roots()[i].get();
        root->SetActive(load.rootsOn[i]);
        roots.push_back(root);
    }
    Lifecycle::EndBuild(roots);
}

}  // namespace

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    int index = IndexOf(name);
    if (index >= 0) {
        Registry()[static_cast<std::size_t>(index)].builder = std::move(builder);
        return;
    }
    Registry().push_back({name, std::move(builder)});
}

void SceneManager::ClearRegistry() { Registry().clear(); }
void SceneManager::SetOnSceneEnded(std::function<void()> callback) { onSceneEnded = std::move(callback); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Registry().size()); }

std::string SceneManager::SceneNameAt(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return {};
    return Registry()[static_cast<std::size_t>(buildIndex)].name;
}

bool SceneManager::HasScene(const std::string& name) { return IndexOf(name) >= 0; }

Scene& SceneManager::GetActiveScene() { return *Active(); }
Scene& SceneManager::PersistentScene() { return *Persistent(); }

bool SceneManager::LoadScene(const std::string& name, std::string* error) {
    if (!HasScene(name)) {
        if (error) *error = UnknownScene(name);
        return false;
    }
    pendingLoad = name;
    return true;
}

bool SceneManager::LoadScene(int buildIndex, std::string* error) {
    std::string name = SceneNameAt(buildIndex);
    if (name.empty()) {
        if (error) *error = "Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded.";
        return false;
    }
    return LoadScene(name, error);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, std::string* error) {
    if (!HasScene(name)) {
        if (error) *error = UnknownScene(name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    backgroundLoads.emplace_back().operation = op;
    return op;
}

bool SceneManager::loadPending() { return !pendingLoad.empty(); }
void SceneManager::SetSceneCovered(bool isCovered) { covered = isCovered; }
bool SceneManager::sceneCovered() { return covered; }
// A scene built at the end of a frame starts in the next one: until that frame has run, a cover
// its components put up as they start is not up yet.
bool SceneManager::sceneShown() { return pendingLoad.empty() && !covered && Time::frameCount() >= builtFrame + 2; }

void SceneManager::AdvanceBackgroundLoads(const PictureHelp& help) {
    const std::size_t count = backgroundLoads.size();  // loads started meanwhile wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        BackgroundLoad& load = backgroundLoads[i];
        AsyncOperation& op = *load.operation;
        if (op.progress >= kReadyProgress) {
            // Ready since an earlier frame, so that whoever shows the progress saw it there.
            if (op.allowSceneActivation && pendingLoad.empty()) {
                pendingLoad = op.sceneName;
                pendingBackground = load.operation;
            }
            continue;
        }
        float progress = 0.0f;
        if (!load.scene) {
            const int index = IndexOf(op.sceneName);
            BuildAside(load, Registry()[static_cast<std::size_t>(index)].builder, index, help);
            progress = DecodeAside(load, false);  // starts the decoding
        } else {
            progress = DecodeAside(load, help.waitForPictures);
        }
        op.progress = std::max(op.progress, progress);
    }
}

void SceneManager::ApplyPendingLoad() {
    if (pendingLoad.empty()) return;
    std::string name = std::move(pendingLoad);
    pendingLoad.clear();
    std::shared_ptr<AsyncOperation> from = std::move(pendingBackground);
    pendingBackground.reset();
    auto built = std::find_if(backgroundLoads.begin(), backgroundLoads.end(),
                              [&](const BackgroundLoad& l) { return from && l.operation == from && l.scene; });
    if (built != backgroundLoads.end()) {
        ShowBuiltAside(*built);
    } else {
        Build(name);
    }
    // A load of the scene by name is also the end of a background load of it that was ready.
    for (BackgroundLoad& load : backgroundLoads)
        if (load.operation->sceneName == name && load.operation->progress >= kReadyProgress) {
            load.operation->progress = 1.0f;
            load.operation->isDone = true;
        }
    std::erase_if(backgroundLoads, [](const BackgroundLoad& l) { return l.operation->isDone; });
}

void SceneManager::LoadNow(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Can't load scene: " + UnknownScene(name));
        return;
    }
    Build(name);
}

void SceneManager::Build(const std::string& name) {
    int index = IndexOf(name);
    TearDownScene(*Active());
    Active() = std::make_unique<Scene>(name, index);
    builtFrame = Time::frameCount();
    if (onSceneEnded) onSceneEnded();
    Lifecycle::BeginBuild();
    Registry()[static_cast<std::size_t>(index)].builder(*Active());
    std::vector<GameObject*> roots;
    for (auto& root : Active()->roots()) roots.push_back(root.get());
    Lifecycle::EndBuild(roots);
}

void SceneManager::UnloadAll() {
    TearDownScene(*Active());
    TearDownScene(*Persistent());
    Active() = std::make_unique<Scene>("", -1);
    pendingLoad.clear();
    pendingBackground.reset();
    covered = false;
    builtFrame = -2;
    // A scene built aside never woke: it goes without a teardown.
    backgroundLoads.clear();
}

}  // namespace platform
