#include "game/core/house/HouseStructure.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/render/CellCulling.h"
#include "engine/render/StoreyCulling.h"
#include "game/core/HouseBuild.h"
#include "game/core/house/HouseClues.h"
#include "game/core/house/HouseFurnishing.h"
#include "game/core/house/HouseLayout.h"
#include "game/core/house/HouseLighting.h"
#include "game/core/house/HouseParts.h"
#include "game/core/house/HouseShell.h"
#include "game/core/house/HouseStairs.h"

#include <algorithm>
#include <cmath>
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

/// The rooms are cells and the doorways, arches, bars and stairwells between them are the openings the
/// renderer looks through: a room that cannot be seen through any chain of them is not drawn.
void ApplyCellCulling(const HouseLayout& layout) {
    engine::render::CellCulling::Setup setup;
    auto index = [&](const HouseLayout::Room* room) {
        return room ? static_cast<int>(room - layout.rooms.data()) : -1;
    };
    for (const HouseLayout::Room& room : layout.rooms)
        setup.cells.push_back({{room.rect.x0, room.floorY, room.rect.z0}, {room.rect.x1, room.ceilingY(), room.rect.z1}});
    // An upright opening in a wall at x = `at` (axis 'x') or z = `at` (axis 'z'), from t0 to t1 along it.
    auto wallOpening = [&](int a, int b, char axis, float at, float t0, float t1, float y0, float y1) {
        constexpr float kMargin = 0.05f; // the linings round a doorway
        t0 -= kMargin;
        t1 += kMargin;
        y0 -= kMargin;
        y1 += kMargin;
        engine::render::CellCulling::Portal p{a, b, {}};
        if (axis == 'x')
            p.corners = {glm::vec3(at, y0, t0), glm::vec3(at, y0, t1), glm::vec3(at, y1, t1), glm::vec3(at, y1, t0)};
        else
            p.corners = {glm::vec3(t0, y0, at), glm::vec3(t1, y0, at), glm::vec3(t1, y1, at), glm::vec3(t0, y1, at)};
        setup.portals.push_back(p);
    };
    for (const HouseLayout::Door& d : layout.doors) {
        const HouseLayout::Room* a = layout.FindRoom(d.roomA);
        const HouseLayout::Room* b = d.roomB.empty() ? nullptr : layout.FindRoom(d.roomB);
        if (!a || !b) continue; // the way out shows the night, not a room
        const float floor = std::min(a->floorY, b->floorY);
        wallOpening(index(a), index(b), d.axis, d.at, d.center - d.width * 0.5f, d.center + d.width * 0.5f,
                    floor + d.sill, floor + d.height);
    }
    // See-through walls (the cell's bars) open the whole wall between the rooms on its two sides.
    for (const HouseLayout::WallOverride& w : layout.wallOverrides) {
        const bool alongX = std::abs(w.from.y - w.to.y) < 1e-3f;
        const glm::vec2 mid = (w.from + w.to) * 0.5f;
        const glm::vec2 normal = alongX ? glm::vec2(0.0f, 0.3f) : glm::vec2(0.3f, 0.0f);
        const HouseLayout::Room* a = layout.RoomAt(w.storey, mid.x - normal.x, mid.y - normal.y);
        const HouseLayout::Room* b = layout.RoomAt(w.storey, mid.x + normal.x, mid.y + normal.y);
        if (!a || !b) continue;
        const float t0 = alongX ? std::min(w.from.x, w.to.x) : std::min(w.from.y, w.to.y);
        const float t1 = alongX ? std::max(w.from.x, w.to.x) : std::max(w.from.y, w.to.y);
        wallOpening(index(a), index(b), alongX ? 'z' : 'x', alongX ? w.from.y : w.from.x, t0, t1,
                    std::min(a->floorY, b->floorY), std::max(a->ceilingY(), b->ceilingY()));
    }
    // A stairwell: the hole in the upper floor.
    for (const HouseLayout::Stair& stair : layout.stairs) {
        const int lower = index(layout.FindRoom(stair.lowerRoom));
        const int upper = index(layout.FindRoom(stair.upperRoom));
        if (lower < 0 || upper < 0) continue;
        const float y = static_cast<float>(stair.to);
        const HouseLayout::Rect& r = stair.opening;
        setup.portals.push_back({lower, upper, {glm::vec3(r.x0, y, r.z0), glm::vec3(r.x1, y, r.z0),
                                                glm::vec3(r.x1, y, r.z1), glm::vec3(r.x0, y, r.z1)}});
    }
    // A room's meshes reach over its walls (outside walls are up to half a metre thick) and its slabs.
    setup.reach = {0.6f, HouseLayout::kSlabThickness + 0.05f, 0.6f};
    engine::render::CellCulling::Set(std::move(setup));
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
    ApplyCellCulling(layout);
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
