/*
 * Decides whether a tap may move a bolted door, and turns it. Subclasses supply the side test, the
 * angles, the event and the sound order.
 */
#include "game/puzzles/OneSidedDoor.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/player/Player.h"
#include "game/puzzles/DoorMotion.h"
#include "game/services/Analytics.h"

namespace scripts::objects {

void OneSidedDoor::Interact() {
    if (!canBeOpened) {
        const player::Player* p = player::Player::get();
        // Without a player the side test is given the origin.
        const glm::vec3 at = p ? p->transform().position() : glm::vec3(0.0f);
        if (!OnBoltSide(at)) {
            RefuseLockedDoor(transform().position());
            return;
        }
        if (const char* event = FirstOpeningEvent()) util::Analytics::Log(event);
    }
    // Set by the first accepted tap, after which the side test and the event are skipped.
    canBeOpened = true;
    opened = !opened;
    SetDoorOpened(opened);
}

void OneSidedDoor::SetDoorOpened(bool o) {
    if (SoundBeforeTurn()) audio::AudioManager::PlayDoorSound(o, soundPoint);
    TurnDoor(transform(), o ? OpenAngle() : ClosedAngle());
    if (!SoundBeforeTurn()) audio::AudioManager::PlayDoorSound(o, soundPoint);
}

} // namespace scripts::objects
