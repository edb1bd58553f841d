/*
 * Gives the doors their shared turn and the puzzles their subtitle remarks, with the locked-door
 * refusal built on Say.
 */
#include "game/puzzles/DoorMotion.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/AudioManager.h"
#include "game/story/SubtitlesManager.h"

namespace scripts::objects {

void TurnDoor(engine::core::Transform& door, float yAngle, float seconds) {
    // The target replaces the whole local rotation, so yAngle is measured from the door's parent
    // frame and is not added to its pose.
    engine::tween::DoLocalRotate(door, {0.0f, yAngle, 0.0f}, seconds, engine::tween::RotateMode::Fast);
}

void Say(const char* text) {
    if (auto* subtitles = history::SubtitlesManager::get()) subtitles->AppendText(text, 0.0f);
}

void RefuseLockedDoor(const glm::vec3& doorPosition) {
    audio::AudioManager::PlayDoorLocked(doorPosition);
    Say("The door is locked");
}

} // namespace scripts::objects
