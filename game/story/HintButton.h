#pragma once

#include "game/core/IOnGameStateChanged.h"
#include "game/core/IOnInventoryStateChanged.h"
#include "game/core/IVisible.h"
#include "game/core/UiComponent.h"

namespace scripts::ui::game {

/// The on-screen hint button: its lamp lights 30 s after waking or after a hint, and only a lit lamp lets
/// it ask for a hint. It shows in free play while the inventory is closed.
class HintButton : public general::UiComponent,
                   public bindings::IOnGameStateChanged,
                   public bindings::IOnInventoryStateChanged,
                   public bindings::IVisible {
public:
    /// The lamp's glow on the button; its alpha is the timer.
    engine::ui::CanvasGroup* lampLight = nullptr;

    void OnClick();
    void ResetTimer();
    void OnGameStateChanged(general::GameState state) override;
    void OnInventoryStateChanged(objects::InventoryState state) override;
    void SetVisible(bool visible, bool animate) override;
};

} // namespace scripts::ui::game
