/*
 * A menu panel whose visibility follows the menu state, with the latest state kept for its fade.
 */
#pragma once

#include "game/core/IOnMenuStateChanged.h"
#include "game/core/IVisible.h"
#include "game/core/UiComponent.h"

namespace scripts::ui::menu::screens {

/// The mode choice: training (0), normal (1), hardcore (2), and back.
class ModesScreen : public general::UiComponent, public bindings::IOnMenuStateChanged, public bindings::IVisible {
public:
    // The index is stored unchanged as the difficulty.
    void OnModeClick(int index);
    void OnBackClick();
    void OnMenuStateChanged(general::MenuState state) override;
    void SetVisible(bool visible, bool animate) override;

private:
    // Passes the state from OnMenuStateChanged to SetVisible, whose parameters don't carry it.
    general::MenuState lastState = general::MenuState::Main;
};

} // namespace scripts::ui::menu::screens
