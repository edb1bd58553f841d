#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine::core {
class GameObject;
}
namespace scripts::general {
struct HouseBuild;
}
namespace scripts::objects {
class WardrobeToHide;
}

namespace scripts::vesk {

class Vesk;
class VeskWaypoint;

/// The monster: the navigation agent, its breathing, a kinematic body for the doorway volumes, the
/// jointed figure (tall, thin, long-armed, a pale head with dark eye holes) and Vesk itself, standing at
/// `position` (on the floor, world) turned `yaw` degrees, named "Vesk", under `parent` (which must sit at
/// the origin unturned and is best without a navigation source: the monster is no part of the floor).
Vesk& CreateVesk(engine::core::GameObject& parent, const glm::vec3& position, float yaw);
/// A patrol point under `parent`.
VeskWaypoint& CreateWaypoint(engine::core::GameObject& parent, const std::string& name,
                             const glm::vec3& position);
/// A wardrobe to hide in under `parent`, its box centred at `position` (size 1.2 x 2.2 x 0.6 m along its
/// own axes) and facing `yaw`. Its leaves hang at the front corners; the view inside sits just behind them.
objects::WardrobeToHide& CreateWardrobe(engine::core::GameObject& parent, const std::string& name,
                                        const glm::vec3& position, float yaw);

/// The monster's part of the house from the level layout: the monster at its start, its patrol points,
/// the hiding wardrobes, and the proximity vignette on the player's camera.
void BuildMonster(general::HouseBuild& build);

} // namespace scripts::vesk
