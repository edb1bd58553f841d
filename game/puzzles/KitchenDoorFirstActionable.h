#pragma once

#include "game/inventory/ActionableObj.h"

namespace scripts::objects {

/// The kitchen key's lock on the first kitchen door: opens the door and wakes the monster.
class KitchenDoorFirstActionable : public ActionableObj {
public:
    bool canBeOpened = false;
    void OnInteract(const InventoryItemInfo* itemInfo) override;
};

} // namespace scripts::objects
