/*
 * Shows the button when two conditions meet: the scanner's latest report and a permission stored
 * from the game state.
 */
#include "game/player/HandButton.h"

#include "game/core/Utils.h"
#include "game/player/InteractableObjectsDetector.h"

namespace scripts::ui::game {

using general::GameState;

void HandButton::Start() {
    util::Utils::SetVisibleAndClickable(group, false);
}

void HandButton::OnClick() {
    player::InteractableObjectsDetector::Interact();
}

void HandButton::OnInteractableObjectVisible(bool visible) {
    SetVisible(visible, false);
}

void HandButton::SetVisible(bool visible, bool) {
    util::Utils::SetVisibleAndClickable(group, visible && canShow);
}

// Stores the permission without touching the group; it starts false, so the button stays hidden
// until Main or Hide has been announced.
void HandButton::OnGameStateChanged(GameState state) {
    canShow = state == GameState::Hide || state == GameState::Main;
}

} // namespace scripts::ui::game
