#pragma once

#include "game/core/house/HouseGeometry.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace scripts::general {

/// The parts of the level layout (content/house/layout.json) the house's structure is built from, read into
/// plain values. Entries that lack what they need are skipped with one "HOUSE: ..." line each; the rest of
/// the house is still built.
class HouseLayout {
public:
    using Rect = HouseGeometry::Rect;

    struct Room {
        std::string name;
        /// The storey's floor height (0, 5, 10, 15), as the layout names storeys.
        int storey = 0;
        /// Wall centre lines; the walls are kWallThickness thick on every edge.
        Rect rect;
        float floorY = 0.0f;
        /// Clear height from the floor to the ceiling, metres.
        float ceiling = 4.2f;
        /// Surface of the walls ("stone", "wallpaper", "plaster", "planks", "metal").
        std::string walls;
        float ceilingY() const { return floorY + ceiling; }
    };

    /// A gap in a wall: doorways, arches, a hatch.
    struct Door {
        std::string name;
        int storey = 0;
        std::string kind;
        /// The rooms on either side; the second is empty for a door to the outside.
        std::string roomA;
        std::string roomB;
        /// The wall it sits in: 'x' for a wall at x = `at` (running along z), 'z' for one at z = `at`.
        char axis = 'x';
        float at = 0.0f;
        /// Middle of the gap along the wall, its width and its top above the floor (metres).
        float center = 0.0f;
        float width = 1.0f;
        float height = 2.1f;
        /// Height of the gap's bottom above the floor (a hatch), metres.
        float sill = 0.0f;
        /// Whether it has a leaf or panel of its own (the puzzles' part) or is an open arch.
        bool hasLeaf() const { return kind != "arch"; }
    };

    /// A stair of two flights with a half landing between them (a dog-leg stair).
    struct Stair {
        std::string name;
        int from = 0;
        int to = 5;
        /// Plan rectangle of both flights and the landing.
        Rect footprint;
        /// The end of the footprint where flight 1 starts and flight 2 arrives: "+x", "-x", "+z", "-z".
        std::string nearEnd = "-z";
        /// Which half of the footprint flight 1 takes: "+x", "-x", "+z", "-z".
        std::string flight1Side = "+x";
        float flightWidth = 1.2f;
        int risers1 = 13;
        int risers2 = 12;
        float riser = 0.2f;
        float tread = 0.28f;
        float landingDepth = 1.24f;
        float landingY = 2.6f;
        /// The hole in the upper storey's floor.
        Rect opening;
        std::string lowerRoom;
        std::string upperRoom;
        /// Where a walker stands to go up, and where he arrives (floor level).
        glm::vec3 bottom{0.0f};
        glm::vec3 top{0.0f};
    };

    /// Something placed in the house: furniture and fixtures are scenery, the other kinds belong to the
    /// puzzles, the monster and the player (the structure keeps clear of them).
    struct Object {
        std::string id;
        std::string kind;
        int storey = 0;
        std::string room;
        /// Centre of its box, the box's size along its own axes, its Euler angles (degrees).
        glm::vec3 pos{0.0f};
        glm::vec3 size{0.0f};
        glm::vec3 rot{0.0f};
        bool blocksFloor = false;
        bool wallMounted = false;
        std::vector<std::string> classes;
        /// Set for fixtures a puzzle drives (a lock's lamp, the bath's blood, a door's socket).
        bool drivenByPuzzle = false;
        bool IsScenery() const {
            return (kind == "furniture" || kind == "fixture") && classes.empty() && !drivenByPuzzle;
        }
    };

    struct Light {
        std::string id;
        int storey = 0;
        std::string room;
        glm::vec3 pos{0.0f};
        glm::vec3 colour{1.0f};
        float intensity = 1.0f;
        float range = 7.0f;
        bool flickers = false;
        /// Dips per second and the largest dip (fraction of the intensity).
        float flickerSpeed = 1.0f;
        float flickerDepth = 0.2f;
        /// Set for lights that belong to a puzzle object ("child of the fire").
        bool ownedByObject = false;
    };

    /// A solid mass with no rooms in it (brickwork under a wing, a chimney breast).
    struct Block {
        int storey = 0;
        Rect rect;
        std::string what;
    };

    /// A stretch of wall drawn differently ("bars").
    struct WallOverride {
        int storey = 0;
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        std::string kind;
    };

    struct Waypoint {
        std::string id;
        std::string room;
        glm::vec3 pos{0.0f};
    };

    /// A camera pose of the layout (hints, cut-scenes): position, Euler angles, what it looks at.
    struct View {
        std::string name;
        glm::vec3 pos{0.0f};
        glm::vec3 rot{0.0f};
        std::string target;
    };

    /// Clues of the code puzzles: what the clue object shows, by the clue's object id.
    struct Clue {
        std::string code;
        std::string objectId;
        std::string text;
        /// The answer as numbers (digits, counts in valve order, lever indices).
        std::vector<int> answer;
    };

    static constexpr float kWallThickness = 0.2f;
    static constexpr float kSlabThickness = 0.8f;

    /// Reads what it can of `json`; each problem is logged and counted in `problems`.
    static HouseLayout Parse(const nlohmann::json& json);

    std::vector<Room> rooms;
    std::vector<Door> doors;
    std::vector<Stair> stairs;
    std::vector<Object> objects;
    std::vector<Light> lights;
    std::vector<Block> blocks;
    std::vector<WallOverride> wallOverrides;
    std::vector<Waypoint> waypoints;
    std::vector<View> hints;
    /// Every other camera position of the layout (waking, close-ups, the crawl, the ritual, the exit).
    std::vector<glm::vec3> cameraPoints;
    std::vector<Clue> clues;
    /// Floor heights of the storeys, lowest first.
    std::vector<int> storeys;
    /// Where the player's body starts (capsule centre) and his yaw.
    glm::vec3 playerStart{0.0f};
    float playerYaw = 0.0f;
    int problems = 0;

    const Room* FindRoom(const std::string& name) const;
    const Object* FindObject(const std::string& id) const;
    const Door* FindDoor(const std::string& name) const;
    /// The room of `storey` whose rectangle holds the plan point, or nullptr.
    const Room* RoomAt(int storey, float x, float z) const;
};

} // namespace scripts::general
