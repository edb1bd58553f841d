#pragma once

#include <memory>
#include <string>

namespace engine::core {

/// Base of everything the scene owns (game objects and components). Each object carries a life token so
/// that references held elsewhere can tell "destroyed" without owning it.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The object's name; for a component, the name of its game object.
    virtual const std::string& GetName() const = 0;

    /// True once Destroy was called on it (it still exists until the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }

    /// A token that expires when the object is freed; Ref<T> watches it.
    std::weak_ptr<void> LifeToken() const { return life_; }

    /// Unique id within the run, increasing in creation order (never reused).
    unsigned long long InstanceId() const { return instanceId_; }

protected:
    void MarkDestroyRequested() { destroyRequested_ = true; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class GameObject;
    std::shared_ptr<int> life_;
    unsigned long long instanceId_;
    bool destroyRequested_ = false;
};

/// A checked, non-owning pointer to a scene object: answers nullptr once the object is freed
/// (at the end of the frame in which it was destroyed) and, like the engine's null test, also
/// reads as empty once Destroy has been requested when `IsAlive()` is asked.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = object->LifeToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    /// The object, or nullptr if it was never set or has been freed.
    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True while the object exists and has not been asked to be destroyed.
    bool IsAlive() const {
        T* p = Get();
        return p && !p->IsDestroyRequested();
    }
    void Reset() { *this = Ref(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

} // namespace engine::core
