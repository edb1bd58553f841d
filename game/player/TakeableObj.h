#pragma once

#include "game/player/InteractableObject.h"

namespace scripts::objects {

class InventoryItemInfo;

/// An item lying in the house: acting on it takes it into the inventory.
class TakeableObj : public InteractableObject {
public:
    TakeableObj() = default;
    TakeableObj(const TakeableObj&) = default;

    /// The item kind this is.
    const InventoryItemInfo* itemInfo = nullptr;
    /// Whether taking it may bring up an advertisement (about one pick-up in five).
    bool canShowAd = true;

    /// The pick-up: sound, inventory, the remark, the milestone, the object goes, maybe an ad, the event.
    void Interact() override;
    /// Records the milestone that taking this item reaches, if any.
    void UpdateHints();
};

} // namespace scripts::objects
