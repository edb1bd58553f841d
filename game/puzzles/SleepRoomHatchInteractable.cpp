/*
 * Counts the boxes pushed away and answers taps on the grating. Its canOpen flag is what the
 * SleepRoomHatchActionable on the same object waits for; that component's hacked flag in turn
 * decides whether a tap here crawls or only names the tool needed.
 */
#include "game/puzzles/SleepRoomHatchInteractable.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameStateManager.h"
#include "game/core/Utils.h"
#include "game/puzzles/DoorMotion.h"
#include "game/puzzles/SleepRoomHatchActionable.h"

namespace scripts::objects {

void SleepRoomHatchInteractable::Interact() {
    const auto* lock = gameObject().GetComponent<SleepRoomHatchActionable>();
    if (lock && lock->IsHacked()) {
        general::GameStateManager::UpdateState(general::GameState::SleepRoomCrawl);
        return;
    }
    Say("The hatch is stuck");
    Say("I need a crowbar");
}

void SleepRoomHatchInteractable::OnBoxMoved() {
    audio::AudioManager::PlaySleepRoomBox(transform().position());
    // The first box gives 1 and returns; the second gives 2 and schedules the slide.
    if (++movedBoxesCount < 2) return;
    // The callback runs a second later, when this object may be gone, so it holds a Ref and tests
    // it.
    engine::core::Ref<SleepRoomHatchInteractable> self(this);
    util::Utils::Delayed(1.0f, [self] {
        auto* s = self.Get();
        if (!s) return;
        for (engine::core::Transform* box : s->boxes) {
            if (!box) continue;
            audio::AudioManager::PlaySleepRoomBox(s->transform().position());
            engine::tween::DoMoveZ(*box, kBoxesZ, 1.0f);
        }
        // Set as the slide starts, so the crowbar works while the boxes are still moving.
        s->canOpen = true;
    });
}

} // namespace scripts::objects
