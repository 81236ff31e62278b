/*
 * Keeps a scene's templates in a list apart from its roots, so a search by name never finds one.
 */
#include "platform/Scene.h"

#include "platform/GameObject.h"

namespace platform {

Scene::Scene(std::string sceneName, int index) : name(std::move(sceneName)), buildIndex(index) {}
// Defined here because deleting the owned objects needs GameObject's full type, which the header
// only declares.
Scene::~Scene() = default;

GameObject* Scene::FindRoot(const std::string& rootName) const {
    // A root marked for destruction is passed over, so a live namesake after it is still found.
    for (const auto& root : roots_)
        if (root->name == rootName && !root->destroyRequested()) return root.get();
    return nullptr;
}

GameObject* Scene::CreatePrefab(const std::string& prefabName) {
    auto object = std::make_unique<GameObject>(prefabName);
    object->isPrefab = true;
    object->SetScene(this);
    prefabs_.push_back(std::move(object));
    return prefabs_.back().get();
}

void Scene::HiddenAtStart(GameObject* object) {
    if (object) hiddenAtStart_.emplace_back(object);
}

}  // namespace platform
