#pragma once

#include "game/core/IOnGameStateChanged.h"
#include "game/core/IVisible.h"
#include "game/core/UiComponent.h"

namespace scripts::ui::game {

/// The on-screen pause button: shown in free play.
class PauseButton : public general::UiComponent, public bindings::IOnGameStateChanged, public bindings::IVisible {
public:
    void OnPauseClick();
    void OnGameStateChanged(general::GameState state) override;
    void SetVisible(bool visible, bool animate) override;

protected:
    void Start() override;
};

} // namespace scripts::ui::game
