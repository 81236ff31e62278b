#pragma once
// Engine internals: delivers the component lifecycle in the documented order and keeps the
// lists of components that run each frame. Game code never calls this.
#include <vector>

#include "platform/Object.h"

namespace platform {

class Component;
class GameObject;

class Lifecycle {
public:
    // While a scene file (or a template copy) is being built, Awake/OnEnable wait until
    // every object and field is in place.
    static void BeginBuild();
    static void EndBuild(const std::vector<GameObject*>& builtRoots);
    static bool building() { return buildDepth_ > 0; }

    static void ComponentAdded(Component& component);
    static void ActivationChanged(GameObject& object, bool wasActive);
    static void EnabledChanged(Component& component);

    // Frame phases.
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void QueueDestroy(Object& object);
    static void FlushDestroys();

    // Tears an object tree down at once (scene unload): OnDisable, OnDestroy, routines.
    static void TearDown(GameObject& object);
    static void Reset();

private:
    static void Activate(Component& component);
    static void Deactivate(Component& component);
    static void WakeTree(GameObject& object);

    static inline int buildDepth_ = 0;
    static inline std::vector<Ref<Component>> pendingStart_;
    static inline std::vector<Ref<Component>> updaters_;
    static inline std::vector<Ref<Component>> lateUpdaters_;
    static inline std::vector<Ref<Object>> destroyQueue_;
};

}  // namespace platform
