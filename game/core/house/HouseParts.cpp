/*
 * Keeps the house's groups by name: Get makes a group on first request, with its own scene object,
 * batch and colliders, and Flush turns the gathered geometry into draw objects under those same
 * scene objects.
 */
#include "game/core/house/HouseParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace scripts::general {

HouseParts::HouseParts(engine::core::Transform& structureRoot, engine::core::Transform& looseRoot)
    : root_(&structureRoot), looseRoot_(&looseRoot), looseSolids_(looseRoot, "Ceilings") {}

HouseParts::Group& HouseParts::Get(const std::string& name, bool loose) {
    // An existing name returns at once, so `loose` matters only on the call that creates the
    // group.
    for (auto& [n, g] : groups_)
        if (n == name) return *g;
    auto group = std::make_unique<Group>();
    group->root = &engine::core::SceneManager::CreateObject(name, loose ? looseRoot_ : root_);
    group->solids = std::make_unique<HouseSolids>(group->root->transform(), "Solid");
    // Groups live on the heap, so a Group& held by a caller stays valid when the vector grows.
    groups_.emplace_back(name, std::move(group));
    return *groups_.back().second;
}

int HouseParts::Flush() {
    int made = 0;
    for (auto& [name, g] : groups_)
        made += static_cast<int>(g->batch.Flush(g->root->transform(), name).size());
    return made;
}

} // namespace scripts::general
