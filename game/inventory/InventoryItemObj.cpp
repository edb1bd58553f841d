/*
 * Sorts the pointer gestures on one slot into a tap, a sideways pull and a scroll. The press
 * position is the reference for both the pull and the tap, so OnPointerDown must come first. Drag
 * events are also passed on to the scroll view above, and the release tries the drop and removes
 * the dragged icon.
 */
#include "game/inventory/InventoryItemObj.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/core/GameStateManager.h"
#include "game/core/Utils.h"
#include "game/inventory/InventoryItemCloseUp.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/inventory/UsingItemsLayout.h"

#include <cmath>

namespace scripts::objects {

namespace {

/// The strip's scroll view: the nearest one above the slot.
engine::ui::ScrollView* ScrollOf(const engine::core::Component& slot) {
    const engine::core::Transform* parent = slot.transform().parent();
    return parent ? parent->gameObject().GetComponentInParent<engine::ui::ScrollView>() : nullptr;
}

} // namespace

void InventoryItemObj::Awake() {
    if (!icon || &icon->gameObject() == &gameObject()) return;
    if (icon->transform().IsChildOf(transform())) return;
    // A copied slot may still point at the template's image; the child of the same name replaces
    // it, or null if there is none.
    engine::core::GameObject* own = util::Utils::GetChildWithName(gameObject(), icon->gameObject().GetName());
    icon = own ? own->GetComponent<engine::ui::Image>() : nullptr;
}

void InventoryItemObj::Setup(const InventoryItemInfo* item) {
    itemInfo = item;
    if (icon && item) icon->texture = item->icon;
}

void InventoryItemObj::OnPointerDown(engine::ui::PointerEventData& data) {
    pointerDownPos = data.position;
}

void InventoryItemObj::OnBeginDrag(engine::ui::PointerEventData& data) {
    if (auto* scroll = ScrollOf(*this)) scroll->OnBeginDrag(data);
}

void InventoryItemObj::OnDrag(engine::ui::PointerEventData& data) {
    UsingItemsLayout* layout = UsingItemsLayout::get();
    // A pull needs both a mostly sideways step and enough total sideways travel: a step of (6, 2)
    // can qualify, (2, 6) cannot.
    if (layout && std::abs(data.delta.x) > std::abs(data.delta.y) &&
        std::abs(data.position.x - pointerDownPos.x) > kPullPixels) {
        layout->currentInventoryItem = itemInfo;
        layout->ShowItem(itemInfo);
    }
    // This runs for every step, so an icon already out follows vertical movement too.
    if (layout) layout->SetPosition(data.position);
    if (auto* scroll = ScrollOf(*this)) scroll->OnDrag(data);
}

void InventoryItemObj::OnEndDrag(engine::ui::PointerEventData& data) {
    if (auto* scroll = ScrollOf(*this)) scroll->OnEndDrag(data);
}

void InventoryItemObj::OnPointerUp(engine::ui::PointerEventData& data) {
    if (glm::distance(data.position, pointerDownPos) < kTapPixels) {
        // The item must be set before the state changes, because the close-up reads it when
        // notified.
        InventoryItemCloseUp::itemInfo = itemInfo;
        general::GameStateManager::UpdateState(general::GameState::InventoryCloseUp);
    }
    if (UsingItemsLayout* layout = UsingItemsLayout::get()) {
        // The drop is tried while the dragged item still exists; only then is it removed.
        layout->TryDoAction();
        layout->DestroyItem();
    }
}

} // namespace scripts::objects
