#include "platform/Lifecycle.h"

#include <algorithm>
#include <unordered_set>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"

namespace platform {

namespace {
// Calls `step` once on every component below `root` (its own included), collected before any
// call and collected again after, until a round finds none new. The calls may add, move or
// destroy objects and components without breaking the walk: a component that has left the
// subtree by its turn is passed over, and one added meanwhile gets its turn too.
template <class Step>
void ForEachComponentBelow(GameObject& root, Step step) {
    std::unordered_set<const Component*> visited;
    for (;;) {
        std::vector<Ref<Component>> round;
        root.ForEachInSubtree([&](GameObject& o) {
            for (const auto& c : o.components())
                if (visited.insert(c.get()).second) round.emplace_back(c.get());
        });
        if (round.empty()) return;
        for (const Ref<Component>& c : round)
            if (c && c->gameObject().IsChildOf(root)) step(*c);
    }
}
}  // namespace

void Lifecycle::BeginBuild() { ++buildDepth_; }

void Lifecycle::EndBuild(const std::vector<GameObject*>& builtRoots) {
    if (--buildDepth_ > 0) return;
    for (GameObject* root : builtRoots)
        if (root && root->activeInHierarchy()) WakeTree(*root);
}

void Lifecycle::WakeTree(GameObject& object) {
    if (!object.activeSelf()) return;
    // Snapshot: Awake may add components or children.
    std::vector<Ref<Component>> components;
    for (const auto& c : object.components()) components.emplace_back(c.get());
    for (auto& c : components)
        if (c) Activate(*c);
    std::vector<Ref<GameObject>> children;
    for (int i = 0; i < object.childCount(); ++i) children.emplace_back(object.GetChild(i));
    for (auto& child : children)
        if (child && child->parent() == &object) WakeTree(*child);
}

void Lifecycle::Activate(Component& c) {
    if (c.destroyRequested() || !c.gameObject().activeInHierarchy()) return;
    if (!c.awoken) {
        c.awoken = true;
        c.Awake();
    }
    if (c.enabled() && !c.enabledCalled && c.gameObject().activeInHierarchy()) {
        c.enabledCalled = true;
        c.OnEnable();
        if (!c.started) pendingStart_.emplace_back(&c);
    }
}

void Lifecycle::Deactivate(Component& c) {
    if (c.enabledCalled) {
        c.enabledCalled = false;
        c.OnDisable();
    }
}

void Lifecycle::ComponentAdded(Component& c) {
    c.RegisterMethods();
    if (c.wantsUpdate) updaters_.emplace_back(&c);
    if (c.wantsLateUpdate) lateUpdaters_.emplace_back(&c);
    if (!building() && !c.gameObject().isPrefab && c.gameObject().activeInHierarchy()) Activate(c);
}

void Lifecycle::ActivationChanged(GameObject& object, bool wasActive) {
    bool nowActive = object.activeInHierarchy();
    if (wasActive == nowActive || building()) return;
    if (nowActive) {
        WakeTree(object);
        return;
    }
    // Everything below goes inactive: disable and stop routines. An OnDisable that switches
    // an object back on, or moves it where it is active, keeps that object's components awake.
    ForEachComponentBelow(object, [](Component& c) {
        if (c.gameObject().activeInHierarchy()) return;
        Deactivate(c);
        c.StopAllCoroutines();
    });
}

void Lifecycle::EnabledChanged(Component& c) {
    if (building() || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled()) {
        Activate(c);
    } else {
        Deactivate(c);
    }
}

void Lifecycle::RunStarts() {
    // Starts may create components that start too: keep going until none are left.
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStart_);
        for (auto& c : batch) {
            if (!c || c->started || !c->isActiveAndEnabled()) continue;
            c->started = true;
            c->Start();
        }
    }
}

namespace {
template <class Fn>
void RunList(std::vector<Ref<Component>>& list, Fn call) {
    std::erase_if(list, [](const Ref<Component>& c) { return !c; });
    const std::size_t count = list.size();  // components added meanwhile wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i].get();
        if (c && c->started && c->isActiveAndEnabled()) call(*c);
    }
}
}  // namespace

void Lifecycle::RunUpdates() {
    RunList(updaters_, [](Component& c) { c.Update(); });
}

void Lifecycle::RunLateUpdates() {
    RunList(lateUpdaters_, [](Component& c) { c.LateUpdate(); });
}

void Lifecycle::QueueDestroy(Object& object) {
    if (object.destroyRequested()) return;
    object.MarkDestroyRequested();
    destroyQueue_.emplace_back(&object);
    // The object stays usable until the end of the frame, but its routines end now: one that
    // destroyed its own object must not run on in this frame's later phases.
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        go->ForEachInSubtree([](GameObject& o) {
            for (const auto& c : o.components()) c->StopAllCoroutines();
        });
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        c->StopAllCoroutines();
    }
}

void Lifecycle::TearDown(GameObject& object) {
    auto quiet = [](Component& c) {
        Deactivate(c);
        c.StopAllCoroutines();
        c.CancelInvoke();
    };
    ForEachComponentBelow(object, quiet);
    // A component that an OnDestroy adds is quietened before its own OnDestroy.
    ForEachComponentBelow(object, [&](Component& c) {
        quiet(c);
        c.OnDestroy();
    });
}

void Lifecycle::FlushDestroys() {
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        for (auto& ref : batch) {
            Object* o = ref.get();
            if (!o) continue;  // already gone with a parent or scene
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                TearDown(*go);
                if (ref) go->DetachFromParent().reset();
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                Deactivate(*c);
                c->StopAllCoroutines();
                c->CancelInvoke();
                c->OnDestroy();
                if (ref) c->gameObject().RemoveComponent(c);
            }
        }
    }
}

void Lifecycle::Reset() {
    buildDepth_ = 0;
    pendingStart_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    destroyQueue_.clear();
}

}  // namespace platform
