#pragma once
// The scene list and scene loading.
//
// Rules:
// - Scenes are registered by name; their position in the list is their build index.
// - A load replaces the active scene at the end of the frame (objects marked to survive stay).
// - A background load advances its progress over several frames, then loads the scene the
//   same way; routines can wait for it with WaitLoad.
// - An unknown scene is an error for the caller to report; the current scene stays.
// - The game may cover a scene change (a cover that comes in, stays over the load and goes
//   once the new scene can be seen): it says so with SetSceneCovered, and the scene counts as
//   shown, to scripts and tests that wait before they touch it, once it is loaded and no
//   longer covered.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Scene.h"

namespace platform {

using SceneBuilder = std::function<void(Scene&)>;

class AsyncOperation {
public:
    std::string sceneName;
    float progress = 0;  // 0..1
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static void ClearRegistry();
    static int sceneCountInBuildSettings();
    static std::string SceneNameAt(int buildIndex);
    static bool HasScene(const std::string& name);

    static Scene& GetActiveScene();
    static Scene& PersistentScene();  // objects that survive scene loads

    // Both give false and an explanation in `error` when the scene is unknown.
    static bool LoadScene(const std::string& name, std::string* error = nullptr);
    static bool LoadScene(int buildIndex, std::string* error = nullptr);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, std::string* error = nullptr);
    static bool loadPending();
    static void SetSceneCovered(bool covered);
    static bool sceneCovered();
    // The active scene is loaded (no load waiting), its first frame has run and nothing covers it.
    static bool sceneShown();

    // Engine only.
    // Called when a scene has been torn down, before the next one is built (the engine frees
    // the copies of the pictures that went with it there, so that two scenes' pictures are
    // never held at once).
    static void SetOnSceneEnded(std::function<void()> callback);
    static void AdvanceBackgroundLoads();
    static void ApplyPendingLoad();
    static void LoadNow(const std::string& name);  // builds at once (start-up, tests)
    static void UnloadAll();                       // every scene, the persistent one too

private:
    static void Build(const std::string& name);
};

}  // namespace platform
