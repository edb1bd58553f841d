/*
 * Collects the triangles of the solid colliders under each enabled source, appending them to what
 * the geometry already holds.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace engine::nav {

void NavMeshSource::AppendGeometry(NavMeshGeometry& geometry) const {
    std::vector<physics::Collider*> colliders;
    if (includeChildren)
        gameObject().GetComponentsInChildren(colliders, false);
    else
        gameObject().GetComponents(colliders);
    // Triggers are left out, as they do not block movement. A collider reached by two nested
    // sources is appended once for each.
    for (const physics::Collider* c : colliders)
        if (c->isActiveAndEnabled() && !c->isTrigger)
            c->AppendWorldTriangles(geometry.vertices, geometry.indices);
}

void NavMeshSource::CollectScene(NavMeshGeometry& geometry) {
    std::vector<NavMeshSource*> sources;
    core::SceneManager::FindObjectsOfType(sources, false);
    for (const NavMeshSource* s : sources)
        if (s->isActiveAndEnabled()) s->AppendGeometry(geometry);
}

} // namespace engine::nav
