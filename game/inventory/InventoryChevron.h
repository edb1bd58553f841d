#pragma once

#include "game/core/IOnInventoryStateChanged.h"
#include "game/core/UiComponent.h"

namespace scripts::objects {

/// The arrow on the panel: points out while the panel is closed and in while it is open.
class InventoryChevron : public general::UiComponent, public bindings::IOnInventoryStateChanged {
public:
    void OnInventoryStateChanged(InventoryState state) override;
};

} // namespace scripts::objects
