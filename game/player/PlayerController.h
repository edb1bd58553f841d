#pragma once

#include "engine/core/Component.h"

namespace engine::physics {
class CharacterController;
}
namespace engine::render {
class Camera;
}
namespace engine::ui {
class Joystick;
}

namespace scripts::player {

/// First-person control of the player body: the walking stick and W, A, S, D walk it, the look area (and
/// the mouse on desktop) turn the body and tilt its camera; Tab, E, Escape and I are read here too. Only
/// free play with the inventory closed moves the body; Tab and E also work outside it.
class PlayerController : public engine::core::Component {
public:
    /// Steepest the view tilts down and up: a pitch past 65 degrees either way snaps back to 64 / 296.
    static constexpr float kPitchDownLimit = 65.0f;
    static constexpr float kPitchUpLimit = 295.0f;

    /// The capsule mover on the body's own object (taken when it wakes).
    engine::physics::CharacterController* capsuleMover = nullptr;
    /// The first camera on the body or its active descendants (taken when it wakes).
    engine::render::Camera* cam = nullptr;
    /// Walking speed, metres per second.
    float speed = 1.0f;
    /// Mouse-look factor: degrees per unit of the "Mouse X"/"Mouse Y" axes.
    float camSpeed = 1.0f;
    /// The on-screen stick that walks the body; nullptr on desktop layouts without one.
    engine::ui::Joystick* moveJoystick = nullptr;
    /// Look sensitivity from the settings, read when the component wakes.
    float sensitivity = 1.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    /// Whether the body is under the player's control this frame: free play with the inventory closed.
    static bool ControlIsOn();
    /// Turns the body about its vertical axis.
    void Turn(float yawDegrees);
};

} // namespace scripts::player
