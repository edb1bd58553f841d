/*
 * Requests Pause on a press, and lets the button's visibility follow the game state.
 */
#include "game/ui/PauseButton.h"

#include "engine/core/Application.h"
#include "game/core/GameStateManager.h"
#include "game/core/Utils.h"

namespace scripts::ui::game {

using general::GameState;

void PauseButton::Start() {
    if (!engine::core::Application::isMobilePlatform()) SetVisible(false, false);
}

void PauseButton::OnPauseClick() { general::GameStateManager::UpdateState(GameState::Pause); }

// Entering Pause therefore hides the button too, and it returns when the state goes back to Main.
void PauseButton::OnGameStateChanged(GameState state) { SetVisible(state == GameState::Main, false); }

void PauseButton::SetVisible(bool visible, bool) { util::Utils::SetVisibleAndClickable(group, visible); }

} // namespace scripts::ui::game
