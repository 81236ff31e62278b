#pragma once
// Components: the behaviour attached to scene objects.
//
// Lifecycle, in the order the engine guarantees:
//   RegisterMethods  once, right after creation or copy (bind methods and routines by name)
//   Awake            once, when the object is first active in the hierarchy
//                    (for objects built by a scene file: after the whole scene is built)
//   OnEnable         each time the component becomes active and enabled
//   Start            once, at the start of the first frame the component is active and
//                    enabled, before its first Update
//   Update           once per frame (only components that override it are visited)
//   LateUpdate       once per frame after every Update, routine and delayed call
//   OnDisable        each time it stops being active and enabled
//   OnDestroy        when destroyed (end of frame, or with its scene)
// Besides these, methods registered by name are called by buttons, animation events,
// delayed calls (Invoke) and SendMessage.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace platform {

class GameObject;
class Transform;
class CloneMap;

class Component : public Object {
public:
    Component() = default;
    // Copies (templates) carry the field values but none of the per-instance state.
    Component(const Component& other);
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void RegisterMethods() {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After a copy of a template: point references into the template's subtree at the copy.
    virtual void OnCloned(const CloneMap& /*map*/) {}

    // Methods by name.
    template <class T>
    void Method(const std::string& name, void (T::*fn)()) {
        methods_[name] = [this, fn] { (static_cast<T*>(this)->*fn)(); };
    }
    void Method(const std::string& name, std::function<void()> fn) { methods_[name] = std::move(fn); }
    bool HasMethod(const std::string& name) const { return methods_.count(name) != 0; }
    // Calls a registered method; false (and nothing happens) when there is none.
    bool CallMethod(const std::string& name);

    // Routines by name.
    template <class T>
    void RoutineMethod(const std::string& name, Routine (T::*fn)()) {
        routines_[name] = [this, fn] { return (static_cast<T*>(this)->*fn)(); };
    }
    RoutineHandle StartCoroutine(const std::string& name);
    RoutineHandle StartCoroutine(Routine routine, std::string name = {});
    void StopCoroutine(const std::string& name);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls of a registered method.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float repeatRate);
    void CancelInvoke(const std::string& method = {});
    bool IsInvoking(const std::string& method) const;

    // Engine bookkeeping.
    void Attach(GameObject& owner) { owner_ = &owner; }
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable has run since the last OnDisable
    bool wantsUpdate = false;
    bool wantsLateUpdate = false;

private:
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    std::map<std::string, std::function<void()>> methods_;
    std::map<std::string, std::function<Routine()>> routines_;
};

}  // namespace platform
