/*
 * Tracks the lives and the start pose, and turns the monster's walking distance into vignette
 * strength. Start must run before ResetPos, since it records the pose, and before Update can
 * measure, since it looks up the monster. State changes switch the first-person camera on and off.
 */
#include "game/player/Player.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "game/core/GameStateManager.h"
#include "game/core/SettingsManager.h"
#include "game/core/Utils.h"
#include "game/monster/HeartBeat.h"
#include "game/monster/Vesk.h"
#include "game/monster/Vignette.h"

#include <algorithm>

namespace scripts::player {

using general::GameState;

int Player::MaxLives() { return general::SettingsManager::GetDifficulty() == 2 ? 1 : 3; }

void Player::Start() {
    lives = MaxLives();
    engine::core::Trace::Shared().Write("lives", {{"value", lives}});
    startPos = transform().position();
    startRot = transform().eulerAngles();
    vesk = engine::core::SceneManager::FindObjectOfType<vesk::Vesk>();
    vesk::HeartBeat::DoBeat();
}

void Player::Update() {
    using general::GameStateManager;
    // In other states the path query is skipped, and the last distance and strength stand.
    if (!GameStateManager::NowIs(GameState::Main) && !GameStateManager::NowIs(GameState::Hide) &&
        !GameStateManager::NowIs(GameState::OpenEyes))
        return;
    const vesk::Vesk* monster = vesk.Get();
    if (!monster) return;
    // A walking distance: a monster behind a wall but far away by the corridors counts as far.
    if (engine::nav::NavMesh::CalculatePath(monster->transform().position(), transform().position(),
                                            engine::nav::NavMesh::kAllAreas, veskPath)) {
        distanceToVesk = util::Utils::GetPathLength(veskPath);
        // Nearer is stronger: 20 m gives 0.5, and 5 m or less gives the cap of 2.
        SetVignettesPower(std::min(10.0f / distanceToVesk, 2.0f));
    } else {
        distanceToVesk = 500.0f;
    }
}

void Player::SetVignettesPower(float power) {
    for (vesk::Vignette* vignette : vignettes)
        if (vignette) vignette->vignettePower = power;
}

void Player::ChangeLives(int delta) {
    // No limit is applied here: a kill takes 3 to 2, and repeated calls can pass below zero.
    lives += delta;
    engine::core::Trace::Shared().Write("lives", {{"value", lives}});
}

// Restores the pose only; the lives are left as they are.
void Player::ResetPos() {
    transform().SetPosition(startPos);
    transform().SetEulerAngles(startRot);
}

void Player::OnGameStateChanged(GameState state) {
    if (!cam) return;
    const bool own = state == GameState::InventoryCloseUp || state == GameState::VideoHint || state == GameState::Main;
    // Switches the whole object, so the audio listener that BuildPlayer puts beside the camera
    // goes on and off with it.
    cam->gameObject().SetActive(own);
}

} // namespace scripts::player
