#pragma once

#include "game/core/IOnGameStateChanged.h"
#include "game/core/UiComponent.h"

namespace scripts::history {

/// The ending: over the exit camera, a thank-you line, then the credits scroll and the menu.
class EndGameLayout : public general::UiComponent, public bindings::IOnGameStateChanged {
public:
    general::UiComponent* thanksObj = nullptr;
    general::UiComponent* closeBtn = nullptr;
    general::UiComponent* titres = nullptr;

    /// Credits scroll: anchored y from 0 to this over kScrollSeconds, then the menu.
    static constexpr float kScrollHeight = 2050.0f;
    static constexpr float kScrollSeconds = 32.0f;

    void OnGameStateChanged(general::GameState state) override;
    void OnBackClick();

private:
    void StartTitres();
};

} // namespace scripts::history
