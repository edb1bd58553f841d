#pragma once

#include "game/core/IOnGameStateChanged.h"
#include "game/core/IOnInteractableObjectVisible.h"
#include "game/core/IVisible.h"
#include "game/core/UiComponent.h"

namespace scripts::ui::game {

/// The hand button: shows while the scanner sees a target and the game state allows acting (free play or
/// hiding); pressing it acts on the target. Its look changes only when the scanner reports, so a state
/// change shows at the next scan.
class HandButton : public general::UiComponent,
                   public bindings::IVisible,
                   public bindings::IOnInteractableObjectVisible,
                   public bindings::IOnGameStateChanged {
public:
    /// Bound to the button's click.
    void OnClick();
    void OnInteractableObjectVisible(bool visible) override;
    void SetVisible(bool visible, bool animate) override;
    void OnGameStateChanged(general::GameState state) override;

    bool canShowNow() const { return canShow; }

protected:
    void Start() override;

private:
    bool canShow = false;
};

} // namespace scripts::ui::game
