#pragma once
// A loaded scene: its root objects in drawing order, and the templates its file made.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();

    std::string name;
    int buildIndex;

    std::vector<std::unique_ptr<GameObject>>& roots() { return roots_; }
    GameObject* FindRoot(const std::string& name) const;
    // A template that lives with the scene but outside the live tree: never drawn or updated,
    // only copied with GameObject::Instantiate.
    GameObject* CreatePrefab(const std::string& name);

private:
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> prefabs_;
};

}  // namespace platform
