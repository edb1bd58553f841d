/*
 * Holds the lamp puzzle's state: a lever's index flips entries of states, ShowUpdates shows them
 * as lamp materials, and once all are true the door turns and this component is destroyed.
 */
#include "game/puzzles/MorgueDoor.h"

#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/AudioManager.h"
#include "game/player/Player.h"
#include "game/puzzles/DoorMotion.h"
#include "game/services/Analytics.h"
#include "game/story/HintsManager.h"

#include <algorithm>

namespace scripts::objects {

using history::hints::HintsManager;

void MorgueDoor::Start() { ShowUpdates(); }

void MorgueDoor::ShowUpdates() {
    for (size_t i = 0; i < lights.size() && i < states.size(); ++i)
        if (lights[i]) lights[i]->sharedMaterial = states[i] ? green : red;
}

void MorgueDoor::OnInput(int i) {
    if (i < 0 || i > 3) return;
    const auto at = static_cast<size_t>(i);
    // Levers 1, 2 and 3 solve the starting pattern: off on off on becomes on off on on, then on on
    // off off, then all on.
    states[at] = !states[at];
    if (i > 0) states[at - 1] = !states[at - 1];
    if (i < 3) states[at + 1] = !states[at + 1];
    ShowUpdates();
    if (!std::all_of(states.begin(), states.end(), [](bool s) { return s; })) return;
    Say("Something has opened");
    if (const auto* p = player::Player::get())
        audio::AudioManager::PlayMorgueDoor(p->transform().position() + p->transform().right());
    engine::tween::DoRotate(transform(), {0, -20, 0}, 2.0f, engine::tween::RotateMode::Fast);
    util::Analytics::Log("Этап/Открыли дверку в морге");
    HintsManager::PutProgress(HintsManager::Hint::AtticLevers);
    // Only the component goes, so the door object stays in the scene; a lever that finds no
    // MorgueDoor just moves.
    engine::core::SceneManager::Destroy(*this);
}

} // namespace scripts::objects
