/*
 * Rebuilds the caller's list from scratch: the mesh outlines come first, then the paths of those
 * agents that are both active and enabled.
 */
#include "engine/nav/DebugLines.h"

#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine::nav {

void DebugLines::CollectNavigation(DebugLines& lines) {
    lines.Clear();
    NavMesh::AppendDebugLines(lines);
    std::vector<NavMeshAgent*> agents;
    core::SceneManager::FindObjectsOfType(agents, false);
    for (const NavMeshAgent* agent : agents)
        if (agent->isActiveAndEnabled()) agent->AppendDebugLines(lines);
}

} // namespace engine::nav
