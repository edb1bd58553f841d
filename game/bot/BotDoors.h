#pragma once

#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine::core {
class GameObject;
}

namespace scripts::bot {

class BotHouseMap;

/// What the player knows of the house's doors: which leaves stand open (seen), which refused to open when
/// tried (remembered), and so which way through the rooms is open. The floor's walking paths know nothing
/// of doors; the bot's walks are routed through doors that can be passed.
class BotDoors {
public:
    /// Reads the doors, the stairs and the hinged leaves of the layout.
    void Read(const BotHouseMap& map);
    /// Finds the leaves of a freshly built house (all shut) and forgets what was learnt in the last one.
    void FindLeaves();

    /// The leaf (by object name) stands open: turned away from how it was built.
    bool IsOpen(const std::string& leaf) const;
    /// A press of E on this leaf, standing at `from`, did not open it. A door bolted on one side is
    /// remembered as locked from that side only: the other side may still open it.
    void MarkLocked(const std::string& leaf, const glm::vec3& from);
    /// Leaves that E may open, by object name.
    void SetOpenableByHand(std::set<std::string> leaves) { byHand_ = std::move(leaves); }
    /// Whether E may open the leaf from where `from` stands (not known to be locked from that side).
    bool OpenableByHand(const std::string& leaf, const glm::vec3& from) const;

    /// Whether the walking path (corners) goes through a door that cannot be passed now.
    bool Barred(const std::vector<glm::vec3>& corners) const;
    /// Points to pass on the way from `feet` to `goal` (floor points), in front of and beyond each door of
    /// the shortest way through the rooms whose doors can be passed; empty when no way is known.
    std::vector<glm::vec3> Route(const glm::vec3& feet, const glm::vec3& goal, const BotHouseMap& map) const;

    /// The leaves as found: the pivot, the panel's width and direction sign, its direction as built.
    struct Leaf {
        engine::core::Ref<engine::core::GameObject> pivot;
        float width = 1.0f;
        float sign = 1.0f;
        glm::vec3 shut{1.0f, 0.0f, 0.0f};
    };
    const std::vector<Leaf>& leaves() const { return leaves_; }

private:
    struct Door {
        std::string name;
        std::string kind;
        std::string roomA, roomB;
        bool alongX = true; ///< the wall runs at x = at (the opening spans z)
        float at = 0.0f;
        float center = 0.0f;
        float width = 1.0f;
        float floorY = 0.0f;
        std::vector<std::string> leaves;
        std::vector<glm::vec3> viaAB; ///< points to pass going from roomA to roomB (stairs)
    };

    /// Whether the door can be passed going out of `fromRoom`.
    bool Passable(const Door& door, const std::string& fromRoom) const;
    bool OpenableFromRoom(const std::string& leaf, const std::string& room) const;
    /// The door's room on the side of the wall where `point` is.
    const std::string& SideOf(const Door& door, const glm::vec3& point) const;
    /// The door whose leaves include `leaf`, or nullptr.
    const Door* DoorOfLeaf(const std::string& leaf) const;
    /// A point just beyond the doorway on `room`'s side.
    glm::vec3 Beyond(const Door& door, const std::string& room, const BotHouseMap& map) const;
    /// Whether a walk along `a`..`b` goes through the doorway.
    static bool Crosses(const Door& door, const glm::vec3& a, const glm::vec3& b);

    std::vector<Door> doors_;
    struct LeafSpec {
        std::string name;
        float width = 1.0f;
        float sign = 1.0f;
    };
    std::vector<LeafSpec> leafSpecs_;
    std::vector<Leaf> leaves_;
    std::map<std::string, size_t> leafIndex_;
    /// Leaves found locked, with the room they were tried from.
    std::set<std::pair<std::string, std::string>> locked_;
    const BotHouseMap* map_ = nullptr;
    std::set<std::string> byHand_;
    std::set<std::string> sliding_;
    std::map<std::string, glm::vec3> slidingShut_;
};

} // namespace scripts::bot
