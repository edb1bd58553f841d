#pragma once

namespace scripts::general {

struct HouseBuild;

/// What the structure's builder made, for tests and benchmarks.
struct HouseStructureStats {
    int rooms = 0;
    /// Merged draw objects (one per material per room, stair and the yard).
    int drawObjects = 0;
    int lights = 0;
    int layoutPieces = 0;
    int clueLabels = 0;
    int problems = 0;
};

/// Builds the house itself from the level layout, under the build's world root: "Structure" (floors,
/// ceilings, walls with their doorways framed, stairs, furniture; its colliders shape the navigation mesh),
/// "Loose" (ceilings' colliders and the yard, kept out of the navigation mesh), "Lights" and "Clues"; and
/// sets the fog and the ambient light. Door leaves, items and puzzle fixtures are left to the puzzles.
HouseStructureStats BuildHouseStructure(HouseBuild& build);

/// The house scene's first builder (see BuildHouseScene).
void BuildStructure(HouseBuild& build);

} // namespace scripts::general
