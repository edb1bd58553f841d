#pragma once

#include "game/core/IOnGameStateChanged.h"
#include "game/core/IVisible.h"
#include "game/core/UiComponent.h"

namespace scripts::ui::game {

/// The pause panel (resume, retry, main menu). It owns the house's time scale: stopped in Pause, normal in
/// every other state.
class PauseLayout : public general::UiComponent, public bindings::IOnGameStateChanged, public bindings::IVisible {
public:
    void OnCloseClicked();
    void OnRetryClicked();
    void OnMainMenuClicked();
    void OnGameStateChanged(general::GameState state) override;
    void SetVisible(bool visible, bool animate) override;
};

} // namespace scripts::ui::game
