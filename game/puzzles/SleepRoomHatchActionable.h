#pragma once

#include "game/inventory/ActionableObj.h"

namespace scripts::objects {

/// The crowbar's lock on the bedroom grating (only once the boxes are out of the way).
class SleepRoomHatchActionable : public ActionableObj {
public:
    void OnInteract(const InventoryItemInfo* itemInfo) override;
    bool IsHacked() const { return hacked; }

private:
    bool hacked = false;
};

} // namespace scripts::objects
