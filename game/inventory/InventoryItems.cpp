/*
 * Keeps one slot object per carried item and lays the slots out in a column. A change of the list
 * throws away the old slots and makes new ones from the template; LateUpdate then places them, so
 * the rebuild itself sets no positions.
 */
#include "game/inventory/InventoryItems.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Utils.h"
#include "game/inventory/InventoryItemObj.h"

namespace scripts::objects {

void InventoryItems::OnInventoryItemsChanged(const std::vector<const InventoryItemInfo*>& items) {
    util::Utils::DestroyAllChilds(transform());
    if (slotTemplate)
        for (const InventoryItemInfo* item : items) {
            engine::core::GameObject& slot =
                engine::core::SceneManager::Instantiate(*slotTemplate, &transform());
            slot.SetActive(true);
            if (auto* obj = slot.GetComponent<InventoryItemObj>()) obj->Setup(item);
        }
    engine::core::Ref<InventoryItems> self(this);
    // Runs later, when the strip may already be destroyed, so it is looked up again through the
    // Ref. The y of 0 undoes scrolling; the height of 20 lasts only while there are no slots.
    util::Utils::Delayed(0.1f, [self] {
        InventoryItems* strip = self.Get();
        auto* rect = strip ? strip->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rect) return;
        rect->sizeDelta = {rect->sizeDelta.x, 20.0f};
        rect->anchoredPosition = {rect->anchoredPosition.x, 0.0f};
    });
}

void InventoryItems::LateUpdate() {
    auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    int stacked = 0;
    for (engine::core::Transform* child : transform().children()) {
        engine::core::GameObject& slot = child->gameObject();
        auto* slotRect = slot.GetComponent<engine::ui::RectTransform>();
        // Slots replaced by a rebuild can still be listed as children; counting them would leave
        // gaps at the top.
        if (!slotRect || slot.IsDestroyRequested() || !slot.activeSelf()) continue;
        slotRect->anchorMin = slotRect->anchorMax = {0.5f, 1.0f};
        slotRect->pivot = {0.5f, 1.0f};
        // With a pitch of 140 the third slot sits at -280, and three slots make a strip 420 tall.
        slotRect->anchoredPosition = {0.0f, -slotPitch * static_cast<float>(stacked)};
        ++stacked;
    }
    // A strip of no slots keeps the height it was given (the reset after a change sets 20).
    if (stacked > 0) rect->sizeDelta.y = slotPitch * static_cast<float>(stacked);
}

} // namespace scripts::objects
