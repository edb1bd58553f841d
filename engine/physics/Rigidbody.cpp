/*
 * Turns forces and torques into motion, one step at a time. The continuous modes pile up in the
 * acceleration fields until Integrate uses them, while the instant modes change the velocities
 * directly. Integrate turns the object first and then moves it, sweeping its collider through the
 * physics world so that it stops at what it meets.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine::physics {

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // A mass of zero or less gives a factor of 0, so Force and Impulse do nothing while the two
    // mass-free modes still work.
    const float invMass = mass > 0.0f ? 1.0f / mass : 0.0f;
    switch (mode) {
    case ForceMode::Force:
        linearAcceleration_ += force * invMass;
        break;
    case ForceMode::Acceleration:
        linearAcceleration_ += force;
        break;
    case ForceMode::Impulse:
        velocity += force * invMass;
        break;
    case ForceMode::VelocityChange:
        velocity += force;
        break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    const float invInertia = mass > 0.0f ? 1.0f / mass : 0.0f;
    switch (mode) {
    case ForceMode::Force:
        angularAcceleration_ += torque * invInertia;
        break;
    case ForceMode::Acceleration:
        angularAcceleration_ += torque;
        break;
    case ForceMode::Impulse:
        angularVelocity += torque * invInertia;
        break;
    case ForceMode::VelocityChange:
        angularVelocity += torque;
        break;
    }
}

void Rigidbody::Integrate(float deltaTime) {
    const glm::vec3 linear = linearAcceleration_;
    const glm::vec3 angular = angularAcceleration_;
    // Cleared ahead of the early return, so forces added to a kinematic body do not build up and
    // burst out later.
    linearAcceleration_ = glm::vec3(0.0f);
    angularAcceleration_ = glm::vec3(0.0f);
    if (isKinematic || deltaTime <= 0.0f) return;
    core::Transform& t = transform();

    angularVelocity += angular * deltaTime;
    angularVelocity *= std::clamp(1.0f - angularDrag * deltaTime, 0.0f, 1.0f);
    const float spin = glm::length(angularVelocity);
    if (spin > maxAngularVelocity && spin > 0.0f) angularVelocity *= maxAngularVelocity / spin;
    // `spin` was measured before the cap: at 10 rad/s with a cap of 7 and a 0.02 s step the angle
    // is 0.14.
    const float angle = std::min(spin, maxAngularVelocity) * deltaTime;
    if (angle > 0.0f)
        t.SetRotation(glm::angleAxis(angle, angularVelocity / glm::length(angularVelocity)) * t.rotation());

    velocity += (linear + (useGravity ? Physics::gravity : glm::vec3(0.0f))) * deltaTime;
    velocity *= std::clamp(1.0f - drag * deltaTime, 0.0f, 1.0f);
    const glm::vec3 step = velocity * deltaTime;
    if (step == glm::vec3(0.0f)) return;

    // The body's first solid convex collider stops it where it meets the level.
    PhysicsWorld* world = PhysicsWorld::Instance();
    Collider* mover = nullptr;
    // Looks at this object's own components, not its children; without a match the body moves the
    // whole step unswept.
    for (const auto& comp : gameObject().components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (c && c->body_ && !c->body_->trigger && c->body_->shape && c->body_->shape->isConvex()) {
            mover = c;
            break;
        }
    }
    if (!world || !mover) {
        t.SetPosition(t.position() + step);
        return;
    }
    ColliderBody& body = *mover->body_;
    // The turn above may have changed the pose, and the sweep starts from the Bullet object's
    // origin.
    world->Sync(body, false);
    const glm::vec3 from = ToGlm(body.object.getWorldTransform().getOrigin());
    SweepHit hit;
    if (world->Sweep(body, from, from + step, hit)) {
        const float len = glm::length(step);
        // Stops 5 mm short of contact: a 0.1 m step hit at fraction 0.5 travels 0.045 m. The lower
        // bound keeps a very near hit from pushing the body backwards.
        const float travel = std::max(0.0f, hit.fraction * len - 0.005f);
        t.SetPosition(t.position() + step * (travel / len));
        const float into = glm::dot(velocity, hit.normal);
        // Takes away only the part heading into the surface, so the body slides on: (3, -4, 0)
        // against normal (0, 1, 0) becomes (3, 0, 0).
        if (into < 0.0f) velocity -= hit.normal * into;
    } else {
        t.SetPosition(t.position() + step);
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->RemoveRigidbody(*this);
}

} // namespace engine::physics
