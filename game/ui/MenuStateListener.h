#pragma once

#include "engine/core/Component.h"
#include "game/core/IOnMenuStateChanged.h"

namespace scripts::ui::menu {

/// The menu scene's bootstrap: when it starts it sets the game state Menu and the menu state Main, applies
/// the stored graphics level, fixes 60 frames per second, schedules the reminders once per installation and
/// starts the ads service.
class MenuStateListener : public engine::core::Component, public bindings::IOnMenuStateChanged {
public:
    void OnMenuStateChanged(general::MenuState state) override;

protected:
    void Start() override;
};

} // namespace scripts::ui::menu
