/*
 * Shows the valve's controls while the game is in the BathroomValve state and relays their input
 * to the valve. The valve calls Close itself after the sixth correct turn.
 */
#include "game/puzzles/BathroomValveLayout.h"

#include "engine/core/SceneManager.h"
#include "game/core/Utils.h"
#include "game/puzzles/BathroomValve.h"
#include "game/story/SecondCameraManager.h"

namespace scripts::objects {

void BathroomValveLayout::OnGameStateChanged(general::GameState state) {
    util::Utils::SetVisibleAndClickable(group, state == general::GameState::BathroomValve);
}

void BathroomValveLayout::SetVisible(bool visible, bool) { util::Utils::SetVisibleAndClickable(group, visible); }

// Once the valve has been destroyed, input finds no target and is dropped.
void BathroomValveLayout::OnInput(int input) {
    if (auto* valve = engine::core::SceneManager::FindObjectOfType<BathroomValve>(true)) valve->OnInput(input);
}

// Hides the controls directly, without waiting for a state change to do it.
void BathroomValveLayout::Close() {
    if (auto* camera = history::SecondCameraManager::get()) camera->CloseBathroomValve();
    util::Utils::SetVisibleAndClickable(group, false);
}

} // namespace scripts::objects
