#pragma once

#include "engine/core/Object.h"

#include <vector>

namespace engine::core {
class Transform;
}

namespace scripts::vesk {

class VeskWaypoint;

/// The monster's patrol points, collected once per house scene from the active waypoint markers.
class VeskWaypointsManager {
public:
    /// A patrol point drawn uniformly (the monster's present one included); nullptr when the house has none.
    static engine::core::Transform* GetWaypoint();
    /// Collects the active markers of the loaded scenes, in scene order, unless that was done already.
    static void CheckInitialized();
    /// Forgets the points, so that the next house scene collects its own.
    static void Reset();
    /// Number of points collected.
    static int count() { return static_cast<int>(waypoints.size()); }

private:
    static inline std::vector<engine::core::Ref<VeskWaypoint>> waypoints;
    static inline bool initialized = false;
};

} // namespace scripts::vesk
