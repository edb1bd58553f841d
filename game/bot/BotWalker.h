#pragma once

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshPath.h"
#include "game/bot/BotHouseMap.h"

#include <glm/glm.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine::core {
class GameObject;
}

namespace scripts::bot {

class BotControls;

/// Walks the player along navigation paths: holds W while the body faces the next corner of the path and
/// turns it with the mouse. A closed door in the way is opened with E (a locked one stops the walk), and a
/// body caught on a corner backs off and side-steps before the path is planned again.
class BotWalker {
public:
    enum class Status { Walking, Arrived, Stuck };

    /// Turning speed of the mouse hand, degrees per second.
    static constexpr float kTurnRate = 600.0f;

    /// The door leaves of the house by object name, whose closing the walker may undo.
    void SetDoorLeaves(std::set<std::string> names) { doorLeaves_ = std::move(names); }
    /// Finds the hinged leaves of a freshly built house, which stand as they were built (shut). An open
    /// leaf is walked around: the floor's paths know nothing of it.
    void FindLeaves(const std::vector<BotHouseMap::Leaf>& leaves);

    /// Starts a walk to `goal` (a point on the floor); arrival within `tolerance` metres across.
    void Go(const glm::vec3& goal, float tolerance);
    /// Ends the walk and lets go of the movement keys.
    void Stop(BotControls& controls);
    bool active() const { return active_; }
    const glm::vec3& goal() const { return goal_; }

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
    bool Plan();
    /// The way round the nearest open leaf that stands across the way from `feet` to `corner`: a point
    /// beyond its free end on this side, then one on the far side. Empty when nothing is in the way.
    std::vector<glm::vec3> AroundLeaf(const glm::vec3& feet, const glm::vec3& corner) const;
    /// The door leaf right ahead on the way to `towards`, if a closed one is there.
    engine::core::GameObject* DoorAhead(const glm::vec3& towards) const;

    std::set<std::string> doorLeaves_;
    struct FoundLeaf {
        engine::core::Ref<engine::core::GameObject> pivot;
        float width = 1.0f;
        float sign = 1.0f;
        glm::vec3 shut{1.0f, 0.0f, 0.0f}; ///< the panel's direction as built
    };
    std::vector<FoundLeaf> leaves_;
    /// Points still to pass on the way round a leaf.
    std::vector<glm::vec3> detour_;
    bool active_ = false;
    glm::vec3 goal_{0.0f};
    float tolerance_ = 0.3f;
    engine::nav::NavMeshPath path_;
    size_t corner_ = 0;
    float replanAt_ = 0.0f;
    float checkAt_ = 0.0f;
    glm::vec3 checkFrom_{0.0f};
    int stuckCount_ = 0;
    int manoeuvre_ = 0;
    /// A door being opened: the leaf, when to look again, how often E was pressed for it.
    engine::core::Ref<engine::core::GameObject> door_;
    float doorUntil_ = 0.0f;
    int doorPresses_ = 0;
    bool doorPressed_ = false;
    /// A side-step under way and the key it holds.
    float sidestepUntil_ = 0.0f;
    engine::input::Key sidestepKey_ = engine::input::Key::A;
};

} // namespace scripts::bot
