/*
 * Keeps the tree of game objects: creating, finding, moving and copying them, and passing them to
 * Lifecycle for destruction. An object in the tree is owned by a unique_ptr in its parent's child
 * list or, for a root, in its scene's root list. Moving one therefore takes the pointer out of one
 * list and puts it into another, with parent_ and scene_ brought in line. Copying runs in two
 * passes: the whole subtree is built first while a map from originals to copies fills up, then the
 * new components receive that map.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <sstream>

#include "platform/Lifecycle.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

namespace platform {

// The transform is tied to this object's address. Moves within the tree only pass the unique_ptr
// along, so that address stays the same.
GameObject::GameObject(std::string n) : name(std::move(n)), transform_(*this) {}

GameObject::~GameObject() {
    // Children and components go first, while their parent is still whole.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

namespace {
// The list that owns the object: its parent's children, or the scene's roots when it has no
// parent. It is nullptr for an object in neither, such as a copy still being built.
std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject& o) {
    if (o.parent()) return &o.parent()->childrenStorage();
    if (o.scene()) return &o.scene()->roots();
    return nullptr;
}
}  // namespace

int GameObject::GetSiblingIndex() const {
    auto* list = SiblingList(const_cast<GameObject&>(*this));
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index is the position after the move. In A B C D, moving B to 3 first erases it (A C D) and
// then inserts at 3, giving A C D B; the clamp to size - 1 keeps that insertion within the
// shortened list.
void GameObject::SetSiblingIndex(int index) {
    auto* list = SiblingList(*this);
    if (!list) return;
    int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    auto self = std::move((*list)[static_cast<std::size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + index, std::move(self));
}

// 1 << 30 is simply larger than a real list; the clamp brings it down to the last position.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Hands ownership to the caller: dropping the result destroys the object. parent_ is cleared but
// scene_ is kept, and SetParent relies on that to pick the root list for an object without a new
// parent.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto* list = SiblingList(*this);
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    return self;
}

// An object counts as a child of itself, so SetParent also refuses to make an object its own
// parent.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Warning("SetParent: " + name + " cannot become a child of its own descendant " + newParent->name);
        return;
    }
    // Activity and world matrix both depend on the chain of parents, so they are read before the
    // object is detached.
    bool wasActive = activeInHierarchy();
    glm::mat4 world = transform_.localToWorldMatrix();
    std::unique_ptr<GameObject> self = DetachFromParent();
    if (!self) return;
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
        SetScene(newParent->scene_);
        isPrefab = newParent->isPrefab;
    } else {
        Scene* target = scene_ ? scene_ : &SceneManager::GetActiveScene();
        target->roots().push_back(std::move(self));
    }
    // Must come after parent_ is set, because the local values that keep the world position depend
    // on the new parent.
    if (worldPositionStays) transform_.SetWorldMatrix(world);
    Lifecycle::ActivationChanged(*this, wasActive);
}

// Empty parts are skipped, so "a//b" equals "a/b" and "" gives the object itself. Each step takes
// the first child of that name and never backtracks: with two children "a", only the first is
// searched for "b". Inactive children are found too.
GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* current = this;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name == part && !child->destroyRequested()) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

// Goes from the root down, as in "Canvas/Panel/Button", which is the form Find takes.
std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name : name; }

// A single inactive ancestor is enough to make the object inactive, and a prefab is inactive
// whatever its own flag says.
bool GameObject::activeInHierarchy() const {
    if (isPrefab) return false;
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Lifecycle gets the state from before the change: below an inactive parent the flag can flip
    // while the effective activity stays false.
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    Lifecycle::ActivationChanged(*this, wasActive);
}

// components_ and cloners_ run in parallel: entry i of one belongs to entry i of the other, and
// CopyTree depends on it. Lifecycle hears of the component last, when it is attached and listed.
void GameObject::AttachComponent(std::unique_ptr<Component> component, Cloner cloner) {
    Component* raw = component.get();
    raw->Attach(*this);
    components_.push_back(std::move(component));
    cloners_.push_back(std::move(cloner));
    Lifecycle::ComponentAdded(*raw);
}

// Destroys the component at once, as the list owns it, and erases its cloner at the same index to
// keep the two lists aligned. A pointer that is not in the list changes nothing.
void GameObject::RemoveComponent(Component* component) {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == component) {
            components_.erase(components_.begin() + static_cast<long>(i));
            cloners_.erase(cloners_.begin() + static_cast<long>(i));
            return;
        }
}

namespace {
void CollectSubtree(GameObject& object, std::vector<Ref<GameObject>>& into) {
    into.emplace_back(&object);
    for (auto& child : object.childrenStorage()) CollectSubtree(*child, into);
}
}  // namespace

std::vector<Ref<GameObject>> GameObject::Subtree() {
    std::vector<Ref<GameObject>> objects;
    CollectSubtree(*this, objects);
    return objects;
}

// Walks a list collected beforehand, so fn may add or remove children without upsetting the loop.
// Objects added meanwhile are not visited, and a Ref that has become empty is skipped.
void GameObject::ForEachInSubtree(const std::function<void(GameObject&)>& fn) {
    for (const Ref<GameObject>& object : Subtree())
        if (object) fn(*object);
}

// The whole subtree must follow, since each object stores its own scene pointer.
void GameObject::SetScene(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetScene(scene);
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(name);
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        raw->isPrefab = parent->isPrefab;
        parent->children_.push_back(std::move(object));
    } else {
        Scene& scene = SceneManager::GetActiveScene();
        raw->scene_ = &scene;
        scene.roots().push_back(std::move(object));
    }
    return raw;
}

namespace {
// Depth first, with a parent before its children. An inactive object or one awaiting destruction
// hides everything below it.
GameObject* FindByName(GameObject& o, const std::string& name) {
    if (!o.activeSelf() || o.destroyRequested()) return nullptr;
    if (o.name == name) return &o;
    for (int i = 0; i < o.childCount(); ++i)
        if (GameObject* found = FindByName(*o.GetChild(i), name)) return found;
    return nullptr;
}

// A plain name is searched at every depth, while a path must start at a root: "A/B/C" looks for a
// root "A" and then "B/C" below it.
GameObject* FindInScene(Scene& scene, const std::string& nameOrPath) {
    auto slash = nameOrPath.find('/');
    if (slash == std::string::npos) {
        for (auto& root : scene.roots())
            if (GameObject* found = FindByName(*root, nameOrPath)) return found;
        return nullptr;
    }
    std::string rootName = nameOrPath.substr(0, slash);
    for (auto& root : scene.roots()) {
        if (root->name != rootName || root->destroyRequested()) continue;
        GameObject* found = root->FindChild(nameOrPath.substr(slash + 1));
        // FindChild ignores activity, so it is checked here; if the match is inactive, the next
        // root of the same name gets its turn.
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(const std::string& nameOrPath) {
    if (GameObject* found = FindInScene(SceneManager::GetActiveScene(), nameOrPath)) return found;
    return FindInScene(SceneManager::PersistentScene(), nameOrPath);
}

namespace {
std::unique_ptr<GameObject> CopyTree(const GameObject& src, CloneMap& map,
                                     std::vector<std::pair<Component*, const GameObject::Cloner*>>& made);
}

// The copy is placed in its parent or scene before OnCloned runs, and the prefab mark is set anew,
// so a copy of a prefab placed in a scene is no longer one.
GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    Lifecycle::BeginBuild();
    std::vector<std::pair<Component*, const Cloner*>> made;
    std::unique_ptr<GameObject> copy = CopyTree(original, map, made);
    GameObject* raw = copy.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(copy));
        raw->SetScene(parent->scene_);
    } else {
        Scene& scene = SceneManager::GetActiveScene();
        scene.roots().push_back(std::move(copy));
        raw->SetScene(&scene);
    }
    raw->ForEachInSubtree([&](GameObject& o) { o.isPrefab = parent ? parent->isPrefab : false; });
    // Waits until the map is complete: a component may refer to an object that was copied after
    // it.
    for (auto& [component, cloner] : made) component->OnCloned(map);
    Lifecycle::EndBuild({raw});
    return raw;
}

GameObject* GameObject::Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                                    GameObject* parent) {
    // The pose is set when the plain overload has finished, so OnCloned still sees the local
    // transform taken from the original.
    GameObject* copy = Instantiate(original, parent);
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    return copy;
}

namespace {
std::unique_ptr<GameObject> CopyTree(const GameObject& src, CloneMap& map,
                                     std::vector<std::pair<Component*, const GameObject::Cloner*>>& made) {
    auto copy = std::make_unique<GameObject>(src.name);
    map.copies[&src] = copy.get();
    copy->layer = src.layer;
    // Set while the copy has neither components nor children, so the change concerns the bare
    // object alone.
    copy->SetActive(src.activeSelf());
    Transform& t = copy->transform();
    const Transform& s = src.transform();
    t.localPosition = s.localPosition;
    t.localRotation = s.localRotation;
    t.localScale = s.localScale;
    t.isRect = s.isRect;
    t.anchorMin = s.anchorMin;
    t.anchorMax = s.anchorMax;
    t.pivot = s.pivot;
    t.sizeDelta = s.sizeDelta;
    for (std::size_t i = 0; i < src.components().size(); ++i) {
        const Component& c = *src.components()[i];
        const GameObject::Cloner& cloner = src.cloners()[i];
        // An empty cloner marks a component that cannot be copied; the rest of the object is still
        // copied.
        if (!cloner) {
            Log::Warning("Instantiate: a component of " + src.name + " cannot be copied and was left out");
            continue;
        }
        std::unique_ptr<Component> cc = cloner(c);
        Component* raw = cc.get();
        map.copies[&c] = raw;
        copy->AttachComponent(std::move(cc), cloner);
        made.emplace_back(raw, &cloner);
    }
    for (int i = 0; i < src.childCount(); ++i) {
        auto child = CopyTree(*src.GetChild(i), map, made);
        // SetParent would do nothing here: the child is in no list yet, so there is nothing to
        // detach. The scene pointers are filled in later by Instantiate.
        child->SetParentRaw(copy.get());
        copy->childrenStorage().push_back(std::move(child));
    }
    return copy;
}
}  // namespace

// Only queues the object, so pointers to it do not dangle on return from this call. Null is
// ignored.
void GameObject::Destroy(GameObject* object) {
    if (object) Lifecycle::QueueDestroy(*object);
}

void GameObject::Destroy(Component* component) {
    if (component) Lifecycle::QueueDestroy(*component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;  // only whole trees survive
    Scene& persistent = SceneManager::PersistentScene();
    // An object already there stays where it is, so repeated calls do not change the order of the
    // roots.
    if (object->scene_ == &persistent) return;
    std::unique_ptr<GameObject> self = object->DetachFromParent();
    if (!self) return;
    persistent.roots().push_back(std::move(self));
    object->SetScene(&persistent);
}

}  // namespace platform
