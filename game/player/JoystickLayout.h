#pragma once

#include "game/core/UiComponent.h"

namespace scripts::player {

/// The layer of the on-screen sticks: away for the whole scene when the game does not run as on a phone.
class JoystickLayout : public general::UiComponent {
protected:
    void Start() override;
};

} // namespace scripts::player
