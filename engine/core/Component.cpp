/*
 * Delivers the lifecycle hooks of components and keeps flags for what was already sent. Adding a
 * component, enabling it or activating its object leads to Lifecycle::Wake, which sends Awake once
 * and then OnEnable; SetEnabled, SleepTree and Retire send the matching OnDisable. The flags
 * change before the hook runs, because a hook may call back into SetEnabled or SetActive and must
 * not be delivered twice.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

#include <cassert>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace engine::core {

namespace {
const std::string kNoName;
}

// Only the enabled flag is copied; awoken_, started_ and the interface cache start fresh, so the
// copy gets its own Awake.
Component::Component(const Component& other) : Object(), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::GetName() const { return gameObject_ ? gameObject_->GetName() : kNoName; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || destroyed_) return;
    if (enabled) {
        if (gameObject_->activeInHierarchy()) Lifecycle::Wake(*this);
    } else if (onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
}

std::string Component::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // Strip namespaces and template arguments' namespaces from the outermost name.
    const size_t angle = full.find('<');
    // Searching backwards from '<' keeps the arguments whole: in a::List<b::Item> the '<' is at 7
    // and the last "::" before it at 1, which leaves List<b::Item>.
    const size_t cut = full.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

std::uint32_t Component::NextInterfaceBit() {
    static std::uint32_t next = 0;
    assert(next < 64 && "more listener interfaces than the cache has bits");
    return next++;
}

void Lifecycle::Wake(Component& c) {
    if (c.destroyed_ || c.IsDestroyRequested()) return;
    GameObject& go = *c.gameObject_;
    if (!go.activeInHierarchy()) return;
    // While the scene is loading, components stay unwoken here even if their object is active.
    if (go.scene() && go.scene()->isLoading()) return;
    // Awake does not depend on enabled_; a disabled component gets it too.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have switched the object off or the component itself.
    if (c.enabled_ && !c.onEnableCalled_ && !c.destroyed_ && go.activeInHierarchy()) {
        c.onEnableCalled_ = true;
        c.OnEnable();
    }
}

void Lifecycle::WakeTree(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    // Goes by index, because Awake may add components and make the vector reallocate.
    for (size_t i = 0; i < object.components_.size(); ++i) Wake(*object.components_[i]);
    const auto children = object.transform().children();
    for (Transform* child : children) WakeTree(child->gameObject());
}

void Lifecycle::SleepTree(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // A branch that was already asleep has this flag clear, so it gets no second OnDisable.
        if (c.onEnableCalled_ && !c.destroyed_) {
            c.onEnableCalled_ = false;
            c.OnDisable();
        }
    }
    const auto children = object.transform().children();
    for (Transform* child : children) SleepTree(child->gameObject());
}

void Lifecycle::Retire(Component& c) {
    if (c.destroyed_) return;
    if (c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        c.OnDisable();
    }
    // Set before OnDestroy, so that a nested Retire returns at once and GetComponent no longer
    // finds the component.
    c.destroyed_ = true;
    if (c.awoken_) c.OnDestroy();
}

void Lifecycle::RetireTree(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) Retire(*object.components_[i]);
    const auto children = object.transform().children();
    for (Transform* child : children) RetireTree(child->gameObject());
}

} // namespace engine::core
