#pragma once

#include "game/core/IOnMenuStateChanged.h"
#include "game/core/IVisible.h"
#include "game/core/UiComponent.h"

namespace scripts::ui::menu::screens {

/// The title screen: start, settings and privacy policy, with the pulsing tap-to-start prompt.
class MainScreen : public general::UiComponent, public bindings::IOnMenuStateChanged, public bindings::IVisible {
public:
    /// The prompt that invites the player to tap.
    general::UiComponent* tapToStart = nullptr;

    void OnStartClick();
    void OnSettingsClick();
    void OnPrivacyPolicyClick();
    void OnMenuStateChanged(general::MenuState state) override;
    void SetVisible(bool visible, bool animate) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    general::MenuState lastState = general::MenuState::Main;
};

} // namespace scripts::ui::menu::screens
