/*
 * Toggles the scanner door on a tap once the LibraryDoorFirstActionable on the same object is
 * unlocked, and only speaks before that.
 */
#include "game/puzzles/LibraryDoorFirstInteractable.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/puzzles/DoorMotion.h"
#include "game/puzzles/LibraryDoorFirstActionable.h"

namespace scripts::objects {

void LibraryDoorFirstInteractable::Interact() {
    const auto* lock = gameObject().GetComponent<LibraryDoorFirstActionable>();
    if (lock && lock->IsUnlocked()) {
        SetDoorOpened(!opened);
        return;
    }
    Say("Door is closed");
}

void LibraryDoorFirstInteractable::SetDoorOpened(bool o) {
    // The end of the scan also comes through here, so the flag follows that opening too.
    opened = o;
    TurnDoor(transform(), o ? 90.0f : 0.0f);
    audio::AudioManager::PlayLibraryDoorSound(o, soundPoint);
}

} // namespace scripts::objects
