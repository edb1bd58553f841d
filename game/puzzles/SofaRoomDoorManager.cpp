/*
 * Holds the lock and the open state for the leaves. A tap while locked is refused and changes
 * nothing; otherwise it flips the state, plays the sound and turns the leaves.
 */
#include "game/puzzles/SofaRoomDoorManager.h"

#include "game/audio/AudioManager.h"
#include "game/puzzles/DoorMotion.h"
#include "game/puzzles/SofaRoomDoor.h"

namespace scripts::objects {

void SofaRoomDoorManager::ToggleDoors() {
    const glm::vec3 p = transform().position();
    if (!canBeOpened) {
        RefuseLockedDoor(p);
        return;
    }
    const bool was = isOpened;
    isOpened = !was;
    audio::AudioManager::PlayDoorSound(!was, p);
    UpdateDoorsState(isOpened);
}

// Only turns the leaves; isOpened is changed by taps alone.
void SofaRoomDoorManager::UpdateDoorsState(bool opened) { TurnLeaves<SofaRoomDoor>(gameObject(), opened); }

} // namespace scripts::objects
