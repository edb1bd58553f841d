#include "game/core/house/HouseStructure.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSource.h"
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
