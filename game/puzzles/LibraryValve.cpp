/*
 * Plays the valve's sound, reports its number to the fire and turns the object a quarter.
 */
#include "game/puzzles/LibraryValve.h"

#include "engine/core/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/AudioManager.h"
#include "game/puzzles/LibraryKaminFire.h"

namespace scripts::objects {

void LibraryValve::Interact() {
    audio::AudioManager::PlayValve(transform().position());
    if (auto* fire = engine::core::SceneManager::FindObjectOfType<LibraryKaminFire>(true)) fire->OnInput(number);
    // The quarter is added to the present pose, so repeated taps keep going round.
    engine::tween::DoRotate(transform(), {0, 0, 90}, 0.6f, engine::tween::RotateMode::WorldAxisAdd);
}

} // namespace scripts::objects
