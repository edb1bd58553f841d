/*
 * Slides the altar door and narrows it as it opens. ToggleDoor and VeskCloseDoor both go through
 * SetDoorOpened, but only ToggleDoor plays a sound.
 */
#include "game/puzzles/AltarDoor.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "game/audio/AudioManager.h"

namespace scripts::objects {

// The flag flips at once while the motion takes 2 s, so a toggle in mid-slide turns the door back.
// The scale tween rewrites x alone and rereads y and z on each step.
void AltarDoor::SetDoorOpened(bool o) {
    opened = o;
    engine::core::Transform& t = transform();
    engine::tween::DoLocalMoveX(t, o ? 1.55f : 0.0f, 2.0f);
    engine::core::Transform* tp = &t;
    engine::tween::Tweens()
        .To([tp] { return tp->localScale().x; },
            [tp](float x) {
                glm::vec3 s = tp->localScale();
                s.x = x;
                tp->SetLocalScale(s);
            },
            o ? 1.8f : 2.22f, 2.0f)
        .SetTarget(tp)
        .SetLink(LifeToken());
}

void AltarDoor::ToggleDoor() {
    audio::AudioManager::PlayAltarDoor(soundPoint);
    SetDoorOpened(!opened);
}

// After Unlock this does nothing, so an open door stays open.
void AltarDoor::VeskCloseDoor() {
    if (!unlocked) SetDoorOpened(false);
}

} // namespace scripts::objects
