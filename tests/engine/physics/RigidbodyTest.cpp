/*
 * Steps single rigid bodies through Physics::Simulate and checks the transform and velocities that
 * come out. Each test sets component fields, simulates with a fixed step and reads the same
 * objects back. The expected numbers are worked out from the step lengths, so a changed step needs
 * new numbers.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics::testing {
namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, TorqueAsAccelerationSpinsTheTransform) {
    core::GameObject& wheel = core::SceneManager::CreateObject("Wheel");
    auto& rb = wheel.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.angularDrag = 0.0f;
    // With drag off, 6 rad/s² over a 0.5 s step gives 3 rad/s.
    rb.AddTorque({0.0f, 6.0f, 0.0f}, ForceMode::Acceleration);
    Physics::Simulate(0.5f);
    EXPECT_NEAR(rb.angularVelocity.y, 3.0f, 1e-5f);
    // Turned by 3 rad/s for 0.5 s: 1.5 rad to the right about y.
    const glm::vec3 forward = wheel.transform().forward();
    EXPECT_NEAR(forward.x, std::sin(1.5f), 1e-4f);
    EXPECT_NEAR(forward.z, std::cos(1.5f), 1e-4f);
    Physics::Simulate(0.5f);
    EXPECT_NEAR(rb.angularVelocity.y, 3.0f, 1e-5f) << "the torque was for one step only";
}

TEST_F(RigidbodyTest, AngularDragAndTheSpinCapSlowIt) {
    core::GameObject& top = core::SceneManager::CreateObject("Top");
    auto& rb = top.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.angularDrag = 1.0f;
    rb.angularVelocity = {0, 100, 0};
    Physics::Simulate(0.1f);
    // Drag alone would leave 100 * 0.9 = 90, so the cap must act after drag; the other order would
    // end at 0.9 of the cap.
    EXPECT_FLOAT_EQ(rb.angularVelocity.y, rb.maxAngularVelocity);
    Physics::Simulate(0.1f);
    // Starting from the cap, drag now shows by itself: 1 - 1.0 * 0.1 = 0.9.
    EXPECT_NEAR(rb.angularVelocity.y, rb.maxAngularVelocity * 0.9f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodiesKeepStill) {
    core::GameObject& go = core::SceneManager::CreateObject("Held");
    auto& rb = go.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    // If this spin were applied, 0.5 s would turn the body 1.5 rad and forward.z would drop to
    // about 0.07.
    rb.angularVelocity = {0, 3, 0};
    Physics::Simulate(0.5f);
    EXPECT_EQ(go.transform().position(), glm::vec3(0.0f));
    EXPECT_NEAR(go.transform().forward().z, 1.0f, 1e-6f);
}

TEST_F(RigidbodyTest, FallingBallLandsOnTheFloor) {
    Box("Floor", {0, -0.5f, 0}, glm::vec3(10.0f, 1.0f, 10.0f));
    core::GameObject& ball = core::SceneManager::CreateObject("Ball");
    ball.transform().SetPosition({0, 3, 0});
    ball.AddComponent<SphereCollider>(glm::vec3(0), 0.25f);
    ball.AddComponent<Rigidbody>();
    // Two seconds of steps leave time to fall and settle. The floor's top is at y = 0, so the
    // ball's centre rests at its radius, 0.25.
    for (int i = 0; i < 120; ++i)
        Physics::Simulate(1.0f / 60.0f);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity.y, 0.0f, 0.2f);
}

} // namespace
} // namespace engine::physics::testing
