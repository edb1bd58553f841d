/*
 * Maps a leaf's open flag to one of its two angles for TurnDoor.
 */
#include "game/puzzles/DoorLeaf.h"

#include "engine/core/GameObject.h"
#include "game/puzzles/DoorMotion.h"

namespace scripts::objects {

void DoorLeaf::SetDoorOpened(bool o) { TurnDoor(transform(), o ? openedAngle : closedAngle); }

} // namespace scripts::objects
