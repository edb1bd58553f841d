#pragma once

#include "game/core/IOnGameStateChanged.h"
#include "game/core/IOnInventoryStateChanged.h"
#include "game/core/IVisible.h"
#include "game/core/InventoryState.h"
#include "game/core/UiComponentWithGet.h"

#include <vector>

namespace scripts::objects {

class InventoryItemInfo;

/// The side panel with the carried items: slides in and out on its button or Tab, peeks in when an item is
/// added, and pulses its hint while open.
class InventoryManager : public general::UiComponentWithGet<InventoryManager>,
                         public bindings::IOnInventoryStateChanged,
                         public bindings::IVisible,
                         public bindings::IOnGameStateChanged {
public:
    /// Anchored x of the panel when it is out (0) and tucked away (148), canvas pixels.
    static constexpr float kShownX = 0.0f;
    static constexpr float kHiddenX = 148.0f;

    /// The group on the panel that pulses while it is open.
    engine::ui::CanvasGroup* hint = nullptr;

    void AppendItem(const InventoryItemInfo* itemInfo);
    /// Removes the first occurrence; nothing (and no broadcast) when it is not carried.
    void RemoveItem(const InventoryItemInfo* itemInfo);
    void ToggleInventoryVisible();
    /// Stores the state (repeats included) and tells every inventory-state listener.
    void UpdateState(InventoryState newState);
    bool StateIs(InventoryState checkState) const { return state == checkState; }
    InventoryState currentState() const { return state; }
    const std::vector<const InventoryItemInfo*>& carried() const { return items; }

    void SetVisible(bool visible, bool animate) override;
    void OnGameStateChanged(general::GameState state) override;
    void OnInventoryStateChanged(InventoryState state) override;

private:
    void BroadcastItems();

    InventoryState state = InventoryState::Hidden;
    std::vector<const InventoryItemInfo*> items;
};

} // namespace scripts::objects
