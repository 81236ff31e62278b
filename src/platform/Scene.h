#pragma once
// A loaded scene: its root objects in drawing order, and the templates its file made.
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"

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

    // Objects built live that the scene hides as it starts (a pop-up closed at start, the
    // cover between its fades): a load in the background does not decode their pictures
    // ahead, as the scene's first frame does not draw them.
    void HiddenAtStart(GameObject* object);
    const std::vector<Ref<GameObject>>& hiddenAtStart() const { return hiddenAtStart_; }

private:
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> prefabs_;
    std::vector<Ref<GameObject>> hiddenAtStart_;
};

}  // namespace platform
