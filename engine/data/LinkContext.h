#pragma once

#include "engine/data/ReadContext.h"

namespace engine::core {
class Component;
class GameObject;
} // namespace engine::core

namespace engine::data {

/// What the second pass of a field needs: the objects and components made for the file.
class LinkContext {
public:
    virtual ~LinkContext() = default;
    /// The object made for the file's object `index` (an index FindObject returned).
    virtual engine::core::GameObject* Object(int index) const = 0;
    /// The component made for `slot` (a slot FindComponent returned).
    virtual engine::core::Component* ComponentAt(ObjectSlot slot) const = 0;
};

} // namespace engine::data
