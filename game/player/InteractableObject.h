#pragma once

#include "engine/core/Component.h"

namespace scripts::objects {

/// Base of everything the player can act on by looking at it and pressing the hand button (or E).
class InteractableObject : public engine::core::Component {
public:
    virtual void Interact() = 0;
};

} // namespace scripts::objects
