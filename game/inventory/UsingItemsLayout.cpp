/*
 * Carries a dragged item's icon across the screen and, on the drop, offers the item to what lies
 * under it. A drag runs start, move, end: the start stores the item and clones the icon template,
 * a move places the clone, and the end casts a ray through the clone's centre before removing it.
 * The steps share the spawned icon; without one, the move and the drop do nothing.
 */
#include "game/inventory/UsingItemsLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Utils.h"
#include "game/inventory/ActionableObj.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/player/Player.h"
#include "game/story/SubtitlesManager.h"

namespace scripts::objects {

void UsingItemsLayout::ShowItem(const InventoryItemInfo* inventoryItemInfo) {
    if (spawnedItemIcon.IsAlive() || !itemIconTemplate) return;
    engine::core::GameObject& icon = engine::core::SceneManager::Instantiate(*itemIconTemplate, &transform());
    icon.SetActive(true);
    spawnedItemIcon = &icon;
    // A null item still gets an icon, with its texture cleared so that the template's own picture
    // does not show.
    if (auto* image = icon.GetComponentInChildren<engine::ui::Image>())
        image->texture = inventoryItemInfo ? inventoryItemInfo->icon : nullptr;
}

void UsingItemsLayout::SetPosition(glm::vec2 position) {
    engine::core::GameObject* icon = spawnedItemIcon.Get();
    auto* rect = icon ? icon->GetComponent<engine::ui::RectTransform>() : nullptr;
    auto* layer = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect || !layer) return;
    // The icon hangs from the layer's pivot; its offset from there is the point in the layer's own space.
    rect->anchorMin = rect->anchorMax = layer->pivot;
    rect->anchoredPosition = layer->ScreenToLocalPoint(position);
}

void UsingItemsLayout::TryDoAction() {
    engine::core::GameObject* icon = spawnedItemIcon.Get();
    if (!icon || !spawnedItemIcon.IsAlive()) return;
    const player::Player* player = player::Player::get();
    const engine::render::Camera* cam = player ? player->cam : nullptr;
    auto* rect = icon->GetComponent<engine::ui::RectTransform>();
    if (cam && rect) {
        // The ray goes through the icon's centre rather than the last finger position, so the item
        // goes to what the icon visibly covers.
        const engine::render::Ray ray = cam->ScreenPointToRay(rect->screenCenter());
        engine::physics::RaycastHit hit;
        if (engine::physics::Physics::Raycast(ray.origin, ray.direction, kReach,
                                              engine::physics::LayerMask::kDefaultRaycastLayers, hit)) {
            // Only the one reported hit counts: if it carries no ActionableObj, the drop ends in
            // the subtitle below, just as a miss or an absent camera does.
            if (auto* lock = util::Utils::GetComponentHereOrFromChild<ActionableObj>(*hit.gameObject())) {
                lock->OnInteract(currentInventoryItem);
                return;
            }
        }
    }
    if (history::SubtitlesManager* subtitles = history::SubtitlesManager::get())
        subtitles->AppendText("There is no interactable objects", 0.0f);
}

void UsingItemsLayout::DestroyItem() {
    if (engine::core::GameObject* icon = spawnedItemIcon.Get(); icon && spawnedItemIcon.IsAlive())
        engine::core::SceneManager::Destroy(*icon);
}

void UsingItemsLayout::OnDragStart(const InventoryItemInfo* inventoryItemInfo) {
    currentInventoryItem = inventoryItemInfo;
    ShowItem(inventoryItemInfo);
}

void UsingItemsLayout::OnDrag(glm::vec2 position) {
    SetPosition(position);
}

void UsingItemsLayout::OnDragEnd() {
    // The drop has to come before the removal, because TryDoAction reads the icon's place and
    // returns at once when the icon is gone.
    TryDoAction();
    DestroyItem();
}

} // namespace scripts::objects
