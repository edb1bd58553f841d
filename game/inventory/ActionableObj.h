#pragma once

#include "engine/core/Component.h"

namespace scripts::objects {

class InventoryItemInfo;

/// Base of every item lock: offered the item dropped on it from the inventory.
class ActionableObj : public engine::core::Component {
public:
    /// The item kind this lock accepts (compared by identity).
    const InventoryItemInfo* requiredItemInfo = nullptr;

    /// Called by the drop with the dragged item; each lock decides.
    virtual void OnInteract(const InventoryItemInfo* itemInfo) = 0;

protected:
    /// What a lock does when it accepts the item: the item leaves the inventory and the panel closes.
    void OnSuccessInteract(const InventoryItemInfo* itemInfo);
};

} // namespace scripts::objects
