#pragma once

#include "game/core/UiComponent.h"

namespace scripts::util {

/// The full-screen interstitial: a poster for the game's hardcore mode, shown while the local ads service
/// plays an ad; its close button appears once the ad may be closed. It survives scene loads.
class AdPanel : public general::UiComponent {
public:
    /// The close button's group (named "AdCloseButton" in the scene).
    engine::ui::CanvasGroup* closeGroup = nullptr;

    void OnCloseClick();
    /// Creates the panel (once per run) on a top canvas that survives loads and hooks it to the ads service.
    static void Create();

protected:
    void Start() override;
    void Update() override;
};

} // namespace scripts::util
