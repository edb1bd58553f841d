/*
 * Checks the item used on the attic door and, if it fits, records the unlocking and swings the
 * door open. AtticDoorInteractable on the same object reads the flag through IsUnlocked.
 */
#include "game/puzzles/AtticDoorActionable.h"

#include "engine/core/GameObject.h"
#include "game/puzzles/AtticDoorInteractable.h"
#include "game/puzzles/DoorMotion.h"
#include "game/services/Analytics.h"
#include "game/story/HintsManager.h"

namespace scripts::objects {

using history::hints::HintsManager;

void AtticDoorActionable::OnInteract(const InventoryItemInfo* itemInfo) {
    // Compared by address, so another record with the same name is refused.
    if (itemInfo != requiredItemInfo) {
        Say("I think it's wrong item");
        return;
    }
    OnSuccessInteract(itemInfo);
    unlocked = true;
    if (auto* door = gameObject().GetComponent<AtticDoorInteractable>()) door->SetDoorOpened(true);
    util::Analytics::Log("Этап/Открыли дверь на чердаке");
    HintsManager::PutProgress(HintsManager::Hint::AtticDoor);
}

} // namespace scripts::objects
