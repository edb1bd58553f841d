#pragma once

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

/// What the monster gives away to a player: its walking distance as the heartbeat tells it, and where it is
/// when it can be seen (a free line from the eyes to it) or heard breathing close by.
struct MonsterSense {
    bool present = false;     ///< there is a monster in this house
    bool seen = false;        ///< a free line joins the eyes and the monster's head
    bool heard = false;       ///< close enough by the corridors to hear it breathe
    float distance = 500.0f;  ///< walking distance the heartbeat tells, metres (500: far or unknown)
    glm::vec3 position{0.0f}; ///< where it stands (valid when seen or heard)
};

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
    /// The UI object of this name is active and drawn (its groups' alpha above 0).
    static bool Shown(const std::string& objectName);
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
