/*
 * Turns one Interact call into either entering or leaving, chosen by the global game state and not
 * by the wardrobe's own flags. Each branch clears the other's flag and uses its own to block a
 * repeat. The viewpoint is shared by all wardrobes, while the flags belong to one.
 */
#include "game/monster/WardrobeToHide.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameStateManager.h"
#include "game/story/SecondCameraManager.h"

namespace scripts::objects {

using general::GameState;
using general::GameStateManager;
namespace tw = engine::tween;

engine::core::Transform* WardrobeToHide::lookTarget() {
    engine::core::GameObject* go = lookTargetObject.Get();
    return go ? &go->transform() : nullptr;
}

void WardrobeToHide::Interact() {
    // Stored before the state switch, so whatever reacts to Hide already finds this wardrobe's
    // viewpoint.
    lookTargetObject = target ? &target->gameObject() : nullptr;
    if (GameStateManager::NowIs(GameState::Main)) {
        nowExits = false;
        if (nowEnters) return;
        nowEnters = true;
        GameStateManager::UpdateState(GameState::Hide);
        ToggleDoors(false);
        return;
    }
    nowEnters = false;
    if (nowExits) return;
    nowExits = true;
    ToggleDoors(true);
    if (auto* camera = history::SecondCameraManager::get()) camera->CloseHide();
}

void WardrobeToHide::ToggleDoors(bool fullClose) {
    audio::AudioManager::PlayOpenWardrobe(transform().position());
    if (!leftDoor || !rightDoor) return;
    // Append waits for the step before it and Join runs alongside it, so both leaves open together
    // for 0.7 s and then close together for 0.7 s.
    tw::Tweens()
        .NewSequence()
        .Append(tw::DoLocalRotate(*leftDoor, {0.0f, -100.0f, 0.0f}, 0.7f))
        .Join(tw::DoLocalRotate(*rightDoor, {0.0f, 100.0f, 0.0f}, 0.7f))
        .Append(tw::DoLocalRotate(*leftDoor, {0.0f, fullClose ? 0.0f : -23.0f, 0.0f}, 0.7f))
        .Join(tw::DoLocalRotate(*rightDoor, {0.0f, 0.0f, 0.0f}, 0.7f))
        .SetLink(LifeToken());
}

} // namespace scripts::objects
