#pragma once

#include "game/core/IOnGameStateChanged.h"
#include "game/core/IVisible.h"
#include "game/core/UiComponent.h"

namespace engine::ui {
class CanvasGroup;
}

namespace scripts::history {

/// The death screen. It fades in over the kill camera a second after the kill and, while lives remain,
/// starts the next day 2 seconds after its fade; with no lives left it stays up as the game-over screen with
/// a retry and a menu button.
class KilledLayout : public general::UiComponent,
                     public bindings::IOnGameStateChanged,
                     public bindings::IVisible {
public:
    /// The game-over part (title and buttons), shown only when no lives are left.
    engine::ui::CanvasGroup* content = nullptr;

    void OnGameStateChanged(general::GameState state) override;
    /// Always fades; `animate` is not used.
    void SetVisible(bool visible, bool animate) override;
    /// A new game: the house again, with full lives.
    void OnRetryClicked();
    void OnMenuClicked();
};

} // namespace scripts::history
