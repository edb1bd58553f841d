#pragma once

#include <cstdint>

namespace scripts::vesk {

/// What the monster is doing.
enum class VeskState : std::int32_t {
    /// Walking to a patrol point, or to where the player was last seen.
    Idle = 0,
    /// Standing still for a moment on its way.
    RandomStop = 1,
    /// Standing at a reached destination, looking around.
    Destination = 2,
    /// Playing the kill.
    Kill = 3,
    /// Has seen the player and chases him.
    Triggered = 4,
};

} // namespace scripts::vesk
