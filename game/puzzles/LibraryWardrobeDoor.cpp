/*
 * Passes a tap on a leaf to the manager, so the leaves move together.
 */
#include "game/puzzles/LibraryWardrobeDoor.h"

#include "game/puzzles/LibraryWardrobeDoorManager.h"

namespace scripts::objects {

void LibraryWardrobeDoor::Interact() {
    if (auto* manager = LibraryWardrobeDoorManager::get()) manager->ToggleDoors();
}

} // namespace scripts::objects
