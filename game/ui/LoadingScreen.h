#pragma once

#include "game/core/IOnMenuStateChanged.h"
#include "game/core/IVisible.h"
#include "game/core/UiComponent.h"

namespace scripts::ui::menu::screens {

/// The loading screen: fades in over a second, then loads the house.
class LoadingScreen : public general::UiComponent, public bindings::IOnMenuStateChanged, public bindings::IVisible {
public:
    void OnMenuStateChanged(general::MenuState state) override;
    void SetVisible(bool visible, bool animate) override;
};

} // namespace scripts::ui::menu::screens
