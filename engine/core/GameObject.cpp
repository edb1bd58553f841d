/*
 * Turns changes of the active flag into lifecycle calls and attaches components. Whether an object
 * is active is not cached: the answer comes from walking up the parents. SetActive takes that
 * answer before and after the change, and wakes or puts to sleep the whole subtree if the two
 * differ.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

#include <cassert>

namespace engine::core {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    if (layer >= 0 && layer < 32) layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    OnHierarchyActiveMaybeChanged(wasActive);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    const bool isActive = activeInHierarchy();
    // A child switched on under an inactive parent is inactive before and after, so no hook runs.
    if (wasActive == isActive) return;
    if (isActive)
        Lifecycle::WakeTree(*this);
    else
        Lifecycle::SleepTree(*this);
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component,
                                       std::unique_ptr<Component> (*cloner)(const Component&)) {
    Component& c = *component;
    c.gameObject_ = this;
    c.cloner_ = cloner;
    components_.push_back(std::move(component));
    // Comes last, because Awake may already use gameObject() or look up components.
    Lifecycle::Wake(c);
    return c;
}

} // namespace engine::core
