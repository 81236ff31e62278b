#pragma once
// The game's own scenes on the shared headless engine, each case loading one by name, with
// the design back at its launch state before and after every case.
#include <string>

#include "design/GlobalVariables.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scenes/SceneList.h"
#include "support/HeadlessEngineTest.h"

namespace testsupport {

class GameSceneTest : public HeadlessEngineTest {
protected:
    void SetUp() override {
        lacquerly::GlobalVariables::ResetToLaunchState();
        HeadlessEngineTest::SetUp();
        ::scenes::RegisterAll();
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        lacquerly::GlobalVariables::ResetToLaunchState();
    }

    // Builds the game's scene `name` now; its components start in the next frame.
    static void OpenScene(const std::string& name) { platform::SceneManager::LoadNow(name); }

    // An object by its path from a root of the running scene (or of the objects that survive
    // loads), switched on or not; fails the case when there is none.
    static platform::GameObject* At(const std::string& path) {
        const auto slash = path.find('/');
        const std::string root = path.substr(0, slash);
        for (platform::Scene* scene :
             {&platform::SceneManager::GetActiveScene(), &platform::SceneManager::PersistentScene()})
            for (auto& r : scene->roots())
                if (r->name == root) {
                    platform::GameObject* found = slash == std::string::npos ? r.get()
                                                                             : r->FindChild(path.substr(slash + 1));
                    if (found) return found;
                }
        ADD_FAILURE() << "no object at \"" << path << "\"";
        return nullptr;
    }
    static bool IsOn(const std::string& path) {
        platform::GameObject* o = At(path);
        return o && o->activeInHierarchy();
    }
};

}  // namespace testsupport
