#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine::physics {
class Collider;
}
namespace engine::render {
class RenderTexture;
}

namespace engine::core {

class GameObject;
class Transform;

/// Base of every behaviour attached to a game object. The engine calls the hooks on the main thread:
/// Awake (when created or when its scene loads, if its object is active; else when it first becomes
/// active), OnEnable/OnDisable, Start (once, before the first Update in which it is enabled), Update,
/// LateUpdate (after all Updates and tweens), OnTriggerEnter/Exit, OnRenderImage, OnDestroy.
class Component : public Object {
public:
    Component() = default;
    /// Copies make a new object: the copy belongs to no game object until Instantiate attaches it.
    Component(const Component& other);
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& GetName() const override;

    /// Enabled flag of the behaviour itself (the object's active flag is separate).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Name of the concrete class, without namespace ("InventoryManager").
    std::string ClassName() const;

    /// True when this component's class is (or derives from) I; answers from a per-instance cache after the
    /// first question, so scene-wide listener searches cost one bit test per component.
    template <class I>
    bool Implements() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

public:
    virtual void OnTriggerEnter(engine::physics::Collider& /*other*/) {}
    virtual void OnTriggerExit(engine::physics::Collider& /*other*/) {}
    /// Post effect of a camera: read `source`, write `destination` (nullptr: the screen).
    virtual void OnRenderImage(engine::render::RenderTexture& /*source*/,
                               engine::render::RenderTexture* /*destination*/) {}
    /// True when this class overrides OnRenderImage (cameras ask before setting up a post pass).
    virtual bool HasRenderImage() const { return false; }

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;

    static std::uint32_t NextInterfaceBit();
    template <class I>
    static std::uint32_t InterfaceBit() {
        static const std::uint32_t bit = NextInterfaceBit();
        return bit;
    }

    GameObject* gameObject_ = nullptr;
    std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
    mutable std::uint64_t interfacesKnown_ = 0;
    mutable std::uint64_t interfacesHad_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false; // OnEnable delivered and not yet matched by OnDisable
    bool destroyed_ = false;      // OnDestroy delivered
};

template <class I>
bool Component::Implements() const {
    const std::uint64_t mask = std::uint64_t{1} << InterfaceBit<I>();
    if (!(interfacesKnown_ & mask)) {
        interfacesKnown_ |= mask;
        if (dynamic_cast<const I*>(this)) interfacesHad_ |= mask;
    }
    return (interfacesHad_ & mask) != 0;
}

} // namespace engine::core
