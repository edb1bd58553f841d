#include "game/core/house/HouseStructure.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/render/StoreyCulling.h"
#include "game/core/HouseBuild.h"
#include "game/core/house/HouseClues.h"
#include "game/core/house/HouseFurnishing.h"
#include "game/core/house/HouseLayout.h"
#include "game/core/house/HouseLighting.h"
#include "game/core/house/HouseParts.h"
#include "game/core/house/HouseShell.h"
#include "game/core/house/HouseStairs.h"

#include <string>

namespace scripts::general {

namespace {

/// The slabs between storeys hide the other storeys: the renderer draws only the one the eye is on, and
/// the one beyond a stairwell when the eye is near it.
void ApplyStoreyCulling(const HouseLayout& layout) {
    engine::render::StoreyCulling::Setup setup;
    for (const int y : layout.storeys) setup.floors.push_back(static_cast<float>(y));
    // A room's own floor slab starts 0.4 m under its floor; its outside walls run a further 0.4 m down.
    setup.slab = 0.4f;
    setup.slackBelow = HouseLayout::kSlabThickness - setup.slab + 0.01f;
    setup.slackAbove = 0.05f;
    setup.footprintMin = glm::vec2(1e9f);
    setup.footprintMax = glm::vec2(-1e9f);
    for (const HouseLayout::Room& room : layout.rooms) {
        setup.footprintMin = glm::min(setup.footprintMin, glm::vec2(room.rect.x0, room.rect.z0));
        setup.footprintMax = glm::max(setup.footprintMax, glm::vec2(room.rect.x1, room.rect.z1));
    }
    // Outside walls are up to half a metre thick; an eye beyond them sees the house whole.
    setup.footprintMin -= glm::vec2(0.5f);
    setup.footprintMax += glm::vec2(0.5f);
    for (const HouseLayout::Stair& stair : layout.stairs)
        setup.openings.push_back({static_cast<float>(stair.to), {stair.opening.x0, stair.opening.z0},
                                  {stair.opening.x1, stair.opening.z1}});
    setup.openingReach = 10.0f;
    engine::render::StoreyCulling::Set(std::move(setup));
}

} // namespace

HouseStructureStats BuildHouseStructure(HouseBuild& build) {
    using engine::core::SceneManager;
    HouseStructureStats stats;
    const HouseLayout layout = HouseLayout::Parse(build.layout);
    stats.problems = layout.problems;
    stats.rooms = static_cast<int>(layout.rooms.size());

    engine::core::Transform& world = build.world.transform();
    engine::core::GameObject& structure = SceneManager::CreateObject("Structure", &world);
    structure.AddComponent<engine::nav::NavMeshSource>();
    engine::core::GameObject& loose = SceneManager::CreateObject("Loose", &world);
    engine::core::GameObject& lights = SceneManager::CreateObject("Lights", &world);
    engine::core::GameObject& clues = SceneManager::CreateObject("Clues", &world);

    HouseParts parts(structure.transform(), loose.transform());
    HouseShell shell(layout, parts);
    shell.Build();
    HouseStairs(layout, parts).Build();
    HouseFurnishing furnishing(layout, parts, shell.windows());
    furnishing.Build();
    stats.layoutPieces = furnishing.layoutPieces();
    HouseClues clueBuilder(layout, parts, clues.transform());
    clueBuilder.Build();
    stats.clueLabels = static_cast<int>(clueBuilder.labels().size());
    HouseLighting lighting(layout, parts, lights.transform(), furnishing.candles());
    lighting.Build();
    HouseLighting::ApplyAtmosphere();
    ApplyStoreyCulling(layout);
    stats.lights = lighting.lightCount();
    for (const HouseLayout::Room& room : layout.rooms)
        parts.Get(room.name).batch.SetBounds({room.rect.x0, room.floorY, room.rect.z0},
                                             {room.rect.x1, room.ceilingY(), room.rect.z1});
    stats.drawObjects = parts.Flush();
    engine::core::Log::Info("HOUSE: " + std::to_string(stats.rooms) + " rooms, " +
                            std::to_string(stats.drawObjects) + " draw objects, " +
                            std::to_string(stats.lights) + " lights");
    return stats;
}

void BuildStructure(HouseBuild& build) {
    BuildHouseStructure(build);
}

} // namespace scripts::general
