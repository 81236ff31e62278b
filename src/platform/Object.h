#pragma once
// Lifetime tokens and checked references.
//
// Scene objects and components are owned by the scene tree. Everything else refers to them
// through Ref<T>, which turns into "none" the moment its target is destroyed, so a static
// selection such as the current decoration never dangles after its scene is gone.
#include <cassert>
#include <memory>

namespace platform {

// The shared part of a reference: alive until its owner is destroyed.
struct Lifetime {
    bool alive = true;
};

class Object {
public:
    Object() : life_(std::make_shared<Lifetime>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }
    // Marked by Destroy(); still usable until the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }
    void MarkDestroyRequested() { destroyRequested_ = true; }

private:
    std::shared_ptr<Lifetime> life_;
    bool destroyRequested_ = false;
};

// A reference that knows when its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = target->lifetime();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return alive() ? ptr_ : nullptr; }
    bool alive() const {
        auto life = life_.lock();
        return ptr_ && life && life->alive;
    }
    explicit operator bool() const { return alive(); }
    T* operator->() const {
        assert(alive() && "Ref used after its object was destroyed: test it first (if (ref) ...)");
        return ptr_;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<Lifetime> life_;
};

}  // namespace platform
