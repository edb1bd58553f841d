#pragma once

#include <vector>

namespace scripts::objects {
class InventoryItemInfo;
}

namespace scripts::bindings {

/// Receives the carried items, in order, whenever the list changes.
class IOnInventoryItemsChanged {
public:
    virtual ~IOnInventoryItemsChanged() = default;
    virtual void OnInventoryItemsChanged(const std::vector<const scripts::objects::InventoryItemInfo*>& items) = 0;
};

} // namespace scripts::bindings
