#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMeshPath.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine::nav {

class DebugLines;

/// Walks its object over the navigation mesh towards a destination: paths are found at once by
/// SetDestination, then followed each Update with the agent's speed, acceleration and turning rate,
/// staying on the mesh surface (stairs and storeys included). Runs on scaled time; with fixed steps
/// it moves the same way on every run.
class NavMeshAgent : public core::Component {
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);

    float speed = 3.5f;            ///< top speed (metres per second)
    float acceleration = 8.0f;     ///< metres per second squared
    float angularSpeed = 120.0f;   ///< turning rate (degrees per second)
    float stoppingDistance = 0.0f; ///< stops this far before the destination (metres)
    bool autoBraking = true;       ///< slows down to stop at the destination rather than overshoot
    bool updateRotation = true;    ///< turns the object to face where it walks
    float baseOffset = 0.0f;       ///< height of the object's origin above the mesh (metres)
    int areaMask = -1;             ///< areas it may walk on

    /// Finds a path to `target` and starts walking. False when the agent or the target is off the mesh
    /// (the old path is dropped then).
    bool SetDestination(const glm::vec3& target);
    /// Where the current path ends (the target as it was mapped onto the mesh).
    const glm::vec3& destination() const { return destination_; }
    /// Metres left along the path; 0 without a path.
    float remainingDistance() const;
    /// Paths are found within SetDestination, so none is ever waiting.
    bool pathPending() const { return false; }
    bool hasPath() const { return hasPath_; }
    PathStatus pathStatus() const { return path_.status; }
    const NavMeshPath& path() const { return path_; }
    /// The next corner the agent walks to.
    glm::vec3 steeringTarget() const;
    /// Held agents keep their path but do not move.
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped) { isStopped_ = stopped; }
    /// True while the agent stands on the navigation mesh.
    bool isOnNavMesh() const { return polyRef_ != 0; }
    /// Velocity of the last step (metres per second).
    const glm::vec3& velocity() const { return velocity_; }
    /// Moves the agent to `position` (mapped onto the mesh) at once, dropping its path. False when the
    /// position is off the mesh.
    bool Warp(const glm::vec3& position);
    /// Drops the path; the agent stops.
    void ResetPath();

    /// Adds the rest of this agent's path to `lines`.
    void AppendDebugLines(DebugLines& lines) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool Place(const glm::vec3& position);
    bool EnsurePlaced();
    /// Walks up to `distance` metres along the path on the mesh surface.
    void Advance(float distance);

    NavMeshPath path_;
    size_t corner_ = 0; // index of the corner walked to
    glm::vec3 destination_{0.0f};
    glm::vec3 position_{0.0f}; // on the mesh
    glm::vec3 velocity_{0.0f};
    float currentSpeed_ = 0.0f;
    std::uint64_t polyRef_ = 0;
    unsigned generation_ = 0;
    bool hasPath_ = false;
    bool isStopped_ = false;
};

} // namespace engine::nav
