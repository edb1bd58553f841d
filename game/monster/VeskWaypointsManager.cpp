/*
 * Gathers the scene's patrol markers on the first request and hands out random ones from that
 * shared list until Reset clears it.
 */
#include "game/monster/VeskWaypointsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/Utils.h"
#include "game/monster/VeskWaypoint.h"

namespace scripts::vesk {

engine::core::Transform* VeskWaypointsManager::GetWaypoint() {
    CheckInitialized();
    if (waypoints.empty()) return nullptr;
    VeskWaypoint* waypoint = util::Utils::Random(waypoints).Get();
    // The list is not refreshed, so a marker destroyed since the search gives nullptr here.
    return waypoint ? &waypoint->transform() : nullptr;
}

void VeskWaypointsManager::CheckInitialized() {
    if (initialized) return;
    // Set even when no marker turns up, so an empty house is not searched again on each request.
    initialized = true;
    waypoints.clear();
    std::vector<VeskWaypoint*> found;
    engine::core::SceneManager::FindObjectsOfType(found, false);
    waypoints.assign(found.begin(), found.end());
}

void VeskWaypointsManager::Reset() {
    waypoints.clear();
    initialized = false;
}

} // namespace scripts::vesk
