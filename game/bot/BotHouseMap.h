#pragma once

#include <nlohmann/json.hpp>

#include <glm/glm.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace scripts::bot {

/// The house's walkthrough data as the bot reads it from the level layout: rooms, door leaves, hiding
/// wardrobes, where each thing of the puzzle chain is and the answers its clues show.
class BotHouseMap {
public:
    struct Room {
        std::string name;
        int storey = 0;
        glm::vec4 rect{0.0f}; ///< x0, z0, x1, z1 of the wall centre lines
        float floorY = 0.0f;
    };
    struct Wardrobe {
        std::string id;
        std::string room;
        glm::vec3 standAt{0.0f}; ///< the free floor in front of it
        glm::vec3 position{0.0f};
    };

    /// A hinged leaf of a door or a wardrobe: its panel runs `width` metres from the hinge along the pivot's
    /// local +x (`sign` 1) or -x (-1).
    struct Leaf {
        std::string name;
        float width = 1.0f;
        float sign = 1.0f;
    };

    /// Reads the layout from the house's layout file; false (and an empty map) when it cannot.
    bool Load();
    /// Uses an already parsed layout.
    void Read(const nlohmann::json& layout);

    const std::vector<Room>& rooms() const { return rooms_; }
    const std::vector<Wardrobe>& wardrobes() const { return wardrobes_; }
    const std::set<std::string>& doorLeaves() const { return doorLeaves_; }
    /// Every hinged leaf, of doors and of wardrobes.
    const std::vector<Leaf>& leaves() const { return leaves_; }
    const nlohmann::json& codes() const { return codes_; }
    /// The whole layout as read.
    const nlohmann::json& layout() const { return layout_; }

    const Room* FindRoom(const std::string& name) const;
    /// The room whose rectangle holds the point on its storey (the floor within 2.5 m below it).
    const Room* RoomAt(const glm::vec3& point) const;
    /// The layout object of this id, or nullptr.
    const nlohmann::json* Object(const std::string& id) const;
    /// The room a thing is used from: its `useFrom` (the first, when several), else its own room.
    std::string UseRoom(const std::string& id) const;
    /// The layout's position of a thing, if it has one.
    std::optional<glm::vec3> Position(const std::string& id) const;

private:
    std::vector<Room> rooms_;
    std::vector<Wardrobe> wardrobes_;
    std::set<std::string> doorLeaves_;
    std::vector<Leaf> leaves_;
    nlohmann::json objects_ = nlohmann::json::array();
    nlohmann::json codes_ = nlohmann::json::object();
    nlohmann::json layout_ = nlohmann::json::object();
};

} // namespace scripts::bot
