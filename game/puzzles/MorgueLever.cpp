/*
 * Sends the lever's index to the morgue door, then swings the lever out and back.
 */
#include "game/puzzles/MorgueLever.h"

#include "engine/core/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "game/audio/AudioManager.h"
#include "game/puzzles/MorgueDoor.h"

namespace scripts::objects {

void MorgueLever::Interact() {
    audio::AudioManager::PlayLever(transform().position());
    if (auto* door = engine::core::SceneManager::FindObjectOfType<MorgueDoor>(true)) door->OnInput(index);
    // The door has had its input by now; the swing, 0.4 seconds out and 0.6 back, has no effect on
    // the puzzle.
    engine::tween::Tweens()
        .NewSequence()
        .Append(engine::tween::DoLocalRotate(transform(), {100, 0, 0}, 0.4f))
        .Append(engine::tween::DoLocalRotate(transform(), {1, 0, 0}, 0.6f));
}

} // namespace scripts::objects
