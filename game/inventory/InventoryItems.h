#pragma once

#include "engine/core/Component.h"
#include "game/core/IOnInventoryItemsChanged.h"

namespace engine::core {
class GameObject;
}

namespace scripts::objects {

/// The strip of slots on the inventory panel (the content of its scroll view): rebuilt from the slot
/// template at every change of the carried list, one slot per item in pick-up order, stacked from the top.
class InventoryItems : public engine::core::Component, public bindings::IOnInventoryItemsChanged {
public:
    /// The template of one slot; its object carries an InventoryItemObj.
    engine::core::GameObject* slotTemplate = nullptr;
    /// Height of one slot and the gap below it, canvas units (the stacking of the strip).
    float slotPitch = 140.0f;

    void OnInventoryItemsChanged(const std::vector<const InventoryItemInfo*>& items) override;

protected:
    /// Stacks the live slots from the top and sizes the strip to hold them, so its scroll view can scroll.
    void LateUpdate() override;
};

} // namespace scripts::objects
