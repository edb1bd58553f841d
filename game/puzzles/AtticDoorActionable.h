#pragma once

#include "game/inventory/ActionableObj.h"

namespace scripts::objects {

/// The attic key's lock on the attic door.
class AtticDoorActionable : public ActionableObj {
public:
    void OnInteract(const InventoryItemInfo* itemInfo) override;
    bool IsUnlocked() const { return unlocked; }

private:
    bool unlocked = false;
};

} // namespace scripts::objects
