#include "platform/SceneManager.h"

#include <algorithm>
#include <unordered_set>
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

std::string pendingLoad;
bool covered = false;
long builtFrame = -2;  // the frame at whose end the active scene was built
std::function<void()> onSceneEnded;
std::vector<std::shared_ptr<AsyncOperation>> backgroundLoads;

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
    backgroundLoads.push_back(op);
    return op;
}

bool SceneManager::loadPending() { return !pendingLoad.empty(); }
void SceneManager::SetSceneCovered(bool isCovered) { covered = isCovered; }
bool SceneManager::sceneCovered() { return covered; }
// A scene built at the end of a frame starts in the next one: until that frame has run, a cover
// its components put up as they start is not up yet.
bool SceneManager::sceneShown() { return pendingLoad.empty() && !covered && Time::frameCount() >= builtFrame + 2; }

void SceneManager::AdvanceBackgroundLoads() {
    // A background load reads for nine frames (progress to 0.9), then the scene is built at
    // the end of the frame in which activation is allowed.
    for (auto& op : backgroundLoads) {
        if (op->progress < 0.9f) op->progress = std::min(0.9f, op->progress + 0.1f);
        if (op->progress >= 0.9f && op->allowSceneActivation && pendingLoad.empty()) pendingLoad = op->sceneName;
    }
}

void SceneManager::ApplyPendingLoad() {
    if (pendingLoad.empty()) return;
    std::string name = std::move(pendingLoad);
    pendingLoad.clear();
    Build(name);
    for (auto& op : backgroundLoads)
        if (op->sceneName == name && op->progress >= 0.9f) {
            op->progress = 1.0f;
            op->isDone = true;
        }
    std::erase_if(backgroundLoads, [](const auto& op) { return op->isDone; });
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
    covered = false;
    builtFrame = -2;
    backgroundLoads.clear();
}

}  // namespace platform
