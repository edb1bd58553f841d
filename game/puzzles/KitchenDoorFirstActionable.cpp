/*
 * Takes the key on the first kitchen door, then opens it through the KitchenDoorFirstInteractable
 * on the same object and starts the Vesk.
 */
#include "game/puzzles/KitchenDoorFirstActionable.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/monster/Vesk.h"
#include "game/puzzles/DoorMotion.h"
#include "game/puzzles/KitchenDoorFirstInteractable.h"
#include "game/services/Analytics.h"
#include "game/story/HintsManager.h"

namespace scripts::objects {

using history::hints::HintsManager;

void KitchenDoorFirstActionable::OnInteract(const InventoryItemInfo* itemInfo) {
    // Item kinds are compared by address, so both pointers must come from the same item database.
    if (itemInfo != requiredItemInfo) {
        Say("I think it's wrong item");
        return;
    }
    // Interact reads this flag, so later taps toggle the door instead of refusing.
    canBeOpened = true;
    OnSuccessInteract(itemInfo);
    if (auto* door = gameObject().GetComponent<KitchenDoorFirstInteractable>()) door->SetDoorOpened(true);
    if (auto* vesk = engine::core::SceneManager::FindObjectOfType<vesk::Vesk>()) vesk->StartVesk();
    util::Analytics::Log("Этап/Открыта дверь 1 на кухню");
    HintsManager::PutProgress(HintsManager::Hint::KitchenDoor);
}

} // namespace scripts::objects
