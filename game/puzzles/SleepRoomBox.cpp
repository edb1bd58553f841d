/*
 * A tap reports to the grating, then slides and turns the box to its target over one second. The
 * component is destroyed in the same call, so one box isn't counted twice towards clearing the
 * grating.
 */
#include "game/puzzles/SleepRoomBox.h"

#include "engine/core/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "game/puzzles/DoorMotion.h"
#include "game/puzzles/SleepRoomHatchInteractable.h"

namespace scripts::objects {

void SleepRoomBox::Interact() {
    if (auto* hatch = engine::core::SceneManager::FindObjectOfType<SleepRoomHatchInteractable>(true)) hatch->OnBoxMoved();
    Say("There's something behind the boxes");
    engine::tween::DoMove(transform(), targetPos, 1.0f);
    engine::tween::DoRotate(transform(), targetRotation, 1.0f, engine::tween::RotateMode::Fast);
    engine::core::SceneManager::Destroy(*this);
}

} // namespace scripts::objects
