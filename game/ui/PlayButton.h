#pragma once

#include "engine/core/Component.h"

namespace scripts::ui::menu {

/// A button operation that loads the house at once (the menu's own way goes through the loading screen).
class PlayButton : public engine::core::Component {
public:
    void OnClick();
};

} // namespace scripts::ui::menu
