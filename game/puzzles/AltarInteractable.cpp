/*
 * Answers a tap with a fixed remark and changes no state; AltarActionable::EndRitual removes it.
 */
#include "game/puzzles/AltarInteractable.h"

#include "game/puzzles/DoorMotion.h"

namespace scripts::objects {

void AltarInteractable::Interact() { Say("Something is missing here"); }

} // namespace scripts::objects
