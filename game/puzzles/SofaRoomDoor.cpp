/*
 * Passes a tap on a leaf to the shared manager, which turns the leaves together.
 */
#include "game/puzzles/SofaRoomDoor.h"

#include "game/puzzles/SofaRoomDoorManager.h"

namespace scripts::objects {

void SofaRoomDoor::Interact() {
    if (auto* manager = SofaRoomDoorManager::get()) manager->ToggleDoors();
}

} // namespace scripts::objects
