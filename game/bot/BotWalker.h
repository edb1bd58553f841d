#pragma once

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshPath.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine::core {
class GameObject;
}

namespace scripts::bot {

class BotControls;
class BotDoors;
class BotHouseMap;

/// Walks the player along navigation paths: holds W while the body faces the next corner of the path and
/// turns it with the mouse. The walking paths know nothing of doors, so a walk that would need a barred door
/// goes through the rooms by doors that can be passed; a shut door in the way is opened with E (one that
/// stays shut is remembered as locked and the walk goes another way), an open leaf across the way is walked
/// round, and a body caught on a corner backs off and side-steps before the path is planned again.
class BotWalker {
public:
    enum class Status { Walking, Arrived, Stuck };

    /// Turning speed of the mouse hand, degrees per second.
    static constexpr float kTurnRate = 600.0f;

    /// The house the walks are in: its rooms and its doors (both outlive the walker's use of them).
    void SetHouse(const BotHouseMap& map, BotDoors& doors);

    /// Starts a walk to `goal` (a point on the floor); arrival within `tolerance` metres across.
    void Go(const glm::vec3& goal, float tolerance);
    /// Ends the walk and lets go of the movement keys.
    void Stop(BotControls& controls);
    bool active() const { return active_; }
    const glm::vec3& goal() const { return goal_; }
    /// The corners of the path being walked (empty when none is planned).
    const std::vector<glm::vec3>& corners() const { return path_.corners; }

    /// One frame of walking in free play.
    Status Tick(BotControls& controls);

    /// Turns the view towards the yaw and pitch (degrees), at most kTurnRate a second; true once within
    /// `tolerance` degrees of both.
    static bool TurnTowards(BotControls& controls, float yaw, float pitch, float tolerance);
    /// Yaw and pitch (degrees, pitch positive down) that look from `eye` at `point`.
    static glm::vec2 AnglesTo(const glm::vec3& eye, const glm::vec3& point);
    /// Walking length of the path from `from` to `to` on the floor, metres; negative when there is none.
    static float PathLength(const glm::vec3& from, const glm::vec3& to);

private:
    /// Chooses the way to the goal (through the rooms when the straight path needs a barred door).
    void Route();
    bool Plan();
    /// The next point the body heads for: a point of the way through the rooms, else the goal.
    const glm::vec3& Target() const { return vias_.empty() ? goal_ : vias_.front(); }
    /// The way round the nearest open leaf that stands across the way from `feet` to `corner`: a point
    /// beyond its free end on this side, then one on the far side. Empty when nothing is in the way.
    std::vector<glm::vec3> AroundLeaf(const glm::vec3& feet, const glm::vec3& corner) const;
    /// The door leaf right ahead on the way to `towards`, if a shut one that E may open is there.
    engine::core::GameObject* DoorAhead(const glm::vec3& towards) const;

    const BotHouseMap* map_ = nullptr;
    BotDoors* doors_ = nullptr;
    bool active_ = false;
    glm::vec3 goal_{0.0f};
    float tolerance_ = 0.3f;
    /// Points to pass first: the doors of the way through the rooms.
    std::vector<glm::vec3> vias_;
    engine::nav::NavMeshPath path_;
    size_t corner_ = 0;
    float replanAt_ = 0.0f;
    float checkAt_ = 0.0f;
    glm::vec3 checkFrom_{0.0f};
    int stuckCount_ = 0;
    int manoeuvre_ = 0;
    /// Points still to pass on the way round a leaf.
    std::vector<glm::vec3> detour_;
    /// A door being opened: the leaf, when to look again, whether E was pressed for it.
    engine::core::Ref<engine::core::GameObject> door_;
    float doorUntil_ = 0.0f;
    bool doorPressed_ = false;
    /// A side-step under way and the key it holds.
    float sidestepUntil_ = 0.0f;
    engine::input::Key sidestepKey_ = engine::input::Key::A;
};

} // namespace scripts::bot
