/*
 * Queues two remarks in reading order on a tap and changes no state of its own.
 */
#include "game/puzzles/LastDoorInteractable.h"

#include "game/puzzles/DoorMotion.h"

namespace scripts::objects {

void LastDoorInteractable::Interact() {
    Say("It looks like an exit");
    Say("But there's a big lock hanging here");
}

} // namespace scripts::objects
