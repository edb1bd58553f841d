/*
 * Toggles the attic door on a tap once the AtticDoorActionable on the same object reports it
 * unlocked. A missing lock component counts as locked.
 */
#include "game/puzzles/AtticDoorInteractable.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/puzzles/AtticDoorActionable.h"
#include "game/puzzles/DoorMotion.h"

namespace scripts::objects {

void AtticDoorInteractable::Interact() {
    const auto* lock = gameObject().GetComponent<AtticDoorActionable>();
    if (lock && lock->IsUnlocked()) {
        SetDoorOpened(!opened);
        return;
    }
    RefuseLockedDoor(transform().position());
}

// Does not check the lock; callers must have done so.
void AtticDoorInteractable::SetDoorOpened(bool o) {
    opened = o;
    audio::AudioManager::PlayDoorSound(o, soundPoint);
    TurnDoor(transform(), o ? 120.0f : 0.0f);
}

} // namespace scripts::objects
