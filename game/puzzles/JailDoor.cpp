/*
 * Turns the cell door to a fixed local yaw of 80 degrees through TurnDoor.
 */
#include "game/puzzles/JailDoor.h"

#include "game/puzzles/DoorMotion.h"

namespace scripts::objects {

void JailDoor::Open() { TurnDoor(transform(), 80.0f); }

} // namespace scripts::objects
