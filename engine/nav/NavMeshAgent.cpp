/*
 * Walks an object along a path on the navigation mesh. SetDestination stores the corners, and each
 * Update picks a speed, lets Advance move over the surface towards the corner at corner_, then
 * writes the transform and turns the object. position_ is the point on the mesh, and the transform
 * stands baseOffset above it. position_, polyRef_ and generation_ belong together: the polygon
 * reference means something only for the mesh generation it was found in, so EnsurePlaced checks
 * them before they are used for moving or planning.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/DebugLines.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine::nav {
namespace {

constexpr int kMaxVisited = 16;
constexpr float kArrived = 1e-3f;   // metres: close enough to a corner
constexpr float kOvershoot = 1e-4f; // metres walked past the stopping distance

// Steps by at most maxDelta and lands exactly on the target: from 3.2 towards 3.5 with 0.5 gives
// 3.5, not 3.7.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Flat(const glm::vec3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

} // namespace

// Copies the settings and the stopped flag but not the path, place or speed, so a copy has to find
// its own polygon and starts without a destination.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Component(o), speed(o.speed), acceleration(o.acceleration), angularSpeed(o.angularSpeed),
      stoppingDistance(o.stoppingDistance), autoBraking(o.autoBraking), updateRotation(o.updateRotation),
      baseOffset(o.baseOffset), areaMask(o.areaMask), isStopped_(o.isStopped_) {}

bool NavMeshAgent::Place(const glm::vec3& position) {
    // Cleared first, so that a failed search leaves the agent unplaced and the next EnsurePlaced
    // searches again.
    polyRef_ = 0;
    NavMeshData* nav = NavMeshData::Current();
    if (!nav) return false;
    const dtQueryFilter filter = NavMeshData::Filter(areaMask);
    const glm::vec3 extents = NavMeshData::SearchExtents();
    // `position` is the object's, so the offset comes off first: with baseOffset 1, an object at
    // height 1.2 searches from 0.2. The transform is left to the callers.
    const glm::vec3 feet = position - glm::vec3(0.0f, baseOffset, 0.0f);
    dtPolyRef ref = 0;
    glm::vec3 onMesh;
    if (dtStatusFailed(nav->query().findNearestPoly(&feet.x, &extents.x, &filter, &ref, &onMesh.x)) || !ref)
        return false;
    polyRef_ = ref;
    position_ = onMesh;
    generation_ = NavMesh::generation();
    return true;
}

bool NavMeshAgent::EnsurePlaced() {
    const glm::vec3 at = transform().position();
    // The 1 mm tolerance absorbs rounding between the stored point and the transform; a larger gap
    // means the object was moved from outside.
    if (polyRef_ && generation_ == NavMesh::generation() &&
        glm::distance(at, position_ + glm::vec3(0.0f, baseOffset, 0.0f)) < 1e-3f)
        return true;
    // A new mesh, or someone else moved the object: find its place again and stand on it.
    if (!Place(at)) return false;
    transform().SetPosition(position_ + glm::vec3(0.0f, baseOffset, 0.0f));
    return true;
}

void NavMeshAgent::OnEnable() {
    if (Place(transform().position())) transform().SetPosition(position_ + glm::vec3(0.0f, baseOffset, 0.0f));
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    // CalculatePath writes into path_ even when it fails, so a refused target also ends the walk
    // that was under way.
    if (!EnsurePlaced() || !NavMesh::CalculatePath(position_, target, areaMask, path_)) {
        ResetPath();
        return false;
    }
    corner_ = 1; // corner 0 is where the agent stands
    // The last corner, not `target`: on a partial path it is the nearest reachable point.
    destination_ = path_.corners.back();
    hasPath_ = true;
    return true;
}

// Sums the legs from the current point through the corners still ahead: from (0, 0, 0) over (3, 0,
// 0) to (3, 0, 4) is 3 + 4 = 7.
float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0.0f;
    float total = 0.0f;
    glm::vec3 from = position_;
    for (size_t i = corner_; i < path_.corners.size(); ++i) {
        total += glm::distance(from, path_.corners[i]);
        from = path_.corners[i];
    }
    return total;
}

glm::vec3 NavMeshAgent::steeringTarget() const {
    return hasPath_ && corner_ < path_.corners.size() ? path_.corners[corner_] : position_;
}

// The old path is gone even when no place is found at `position`.
bool NavMeshAgent::Warp(const glm::vec3& position) {
    ResetPath();
    if (!Place(position)) return false;
    transform().SetPosition(position_ + glm::vec3(0.0f, baseOffset, 0.0f));
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    path_.Clear();
    corner_ = 0;
    currentSpeed_ = 0.0f;
}

// Spends `distance` across as many corners as it covers: with 0.5 m to go and a corner 0.2 m
// ahead, it moves 0.2 m there and 0.3 m along the next leg. Lengths are measured on the ground
// plane.
void NavMeshAgent::Advance(float distance) {
    NavMeshData* nav = NavMeshData::Current();
    if (!nav) return;
    const dtQueryFilter filter = NavMeshData::Filter(areaMask);
    dtPolyRef visited[kMaxVisited];
    while (distance > 1e-6f && corner_ < path_.corners.size()) {
        const glm::vec3 target = path_.corners[corner_];
        const glm::vec3 flat(target.x - position_.x, 0.0f, target.z - position_.z);
        const float d = Flat(flat);
        // Skipping a corner that is already reached also keeps the division below away from a
        // near-zero length.
        if (d < kArrived) {
            position_.y = target.y;
            ++corner_;
            continue;
        }
        const bool reaches = d <= distance;
        const float t = reaches ? 1.0f : distance / d;
        glm::vec3 goal = position_ + flat * t;
        goal.y = position_.y + (target.y - position_.y) * t;
        glm::vec3 result;
        int count = 0;
        // Keeps the move on the mesh and slides it along edges, but does not set the height of the
        // result; getPolyHeight does that afterwards, with the interpolated height as fallback.
        if (dtStatusFailed(nav->query().moveAlongSurface(static_cast<dtPolyRef>(polyRef_), &position_.x,
                                                         &goal.x, &filter, &result.x, visited, &count,
                                                         kMaxVisited))) {
            Place(position_);
            return;
        }
        // The last polygon visited is the one the result lies in, and the next move must start
        // from it.
        if (count > 0) polyRef_ = visited[count - 1];
        float height = goal.y;
        if (dtStatusSucceed(nav->query().getPolyHeight(static_cast<dtPolyRef>(polyRef_), &result.x, &height)))
            result.y = height;
        else
            result.y = goal.y;
        const float moved = Flat(result - position_);
        position_ = result;
        if (!reaches) return;
        if (Flat(target - position_) > kArrived) return; // held up by the mesh edge; try again next step
        distance -= moved;
        ++corner_;
    }
}

void NavMeshAgent::Update() {
    const float dt = core::Time::deltaTime();
    // Paused time moves nothing, and the velocity below divides by dt.
    if (dt <= 0.0f) return;
    if (!EnsurePlaced()) {
        velocity_ = glm::vec3(0.0f);
        return;
    }
    // Taken after EnsurePlaced, so that snapping to the mesh does not show up as velocity.
    const glm::vec3 before = position_;
    if (hasPath_ && !isStopped_) {
        const float left = remainingDistance() - std::max(0.0f, stoppingDistance);
        // Within the stopping distance the agent stands but keeps its path, so it walks on if the
        // remaining distance grows again.
        if (left <= 0.0f) {
            currentSpeed_ = 0.0f;
        } else {
            float wanted = speed;
            // The highest speed from which braking at `acceleration` still stops within `left`, v
            // = sqrt(2as): with 8 m/s² and 1 m left that is 4 m/s.
            if (autoBraking)
                wanted = std::min(wanted, std::sqrt(2.0f * std::max(acceleration, 1e-3f) * left));
            currentSpeed_ = MoveTowards(currentSpeed_, wanted, std::max(acceleration, 0.0f) * dt);
            // Braking never stalls short of the goal, and the last step lands just inside the stopping
            // distance, so that "remaining <= stopping distance" holds once it stands still.
            const float travel =
                std::min(left + kOvershoot, std::max(currentSpeed_ * dt, autoBraking ? kArrived : 0.0f));
            Advance(travel);
        }
        if (corner_ >= path_.corners.size()) {
            // Reached the end of the path.
            hasPath_ = false;
            currentSpeed_ = 0.0f;
        }
    } else {
        currentSpeed_ = 0.0f;
    }
    // Measured from the real movement, so an agent held at a mesh edge reports no speed even if
    // currentSpeed_ is high.
    velocity_ = (position_ - before) / dt;
    core::Transform& t = transform();
    t.SetPosition(position_ + glm::vec3(0.0f, baseOffset, 0.0f));

    if (updateRotation && Flat(velocity_) > 1e-3f) {
        const glm::vec3 forward = t.forward();
        const float current = glm::degrees(std::atan2(forward.x, forward.z));
        const float desired = glm::degrees(std::atan2(velocity_.x, velocity_.z));
        // Wraps the difference into -180..180 for the shorter turn: from 170 to -170 is -340, plus
        // 540 is 200, minus 180 is a turn of 20 degrees. Adding 540 keeps the fmod argument
        // positive.
        float delta = std::fmod(desired - current + 540.0f, 360.0f) - 180.0f;
        const float maxTurn = angularSpeed * dt;
        delta = std::clamp(delta, -maxTurn, maxTurn);
        // Multiplied from the left, so the turn is about the world's vertical axis and any tilt is
        // kept.
        t.SetRotation(glm::angleAxis(glm::radians(delta), glm::vec3(0, 1, 0)) * t.rotation());
    }
}

void NavMeshAgent::AppendDebugLines(DebugLines& lines) const {
    if (!hasPath_) return;
    const glm::vec4 color(1.0f, 0.8f, 0.1f, 1.0f);
    const glm::vec3 lift(0.0f, 0.1f, 0.0f);
    // Starts at the agent, so the part already walked is not drawn.
    glm::vec3 from = position_;
    for (size_t i = corner_; i < path_.corners.size(); ++i) {
        lines.Add(from + lift, path_.corners[i] + lift, color);
        from = path_.corners[i];
    }
}

} // namespace engine::nav
