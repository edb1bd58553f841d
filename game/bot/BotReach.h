#pragma once

#include "game/bot/BotHouseMap.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine::core {
class GameObject;
}

namespace scripts::bot {

/// Where to stand to act on a thing: a point of the walkable floor from which the eyes see it, within arm's
/// reach and without tilting the head past its limits, on the right side of any wall.
class BotReach {
public:
    /// Eye height over the floor, metres.
    static constexpr float kEyeHeight = 1.6f;

    /// The spot nearest by walking from `from` within `nearest`..`farthest` metres (across) of `aim`, in
    /// `room` when given, from which the first thing on the line to `aim` is `target`; nothing when there is
    /// no such spot. `skip` spots are passed over (earlier ones that did not work).
    static std::optional<glm::vec3> StandSpot(const engine::core::GameObject& target, const glm::vec3& aim,
                                              const BotHouseMap::Room* room, const glm::vec3& from,
                                              float nearest, float farthest, int skip = 0);
};

} // namespace scripts::bot
