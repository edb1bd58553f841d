/*
 * Each tap flips the stored state, plays the matching sound and turns the door between 90 degrees
 * (shut) and 177 (open).
 */
#include "game/puzzles/SleepRoomDoor.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/puzzles/DoorMotion.h"

namespace scripts::objects {

void SleepRoomDoor::Interact() {
    opened = !opened;
    SetDoorOpened(opened);
}

void SleepRoomDoor::SetDoorOpened(bool o) {
    audio::AudioManager::PlayDoorSound(o, soundPoint);
    TurnDoor(transform(), o ? 177.0f : 90.0f);
}

} // namespace scripts::objects
