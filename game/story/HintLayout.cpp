/*
 * Covers the screen during a hint and leads back to play. Entering Hint makes the cover clickable
 * but transparent, and the back button stays invisible until ShowBackButton fades it in.
 * OnBackPressed then asks for Main and restarts the hint lamp.
 */
#include "game/story/HintLayout.h"

#include "engine/core/SceneManager.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameStateManager.h"
#include "game/core/UiComponent.h"
#include "game/core/Utils.h"
#include "game/story/HintButton.h"

namespace scripts::ui::game {

using general::GameState;

void HintLayout::OnGameStateChanged(GameState state) { SetVisible(state == GameState::Hint, false); }

void HintLayout::SetVisible(bool visible, bool) {
    if (background && background->group) {
        util::Utils::SetClickable(background->group, visible);
        background->group->alpha = 0.0f;
    }
    if (backButton && backButton->group) {
        // A fade still running would lift the alpha again after it is zeroed.
        engine::tween::Tweens().Kill(backButton->group, false);
        backButton->group->alpha = 0.0f;
    }
}

void HintLayout::ShowBackButton() {
    if (!backButton || !backButton->group) return;
    util::Utils::SetClickable(backButton->group, true);
    engine::ui::DoFade(*backButton->group, 1.0f, 1.0f);
}

void HintLayout::OnBackPressed() {
    general::GameStateManager::UpdateState(GameState::Main);
    // Restarting here, at the hint's end, keeps the time spent watching it out of the lamp's wait.
    if (auto* button = engine::core::SceneManager::FindObjectOfType<HintButton>(true)) button->ResetTimer();
}

} // namespace scripts::ui::game
