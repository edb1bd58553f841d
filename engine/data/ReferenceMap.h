#pragma once

#include <unordered_map>

namespace engine::core {
class Component;
class GameObject;
} // namespace engine::core

namespace engine::data {

/// Pairs each object and component of an original tree with its copy, so that references which point
/// inside the original can be pointed at the copy after Instantiate.
class ReferenceMap {
public:
    /// Pairs `original` and `copy` (a tree Instantiate just made from it), object by object and component
    /// by component, skipping what Instantiate left out (objects and components being destroyed, components
    /// that cannot be copied).
    static ReferenceMap Between(const engine::core::GameObject& original, engine::core::GameObject& copy);

    /// Pairs one object or component of the original with its copy.
    void Add(const engine::core::GameObject* original, engine::core::GameObject* copy) {
        objects_[original] = copy;
    }
    void Add(const engine::core::Component* original, engine::core::Component* copy) {
        components_[original] = copy;
    }
    /// The copy of `original`, or nullptr when it lies outside the copied tree.
    engine::core::GameObject* Find(const engine::core::GameObject* original) const;
    engine::core::Component* Find(const engine::core::Component* original) const;

private:
    std::unordered_map<const engine::core::GameObject*, engine::core::GameObject*> objects_;
    std::unordered_map<const engine::core::Component*, engine::core::Component*> components_;
};

} // namespace engine::data
