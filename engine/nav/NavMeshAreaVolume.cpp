/*
 * Passes the active, enabled area volumes to the bake as world-space boxes.
 */
#include "engine/nav/NavMeshAreaVolume.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshGeometry.h"

#include <vector>

namespace engine::nav {

void NavMeshAreaVolume::CollectScene(NavMeshGeometry& geometry) {
    std::vector<NavMeshAreaVolume*> volumes;
    core::SceneManager::FindObjectsOfType(volumes, false);
    for (const NavMeshAreaVolume* v : volumes) {
        if (!v->isActiveAndEnabled()) continue;
        const glm::vec3 c = v->transform().position();
        // The absolute value keeps min below max for a negative size. Rotation and scale are not
        // read, so a turned object still gives an axis-aligned box.
        const glm::vec3 half = glm::abs(v->size) * 0.5f;
        geometry.areaBoxes.push_back({c - half, c + half, v->area});
    }
}

} // namespace engine::nav
