#pragma once

#include "engine/core/Component.h"

namespace scripts::vesk {

/// Marks its object as a patrol point of the monster.
class VeskWaypoint : public engine::core::Component {
public:
    VeskWaypoint() = default;
    VeskWaypoint(const VeskWaypoint&) = default;
};

} // namespace scripts::vesk
