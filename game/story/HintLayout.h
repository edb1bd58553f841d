#pragma once

#include "game/core/ComponentWithGet.h"
#include "game/core/IOnGameStateChanged.h"
#include "game/core/IVisible.h"

namespace scripts::general {
class UiComponent;
}

namespace scripts::ui::game {

/// The overlay of a hint: a full-screen cover that swallows touches (the cut-scene camera fades it around
/// its cut) and the back button that ends the hint.
class HintLayout : public general::ComponentWithGet<HintLayout>,
                   public bindings::IOnGameStateChanged,
                   public bindings::IVisible {
public:
    general::UiComponent* background = nullptr;
    general::UiComponent* backButton = nullptr;

    void OnGameStateChanged(general::GameState state) override;
    void SetVisible(bool visible, bool animate) override;
    /// The camera's flight has ended: the back button fades in and takes presses.
    void ShowBackButton();
    void OnBackPressed();
};

} // namespace scripts::ui::game
