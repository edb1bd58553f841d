/*
 * Lets the player ask for a hint once the lamp is fully lit, and shows the button only in Main
 * with the inventory hidden. The lamp's alpha doubles as the cooldown: ResetTimer darkens it and a
 * delayed fade returns it to 1, the value OnClick demands. Visibility rests on two separate
 * states, so each change handler also looks up the other one.
 */
#include "game/story/HintButton.h"

#include "engine/tween/TweenEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameStateManager.h"
#include "game/core/Utils.h"
#include "game/inventory/InventoryManager.h"
#include "game/story/HintsManager.h"

namespace scripts::ui::game {

using general::GameState;
using general::GameStateManager;
using objects::InventoryManager;
using objects::InventoryState;

namespace {
// Having no inventory manager counts as hidden, so the button can still appear.
bool InventoryHidden() {
    const InventoryManager* inventory = InventoryManager::get();
    return !inventory || inventory->StateIs(InventoryState::Hidden);
}
} // namespace

void HintButton::OnClick() {
    if (!lampLight || lampLight->alpha < 1.0f) return;
    history::hints::HintsManager::ShowHint();
}

void HintButton::ResetTimer() {
    if (!lampLight) return;
    // An earlier fade would keep raising the alpha beside the new one. After the 30 s delay and
    // the 1 s fade, clicks count from about 31 s.
    engine::tween::Tweens().Kill(lampLight, false);
    lampLight->alpha = 0.0f;
    engine::ui::DoFade(*lampLight, 1.0f, 1.0f).SetEase(engine::tween::Ease::InBounce).SetDelay(30.0f);
}

void HintButton::OnGameStateChanged(GameState state) {
    if (state == GameState::Main) {
        SetVisible(InventoryHidden(), false);
        return;
    }
    if (state == GameState::OpenEyes) ResetTimer();
    SetVisible(false, false);
}

void HintButton::OnInventoryStateChanged(InventoryState state) {
    SetVisible(state == InventoryState::Hidden && GameStateManager::NowIs(GameState::Main), false);
}

void HintButton::SetVisible(bool visible, bool) { util::Utils::SetVisibleAndClickable(group, visible); }

} // namespace scripts::ui::game
