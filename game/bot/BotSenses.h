#pragma once

#include "game/bot/MonsterSense.h"

#include <glm/glm.hpp>

#include <string>

namespace engine::core {
class GameObject;
}
namespace scripts::player {
class Player;
}
namespace scripts::vesk {
class Vesk;
}

namespace scripts::bot {

/// The bot's eyes and ears: only what a player at the screen could know, read from what the game shows.
class BotSenses {
public:
    /// Metres by the corridors within which the heartbeat tells the monster's distance (it quickens from
    /// there).
    static constexpr float kHearing = 15.0f;

    static player::Player* player();
    /// The floor under the player's body (the capsule's centre is a metre above it).
    static glm::vec3 Feet();
    static glm::vec3 Eye();
    /// The body's heading, degrees (0 looks along +z, 90 along +x).
    static float Yaw();
    /// The view's tilt, degrees in (-180, 180], positive looking down.
    static float Pitch();
    /// Degrees the view turns per pixel of mouse motion (the player's look speed and sensitivity).
    static float DegreesPerPixel();

    /// Carries an item of this analytics name.
    static bool Carries(const std::string& analyticName);
    /// Number of carried items.
    static int CarriedCount();
    /// The UI object is active and drawn (its groups' alpha above 0); false for nullptr.
    static bool Shown(const engine::core::GameObject* object);
    /// The object in the centre of the view that the hand button would act on is `target` or part of it.
    static bool Targets(const engine::core::GameObject& target);
    /// The first thing on the line from `from` to `to` belongs to `target` (or nothing is in the way).
    static bool ClearLine(const glm::vec3& from, const glm::vec3& to, const engine::core::GameObject* target);
    /// The point to look at on a thing: the middle of its collider (an item lying in the house a quarter of
    /// its height above the middle), else its position.
    static glm::vec3 Centre(const engine::core::GameObject& object);

    /// What the player can tell about `monster` (nullptr: none in this house).
    static MonsterSense Monster(const vesk::Vesk* monster);
};

} // namespace scripts::bot
