/*
 * Passes a tap on a wardrobe leaf to the shared manager, which turns the leaves together.
 */
#include "game/puzzles/SofaRoomSecretDoor.h"

#include "game/puzzles/SofaRoomSecretDoorManager.h"

namespace scripts::objects {

void SofaRoomSecretDoor::Interact() {
    if (auto* manager = SofaRoomSecretDoorManager::get()) manager->ToggleDoors();
}

} // namespace scripts::objects
