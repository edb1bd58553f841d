/*
 * Looks the altar door up on each press and toggles it; with no door found, the press does
 * nothing.
 */
#include "game/puzzles/AlterDoorButton.h"

#include "engine/core/SceneManager.h"
#include "game/puzzles/AltarDoor.h"

namespace scripts::objects {

void AlterDoorButton::Interact() {
    if (auto* door = engine::core::SceneManager::FindObjectOfType<AltarDoor>(true)) door->ToggleDoor();
}

} // namespace scripts::objects
