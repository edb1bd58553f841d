#pragma once

#include "engine/core/Object.h"
#include "game/inventory/ActionableObj.h"

namespace engine::core {
class GameObject;
}

namespace scripts::objects {

/// The eye's lock on the laser door: the eye is set in, a laser scans it, and 3.5 s later the door opens.
class LibraryDoorFirstActionable : public ActionableObj {
public:
    /// The eye set into the door and the scanning beam, both hidden at first.
    engine::core::GameObject* eye = nullptr;
    engine::core::GameObject* laser = nullptr;

    void OnInteract(const InventoryItemInfo* itemInfo) override;
    bool IsUnlocked() const { return unlocked; }

private:
    void ScanLaser();
    bool unlocked = false;
};

} // namespace scripts::objects
