#pragma once

#include "engine/core/Component.h"
#include "game/core/IOnGameStateChanged.h"
#include "game/monster/VeskState.h"

#include <glm/glm.hpp>

namespace engine::audio {
class AudioSource;
}
namespace engine::nav {
class NavMeshAgent;
}
namespace engine::render {
class Animator;
}

namespace scripts::vesk {

/// The house's monster. It patrols random waypoints over the navigation mesh, halts now and then, pauses at
/// every point it reaches, sees the player along any free line, chases him, gives up after a second out of
/// sight in all, and kills him within 2 metres during free play.
///
/// Its object carries the navigation agent, its breathing sound and this component; the first child is the
/// model, which carries the animation controller and is kept at the root's origin.
class Vesk : public engine::core::Component, public bindings::IOnGameStateChanged {
public:
    /// The eye point the sight ray starts from (the object itself when unset).
    engine::core::Transform* rayOut = nullptr;
    /// The point on the monster the kill camera looks at.
    engine::core::Transform* lookTarget = nullptr;
    /// Speed while passing through a doorway, metres per second.
    float slowSpeed = 0.8f;

    /// Starts the patrol: the agent's present speed becomes the walking speed, a waypoint is chosen and the
    /// check loop begins.
    void StartVesk();
    /// Halts the agent (speed 0).
    void StopVesk();
    /// The doorway speed when `slow`, else the walking speed.
    void ChangeSpeed(bool slow);
    /// Back to the pose the monster woke with.
    void ResetPos();
    /// True when the first thing on the line from the eyes to the player's head is the player (never while
    /// he hides). No range and no field of view: the monster sees behind itself too.
    bool IsPlayerVisible() const;
    /// Sends the agent to a random waypoint.
    void SetNewDestinationWaypoint();
    /// Schedules the next check step half a second from now.
    void CheckStatus();
    void OnGameStateChanged(general::GameState state) override;

    VeskState state() const { return state_; }
    /// Walking speed taken by StartVesk, metres per second; 0 before.
    float normalSpeed() const { return normalSpeed_; }
    /// Seconds out of sight, summed over the current chase.
    float losesPlayerTime() const { return losesPlayerTime_; }
    engine::nav::NavMeshAgent* agent() const { return navAgent; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    /// One step of the check loop.
    void CheckStep();
    void Kill();
    /// Destination requests only reach an enabled agent.
    void SetAgentDestination(const glm::vec3& target);
    /// The visual model: the first child, or nullptr.
    engine::core::Transform* Model() const;

    engine::nav::NavMeshAgent* navAgent = nullptr;
    engine::render::Animator* animController = nullptr;
    engine::audio::AudioSource* soundEmitter = nullptr;
    VeskState state_ = VeskState::Idle;
    float normalSpeed_ = 0.0f;
    float losesPlayerTime_ = 0.0f;
    glm::vec3 startPos{0.0f};
    glm::vec3 startRot{0.0f};
};

} // namespace scripts::vesk
