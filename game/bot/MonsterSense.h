#pragma once

#include <glm/glm.hpp>

namespace scripts::bot {

/// What the monster gives away to a player: its walking distance as the heartbeat tells it, and where it is
/// when it can be seen (a free line from the eyes to it) or heard close by.
struct MonsterSense {
    bool present = false;     ///< there is a monster in this house
    bool seen = false;        ///< a free line joins the eyes and the monster's head
    bool heard = false;       ///< near enough by the corridors for the heartbeat to quicken
    float distance = 500.0f;  ///< walking distance the heartbeat tells, metres (500: far or unknown)
    glm::vec3 position{0.0f}; ///< where it stands (valid when seen or heard)
};

} // namespace scripts::bot
