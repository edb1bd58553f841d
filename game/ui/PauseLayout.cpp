/*
 * Shows the panel and stops time as the game state enters Pause. Resume goes through that state,
 * while retry and main menu load a scene directly.
 */
#include "game/ui/PauseLayout.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/GameStateManager.h"
#include "game/core/Utils.h"

namespace scripts::ui::game {

using general::GameState;

void PauseLayout::OnCloseClicked() { general::GameStateManager::UpdateState(GameState::Main); }

void PauseLayout::OnRetryClicked() {
    // Time stands at 0 in Pause and no state change is requested here, so the scale is restored by
    // hand.
    engine::core::Time::SetTimeScale(1.0f);
    engine::core::SceneManager::LoadScene(1);
}

void PauseLayout::OnMainMenuClicked() {
    engine::core::Time::SetTimeScale(1.0f);
    engine::core::SceneManager::LoadScene(0);
}

void PauseLayout::OnGameStateChanged(GameState state) {
    SetVisible(state == GameState::Pause, false);
    engine::core::Time::SetTimeScale(state == GameState::Pause ? 0.0f : 1.0f);
}

void PauseLayout::SetVisible(bool visible, bool) { util::Utils::SetVisibleAndClickable(group, visible); }

} // namespace scripts::ui::game
