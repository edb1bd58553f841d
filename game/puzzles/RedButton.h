#pragma once

#include "game/inventory/ActionableObj.h"

namespace scripts::objects {

/// The red button out of reach beyond the cell's bars: pressed with the stick, it opens the jail.
class RedButton : public ActionableObj {
public:
    void OnInteract(const InventoryItemInfo* itemInfo) override;
};

} // namespace scripts::objects
