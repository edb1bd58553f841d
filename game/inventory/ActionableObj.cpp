/*
 * Ends an accepted interaction through the inventory singleton; when there is none, it returns
 * with nothing removed or hidden.
 */
#include "game/inventory/ActionableObj.h"

#include "game/inventory/InventoryManager.h"

namespace scripts::objects {

void ActionableObj::OnSuccessInteract(const InventoryItemInfo* itemInfo) {
    InventoryManager* inventory = InventoryManager::get();
    if (!inventory) return;
    inventory->RemoveItem(itemInfo);
    inventory->UpdateState(InventoryState::Hidden);
}

} // namespace scripts::objects
