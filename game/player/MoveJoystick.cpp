/*
 * Applies each game state straight to the widget's group; a SetVisible call overrides that until
 * the next state change.
 */
#include "game/player/MoveJoystick.h"

#include "game/core/Utils.h"

namespace scripts::player {

void MoveJoystick::OnGameStateChanged(general::GameState state) {
    util::Utils::SetVisibleAndClickable(group, state == general::GameState::Main);
}

void MoveJoystick::SetVisible(bool visible, bool) {
    util::Utils::SetVisibleAndClickable(group, visible);
}

} // namespace scripts::player
