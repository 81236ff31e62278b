#pragma once
// The scene list and scene loading.
//
// Rules:
// - Scenes are registered by name; their position in the list is their build index.
// - A load replaces the active scene at the end of the frame (objects marked to survive stay).
// - A background load does the load's work while the current scene goes on. In its first
//   frame it builds the scene aside: nothing in it wakes, is updated or drawn, and it is not
//   the active scene. Then the pictures a frame of it would draw, as built and without what
//   it hides as it starts (Scene::HiddenAtStart), are decoded on the picture workers; a
//   picture the renderer already holds needs no work. Its progress is the share of the work
//   done: kBuiltProgress once built, then up to kReadyProgress as the pictures come, weighed
//   by their pixels. A picture that fails to decode counts as done (the texture logs it and
//   shows nothing). From the frame after it reached kReadyProgress, so that whoever shows
//   the progress sees it there, and while allowSceneActivation is set, the scene replaces the
//   active one at the end of the frame and wakes as a loaded scene does; progress is then 1
//   and isDone set. Routines can wait for it with WaitLoad. Meanwhile the pictures of both
//   scenes are held.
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
#include "platform/Texture2D.h"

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
    static constexpr float kBuiltProgress = 0.2f;  // a background load's scene is built
    static constexpr float kReadyProgress = 0.9f;  // ...and its pictures decoded: it can be shown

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
    // What the engine lends background loads, once a frame.
    struct PictureHelp {
        // The pictures' decoding is waited for in the load's second frame (a fixed-step run,
        // whose frame counts must not depend on the machine); otherwise they come in their
        // own time.
        bool waitForPictures = false;
        // The pictures a frame of a scene would draw (none: the load has none to wait for).
        std::function<std::vector<TexturePtr>(Scene&)> picturesDrawnIn;
        // True for a picture the renderer draws without decoding it (it holds a copy).
        std::function<bool(const TexturePtr&)> drawable;
    };
    static void AdvanceBackgroundLoads(const PictureHelp& help);
    static void ApplyPendingLoad();
    static void LoadNow(const std::string& name);  // builds at once (start-up, tests)
    static void UnloadAll();                       // every scene, the persistent one too

private:
    static void Build(const std::string& name);
};

}  // namespace platform
