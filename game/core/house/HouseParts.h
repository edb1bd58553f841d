#pragma once

#include "game/core/house/HousePalette.h"
#include "game/core/house/HouseSolids.h"
#include "game/core/house/StaticBatch.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::core {
class GameObject;
class Transform;
} // namespace engine::core

namespace scripts::general {

/// The house's static parts while it is being built: one group per room (and per stair, the outside),
/// each gathering its geometry into a StaticBatch and its colliders into HouseSolids under an object of
/// its own beneath the structure's root.
class HouseParts {
public:
    struct Group {
        engine::core::GameObject* root = nullptr;
        StaticBatch batch;
        std::unique_ptr<HouseSolids> solids;
    };

    /// Groups go under `structureRoot` (which shapes the navigation mesh); `looseRoot` holds what must not
    /// shape it: the ceilings, the yard outside.
    HouseParts(engine::core::Transform& structureRoot, engine::core::Transform& looseRoot);

    /// The group named `name`, made on first use (under the loose root when `loose`).
    Group& Get(const std::string& name, bool loose = false);
    /// The group of a room, or the yard's for things outside every room (nullptr).
    Group& ForRoom(const std::string* roomName) { return roomName ? Get(*roomName) : Get("Outside", true); }
    /// Colliders that block bodies and rays but stay out of the navigation mesh (ceilings).
    HouseSolids& looseSolids() { return looseSolids_; }
    HousePalette& palette() { return palette_; }

    /// Merges every group's geometry into its draw objects. Returns the number of draw objects made.
    int Flush();

private:
    engine::core::Transform* root_;
    engine::core::Transform* looseRoot_;
    HouseSolids looseSolids_;
    HousePalette palette_;
    std::vector<std::pair<std::string, std::unique_ptr<Group>>> groups_;
};

} // namespace scripts::general
