#pragma once

#include "engine/core/Object.h"
#include "game/core/ComponentWithGet.h"

#include <glm/glm.hpp>

namespace engine::core {
class GameObject;
}

namespace scripts::objects {

class InventoryItemInfo;

/// The layer that carries an item's icon under the finger while it is dragged out of the inventory, and
/// drops it: the lock under the icon (a ray of kReach metres from the player camera) is offered the item.
class UsingItemsLayout : public general::ComponentWithGet<UsingItemsLayout> {
public:
    /// Length of the drop ray, metres.
    static constexpr float kReach = 5.0f;

    /// The icon that follows the finger; its object carries an image.
    engine::core::GameObject* itemIconTemplate = nullptr;
    /// The icon while a drag is under way.
    engine::core::Ref<engine::core::GameObject> spawnedItemIcon;
    /// The item being dragged; kept after the drop until the next drag.
    const InventoryItemInfo* currentInventoryItem = nullptr;

    /// Lifts the icon of `inventoryItemInfo` (nothing when an icon is already up).
    void ShowItem(const InventoryItemInfo* inventoryItemInfo);
    /// Puts the icon (if any) at a screen point, pixels.
    void SetPosition(glm::vec2 position);
    /// The drop: offers the dragged item to the lock under the icon, or says there is nothing to use it on.
    void TryDoAction();
    /// Takes the icon away (at the end of the frame).
    void DestroyItem();

    void OnDragStart(const InventoryItemInfo* inventoryItemInfo);
    void OnDrag(glm::vec2 position);
    void OnDragEnd();
};

} // namespace scripts::objects
