/*
 * Walks an original tree and its copy in step, recording each match in two lookup tables, one for
 * objects and one for components. Both trees are expected to keep the same order, so a position in
 * the copy moves on only when a match is made. The map holds plain pointers and owns nothing, so
 * it is of use only while both trees are alive.
 */
#include "engine/data/ReferenceMap.h"

#include "engine/core/GameObject.h"

#include <typeinfo>

namespace engine::data {

using engine::core::Component;
using engine::core::GameObject;
using engine::core::Transform;

namespace {

void Pair(const GameObject& original, GameObject& copy, ReferenceMap& map) {
    map.Add(&original, &copy);
    const auto& copies = copy.components();
    size_t next = 0;
    for (const auto& component : original.components()) {
        if (component->IsDestroyRequested()) continue;
        // A component that could not be copied is missing from the copy; the next copy is of another class.
        if (next >= copies.size()) break;
        const Component& copied = *copies[next];
        const Component& source = *component;
        // Comparing exact types keeps the lists in step. With Text, Animator, Light copied as
        // Text, Light, the Animator meets Light at next = 1 and is passed over, then Light pairs
        // with it.
        if (typeid(copied) == typeid(source)) {
            map.Add(component.get(), copies[next].get());
            ++next;
        }
    }
    const auto& copyChildren = copy.transform().children();
    size_t child = 0;
    for (const Transform* t : original.transform().children()) {
        if (t->gameObject().IsDestroyRequested()) continue;
        if (child >= copyChildren.size()) break;
        Pair(t->gameObject(), copyChildren[child]->gameObject(), map);
        ++child;
    }
}

} // namespace

ReferenceMap ReferenceMap::Between(const GameObject& original, GameObject& copy) {
    ReferenceMap map;
    Pair(original, copy, map);
    return map;
}

GameObject* ReferenceMap::Find(const GameObject* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? nullptr : it->second;
}

Component* ReferenceMap::Find(const Component* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? nullptr : it->second;
}

} // namespace engine::data
