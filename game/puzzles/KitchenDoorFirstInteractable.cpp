/*
 * Answers taps on the first kitchen door: it toggles once canBeOpened is set on the
 * KitchenDoorFirstActionable beside it, and refuses before that.
 */
#include "game/puzzles/KitchenDoorFirstInteractable.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameStateManager.h"
#include "game/core/Utils.h"
#include "game/puzzles/DoorMotion.h"
#include "game/puzzles/KitchenDoorFirstActionable.h"
#include "game/story/VideoHintLayout.h"

namespace scripts::objects {

void KitchenDoorFirstInteractable::Interact() {
    const auto* lock = gameObject().GetComponent<KitchenDoorFirstActionable>();
    if (lock && lock->canBeOpened) {
        SetDoorOpened(!opened);
        return;
    }
    RefuseLockedDoor(transform().position());
    // The condition is tested at the refusal, while the clip id and then the game state are set
    // 1.5 seconds later.
    if (ui::game::VideoHintLayout::CanShowOpenDoorClip()) {
        util::Utils::Delayed(1.5f, [] {
            ui::game::VideoHintLayout::SetVideoId(1);
            general::GameStateManager::UpdateState(general::GameState::VideoHint);
        });
    }
}

void KitchenDoorFirstInteractable::SetDoorOpened(bool o) {
    // Writing the flag here keeps the next tap in step with openings by the key or the monster.
    opened = o;
    TurnDoor(transform(), o ? 359.0f : 270.0f);
    audio::AudioManager::PlayDoorSound(o, soundPoint);
}

} // namespace scripts::objects
