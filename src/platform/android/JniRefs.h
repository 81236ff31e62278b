#pragma once
// Ownership of Java references.
// - LocalRef: a local reference, deleted when the scope ends. Threads attached from native
//   code have no Java frame to end, so every local reference they make lives until deleted.
// - JniObject: the JavaObject handed to the game, a global reference deleted with the last
//   handle, on whichever thread that is.
#include <jni.h>

#include <utility>

#include "platform/sdk/AndroidBridge.h"

namespace platform::jni {

template <class T = jobject>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            env_ = other.env_;
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    ~LocalRef() { reset(); }

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    void reset() {
        if (ref_) env_->DeleteLocalRef(ref_);
        ref_ = nullptr;
    }
    // Hands the reference over to the caller, who deletes it.
    T release() { return std::exchange(ref_, nullptr); }

private:
    JNIEnv* env_ = nullptr;
    T ref_ = nullptr;
};

class JniObject final : public JavaObject {
public:
    // A handle to `local` (which is deleted); empty for null.
    static JavaObjectPtr Adopt(JavaVM* vm, JNIEnv* env, jobject local);
    // The reference behind a handle; null for an empty handle or one of another bridge.
    static jobject Raw(const JavaObjectPtr& object);

    JniObject(JavaVM* vm, jobject global) : vm_(vm), global_(global) {}
    ~JniObject() override;
    JniObject(const JniObject&) = delete;
    JniObject& operator=(const JniObject&) = delete;

private:
    JavaVM* vm_;
    jobject global_;
};

}  // namespace platform::jni
