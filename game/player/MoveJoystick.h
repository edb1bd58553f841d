#pragma once

#include "game/core/IOnGameStateChanged.h"
#include "game/core/IVisible.h"
#include "game/core/UiComponent.h"

namespace scripts::player {

/// The walking stick's widget: shown and taking touches only in free play.
class MoveJoystick : public general::UiComponent,
                     public bindings::IOnGameStateChanged,
                     public bindings::IVisible {
public:
    void OnGameStateChanged(general::GameState state) override;
    void SetVisible(bool visible, bool animate) override;
};

} // namespace scripts::player
