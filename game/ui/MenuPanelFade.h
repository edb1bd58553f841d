#pragma once

namespace scripts::general {
class UiComponent;
}

namespace scripts::ui::menu {

/// The menu panels' shared transition: showing fades in and scales to 1 after a short delay; hiding fades
/// out at once and scales to `hiddenScale` (a panel left forwards zooms towards the viewer).
struct MenuPanelFade {
    float showDuration = 0.5f;
    float showDelay = 0.3f;
    float hideDuration = 0.4f;

    void Apply(general::UiComponent& panel, bool visible, float hiddenScale) const;
};

} // namespace scripts::ui::menu
