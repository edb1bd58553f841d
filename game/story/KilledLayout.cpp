#include "game/story/KilledLayout.h"

#include "engine/core/SceneManager.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameStateManager.h"
#include "game/core/Utils.h"
#include "game/player/Player.h"

namespace scripts::history {

using general::GameState;

void KilledLayout::OnGameStateChanged(GameState state) {
    SetVisible(state == GameState::Killed, false);
}

void KilledLayout::SetVisible(bool visible, bool) {
    if (!group) return;
    if (!visible) {
        util::Utils::SetClickable(group, false);
        engine::ui::DoFade(*group, 0.0f, 1.0f);
        return;
    }
    const player::Player* player = player::Player::get();
    const bool gameOver = !player || player->lives <= 0;
    if (content) {
        content->alpha = gameOver ? 1.0f : 0.0f;
        // Hidden buttons take no presses: a tap during a death that leaves lives must not go to the menu.
        content->interactable = gameOver;
        content->blocksRaycasts = gameOver;
    }
    // The screen takes presses at once, while it is still transparent.
    util::Utils::SetClickable(group, true);
    engine::ui::DoFade(*group, 1.0f, 0.5f).SetDelay(1.0f).OnComplete([gameOver] {
        if (!gameOver)
            util::Utils::Delayed(2.0f, [] { general::GameStateManager::UpdateState(GameState::OpenEyes); });
    });
}

void KilledLayout::OnRetryClicked() {
    engine::core::SceneManager::LoadScene(1);
}

void KilledLayout::OnMenuClicked() {
    engine::core::SceneManager::LoadScene(0);
}

} // namespace scripts::history
