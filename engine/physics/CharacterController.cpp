#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

constexpr int kSlideIterations = 4;
constexpr int kMaxSubSteps = 64;
constexpr int kPushOutIterations = 4;
constexpr float kTiny = 1e-6f;

/// One Move in progress: the capsule centre and what it touched.
struct Walker {
    PhysicsWorld& world;
    ColliderBody& body;
    glm::vec3 pos;
    float skin;
    float cosLimit;
    float stepOffset;
    float halfHeight;
    float footY = 0.0f; // bottom of the capsule when this sub-step began
    unsigned flags = CollisionNone;

    /// Sweeps by `motion`, stopping `skin` short of what is hit. Returns the travelled fraction's hit, if
    /// any.
    bool SweepTo(const glm::vec3& motion, SweepHit& hit) {
        const float len = glm::length(motion);
        if (len < kTiny) return false;
        if (!world.Sweep(body, pos, pos + motion, hit)) {
            pos += motion;
            return false;
        }
        const float travel = std::max(0.0f, hit.fraction * len - skin);
        pos += motion * (travel / len);
        return true;
    }

    bool Walkable(const SweepHit& hit) {
        if (hit.normal.y >= cosLimit) return true;
        if (hit.normal.y <= 0.0f) return false;
        // An edge higher than a step is a ledge to hang on, not a stair.
        if (hit.point.y > footY + stepOffset + skin) return false;
        // A step's edge rounds the contact normal off; the surface just beyond the edge tells the truth.
        glm::vec3 inward = hit.point - pos;
        inward.y = 0.0f;
        const float len = glm::length(inward);
        if (len > kTiny) inward *= 0.02f / len;
        RaycastHit below;
        if (!world.Raycast(hit.point + inward + glm::vec3(0, 0.05f, 0), {0, -1, 0}, 0.1f,
                           LayerMask::kAllLayers, false, below, &body))
            return false;
        return below.normal.y >= cosLimit;
    }

    void Slide(glm::vec3 motion) {
        const glm::vec3 wanted = motion;
        for (int i = 0; i < kSlideIterations && glm::length(motion) > kTiny; ++i) {
            const glm::vec3 before = pos;
            SweepHit hit;
            if (!SweepTo(motion, hit)) return;
            glm::vec3 n = hit.normal;
            if (n.y >= cosLimit)
                flags |= CollisionBelow;
            else if (n.y < -0.1f)
                flags |= CollisionAbove;
            else
                flags |= CollisionSides;
            if (n.y < cosLimit) {
                // Walls, steep slopes and ceilings stop the walk across them, never lift it.
                n.y = 0.0f;
                const float nl = glm::length(n);
                if (nl < 1e-4f) return;
                n /= nl;
            }
            const glm::vec3 left = motion - (pos - before);
            motion = left - n * glm::dot(left, n);
            if (glm::dot(motion, wanted) <= 0.0f) return;
        }
    }

    /// Settles down by `drop` metres (plus a probe of twice the skin); true on walkable ground.
    bool Settle(float drop) {
        const glm::vec3 probe(0.0f, -(drop + 2.0f * skin), 0.0f);
        const glm::vec3 before = pos;
        SweepHit hit;
        if (!world.Sweep(body, pos, pos + probe, hit)) {
            pos.y -= drop;
            return false;
        }
        const float travel = std::min(drop, std::max(0.0f, hit.fraction * glm::length(probe) - skin));
        pos = before - glm::vec3(0.0f, travel, 0.0f);
        if (Walkable(hit)) {
            flags |= CollisionBelow;
            return true;
        }
        // Too steep to stand on: slide down along it.
        flags |= CollisionSides;
        glm::vec3 rest(0.0f, -(drop - travel), 0.0f);
        rest -= hit.normal * glm::dot(rest, hit.normal);
        SweepHit slide;
        SweepTo(rest, slide);
        return false;
    }

    void Step(const glm::vec3& d) {
        const glm::vec3 across(d.x, 0.0f, d.z);
        if (d.y > 0.0f) {
            SweepHit hit;
            if (SweepTo({0.0f, d.y, 0.0f}, hit)) flags |= CollisionAbove;
            Slide(across);
            return;
        }
        const glm::vec3 start = pos;
        const unsigned startFlags = flags;
        footY = pos.y - halfHeight;
        float lifted = 0.0f;
        if (glm::length(across) > kTiny && stepOffset > 0.0f) {
            SweepHit hit;
            SweepTo({0.0f, stepOffset, 0.0f}, hit);
            lifted = pos.y - start.y;
        }
        Slide(across);
        const auto got = [&start](const glm::vec3& p) { return glm::length(glm::vec2(p.x - start.x, p.z - start.z)); };
        if (lifted > 0.0f && got(pos) < glm::length(across) - kTiny) {
            // Lifted by a step, the capsule may catch a lintel or a low ceiling that it passes under on the
            // level: keep whichever of the two walks got farther.
            const glm::vec3 liftedPos = pos;
            const unsigned liftedFlags = flags;
            pos = start;
            flags = startFlags;
            Slide(across);
            if (got(pos) > got(liftedPos) + kTiny) {
                Settle(-d.y);
                return;
            }
            pos = liftedPos;
            flags = liftedFlags;
        }
        if (Settle(lifted - d.y) || lifted <= 0.0f) return;
        if (pos.y > start.y + kTiny && !(flags & CollisionBelow)) {
            // The step led onto something too steep to stand on: no step then, walk on the level.
            pos = start;
            flags = startFlags;
            Slide(across);
            Settle(-d.y);
        }
    }
};

} // namespace

Collider::Shape CharacterController::GetShape() const {
    Shape s;
    s.kind = Shape::Kind::Capsule;
    s.center = center;
    s.radius = std::abs(radius);
    s.height = std::max(std::abs(height), 2.0f * s.radius);
    s.direction = 1;
    s.upright = true;
    return s;
}

CollisionFlags CharacterController::Move(const glm::vec3& displacement) {
    PhysicsWorld* world = PhysicsWorld::Instance();
    if (!world || !body_ || !body_->shape || !isActiveAndEnabled()) return CollisionNone;
    ColliderBody& body = *body_;
    world->Sync(body, false);
    const glm::vec3 scale = body.scale;
    const float r = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.z));
    const glm::vec3 origin = ToGlm(body.object.getWorldTransform().getOrigin());

    const float halfHeight = std::max(std::abs(height) * std::abs(scale.y), 2.0f * r) * 0.5f;
    Walker walker{*world,
                  body,
                  origin,
                  std::max(1e-3f, skinWidth),
                  std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - 1e-4f,
                  std::max(0.0f, stepOffset),
                  halfHeight};
    // Something may have moved into the capsule since the last move (a closing door): step out of it first.
    for (int i = 0; i < kPushOutIterations; ++i) {
        const glm::vec3 push = world->DeepestPenetration(body, walker.pos);
        const float depth = glm::length(push);
        if (depth < kTiny) break;
        walker.pos += push * ((depth + walker.skin) / depth);
    }
    const float len = glm::length(displacement);
    const int steps =
        std::clamp(static_cast<int>(std::ceil(len / std::max(0.5f * r, 0.01f))), 1, kMaxSubSteps);
    const glm::vec3 part = displacement / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        walker.flags &= ~static_cast<unsigned>(CollisionBelow);
        walker.Step(part);
    }

    flags_ = static_cast<CollisionFlags>(walker.flags);
    core::Transform& t = transform();
    t.SetPosition(t.position() + (walker.pos - origin));
    world->Sync(body, false);
    const float dt = core::Time::deltaTime();
    velocity_ = dt > 0.0f ? (walker.pos - origin) / dt : glm::vec3(0.0f);
    return flags_;
}

bool CharacterController::SimpleMove(const glm::vec3& speed) {
    const float dt = core::Time::deltaTime();
    fallSpeed_ = isGrounded() ? 0.0f : fallSpeed_ - Physics::gravity.y * dt;
    Move(glm::vec3(speed.x * dt, -fallSpeed_ * dt, speed.z * dt));
    return isGrounded();
}

} // namespace engine::physics
