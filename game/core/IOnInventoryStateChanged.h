#pragma once

#include "game/core/InventoryState.h"

namespace scripts::bindings {

/// Receives the inventory panel's state whenever it changes.
class IOnInventoryStateChanged {
public:
    virtual ~IOnInventoryStateChanged() = default;
    virtual void OnInventoryStateChanged(scripts::objects::InventoryState state) = 0;
};

} // namespace scripts::bindings
