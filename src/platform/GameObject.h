#pragma once
// Scene objects: a name, an active switch, a transform, components and ordered children.
//
// Rules:
// - The tree owns its objects; hold Ref<GameObject> (or a plain pointer for the current call
//   only) anywhere else.
// - Sibling order is drawing order: the last child draws on top.
// - SetParent keeps the world placement and appends the object as the parent's last child.
// - Destroy() takes effect at the end of the frame; the object stays usable until then.
// - Find by name looks only at objects active in the hierarchy; FindChild (below an object)
//   also finds inactive ones.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace platform {

class Scene;

// Original-to-copy table handed to Component::OnCloned.
class CloneMap {
public:
    std::unordered_map<const Object*, Object*> copies;
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (!ref) return;
        auto it = copies.find(ref.get());
        if (it != copies.end()) ref = Ref<T>(static_cast<T*>(it->second));
    }
};

class GameObject : public Object {
public:
    using Cloner = std::function<std::unique_ptr<Component>(const Component&)>;

    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Moves the object under `parent` (nullptr: to the root of its scene) as the last child.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject& ancestor) const;
    // "A/B/C" below this object, inactive objects included; nullptr when absent.
    GameObject* FindChild(const std::string& path) const;
    std::string path() const;  // from the scene root, "Canvas/Menu/..."

    // Activation.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Scene-wide operations.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    static GameObject* Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                                   GameObject* parent = nullptr);
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    static void DontDestroyOnLoad(GameObject* object);

    // Engine internals.
    void SetScene(Scene* scene);
    std::vector<std::unique_ptr<GameObject>>& childrenStorage() { return children_; }
    void AttachComponent(std::unique_ptr<Component> component, Cloner cloner);
    void RemoveComponent(Component* component);
    std::unique_ptr<GameObject> DetachFromParent();
    // Every object of the subtree, this one first, parents before children, taken before any
    // of them is visited: a visit that adds, moves or destroys objects never breaks the walk.
    // Objects gone by their turn are passed over; objects added meanwhile are not visited.
    std::vector<Ref<GameObject>> Subtree();
    void ForEachInSubtree(const std::function<void(GameObject&)>& fn);
    bool isPrefab = false;  // templates kept outside the live tree
    const std::vector<Cloner>& cloners() const { return cloners_; }
    void SetParentRaw(GameObject* parent) { parent_ = parent; }

private:
    template <class T>
    static Cloner MakeCloner();

    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Cloner> cloners_;

    friend class Lifecycle;
};

template <class T>
GameObject::Cloner GameObject::MakeCloner() {
    if constexpr (std::is_copy_constructible_v<T>) {
        return [](const Component& src) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(src));
        };
    } else {
        return nullptr;
    }
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from platform::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    raw->wantsUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    raw->wantsLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    AttachComponent(std::move(component), MakeCloner<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) found.push_back(t);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace platform
