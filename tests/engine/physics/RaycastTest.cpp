/*
 * Casts rays and a sphere into small worlds of boxes and other shapes and checks which object is
 * found, where, and with what normal. Layers, trigger settings and the enabled state decide what a
 * query may see, and each has its own tests. Queries see the colliders as physics last read them:
 * a shape or trigger field changed after the collider was added is followed by
 * Physics::SyncTransforms() before the ray, and a moving door is picked up in the frame's physics
 * phase.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenEngine.h"

namespace engine::physics::testing {
namespace {

class RaycastTest : public PhysicsTest {};

// Closed, the door spans x = 0 to 1 at z = 2. After the turn it spans z = 2 to 3 at x = 0. One ray
// crosses each pose, and the two must swap results.
TEST_F(RaycastTest, DoorIsHitWhereItHasTurnedTo) {
    // A door 1 m wide hangs on a hinge at the origin of its parent; it turns 90 degrees (opening away).
    core::GameObject& hinge = core::SceneManager::CreateObject("Hinge");
    hinge.transform().SetPosition({0.0f, 0.0f, 2.0f});
    core::GameObject& door = core::SceneManager::CreateObject("Door", &hinge.transform());
    // The offset of half a width puts the door's edge on the hinge, so turning the parent swings
    // the door instead of spinning it about its middle.
    door.transform().SetLocalPosition({0.5f, 1.0f, 0.0f});
    door.AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 0.05f));

    const glm::vec3 throughDoorway(0.5f, 1.0f, 0.0f);
    const glm::vec3 alongWall(-1.0f, 1.0f, 2.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(throughDoorway, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), &door);
    // The ray starts at z = 0 and meets the near face, half the 0.05 m thickness in front of z =
    // 2.
    EXPECT_NEAR(hit.distance, 2.0f - 0.025f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(alongWall, {1, 0, 0}, hit));

    // Opened by a tween over 0.5 s; the physics phase of each frame picks the new pose up.
    Physics::Install();
    // The tween reads and writes the parent's rotation, so the collider moves only through its
    // parent; its own local pose stays the same.
    tween::Tweens().To([&] { return hinge.transform().rotation(); },
                       [&](const glm::quat& q) { hinge.transform().SetRotation(q); },
                       core::EulerToQuat({0.0f, -90.0f, 0.0f}), 0.5f);
    // The tween needs 30 frames of 1/60 s; 40 carry it past its end.
    for (int frame = 0; frame < 40; ++frame)
        platform::GameLoop::Step(1.0f / 60.0f);
    platform::GameLoop::Step(1.0f / 60.0f);
    // The tween's functions refer to a local of this test, so it must not outlive the test.
    tween::Tweens().KillAll();

    EXPECT_FALSE(Physics::Raycast(throughDoorway, {0, 0, 1}, hit)) << "ray hit the door where it used to be";
    ASSERT_TRUE(Physics::Raycast(alongWall, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject(), &door);
    // Seen from the side, the turned door's face is half its thickness to the left of the hinge at
    // x = 0.
    EXPECT_NEAR(hit.point.x, -0.025f, 1e-3f);
}

// `frontLayer` is the layer of the nearer box; the one behind it is on layer 0 in each case.
struct LayerCase {
    const char* name;
    int frontLayer;
    LayerMask mask;
    const char* expected; // nullptr: no hit
};

class RaycastLayers : public RaycastTest, public ::testing::WithParamInterface<LayerCase> {};

// A box whose layer is not in the mask must be transparent to the ray, not end it, so the box
// behind it has to turn up.
TEST_P(RaycastLayers, MaskPicksWhatIsHit) {
    const LayerCase& c = GetParam();
    Box("Front", {0, 0, 2}, glm::vec3(1.0f), {}, c.frontLayer);
    Box("Back", {0, 0, 5}, glm::vec3(1.0f), {}, 0);
    RaycastHit hit;
    const bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, c.mask, hit);
    if (!c.expected) {
        EXPECT_FALSE(any);
        // Without a hit there is no object to compare, and reading one below would be wrong.
        return;
    }
    ASSERT_TRUE(any);
    EXPECT_EQ(hit.gameObject()->GetName(), c.expected);
}

// Layer 2 is missing from the default mask but can be asked for by name. The last mask has no bits
// set and so admits no layer.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastLayers,
    ::testing::Values(LayerCase{"DefaultHitsFront", 0, LayerMask::kDefaultRaycastLayers, "Front"},
                      LayerCase{"DefaultSkipsIgnoreRaycast", 2, LayerMask::kDefaultRaycastLayers, "Back"},
                      LayerCase{"NamedIgnoreRaycastHits", 2, LayerMask::GetMask({"Ignore Raycast"}), "Front"},
                      LayerCase{"WaterOnlyMissesDefault", 0, LayerMask::GetMask({"Water"}), nullptr},
                      LayerCase{"UserLayerSkipped", 9, LayerMask::GetMask({"Default"}), "Back"},
                      LayerCase{"EmptyMask", 0, LayerMask(0u), nullptr}),
    [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST(LayerMaskTest, NamesOfBuiltInAndUserLayers) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    // An unknown name gives -1, which a caller has to check for before using it as a shift count.
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // A mask has one bit per layer: layers 0 and 5 give 1 + 32 = 33.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI"}).value, (1u << 0) | (1u << 5));
    EXPECT_FALSE(LayerMask::SetLayerName(2, "Mine")) << "built-in layers keep their names";
    ASSERT_TRUE(LayerMask::SetLayerName(8, "Monster"));
    EXPECT_EQ(LayerMask::NameToLayer("Monster"), 8);
    EXPECT_EQ(LayerMask::GetMask({"Monster"}).value, 1u << 8);
    EXPECT_FALSE(LayerMask(LayerMask::kDefaultRaycastLayers).Contains(2));
    EXPECT_TRUE(LayerMask(LayerMask::kDefaultRaycastLayers).Contains(0));
}

// Each change of state must show in the very next ray, with no physics step or sync between them.
TEST_F(RaycastTest, InactiveObjectsAndDisabledCollidersAreNeverHit) {
    core::GameObject& wall = Box("Wall", {0, 0, 3}, glm::vec3(2.0f));
    auto* collider = wall.GetComponent<BoxCollider>();
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    collider->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    collider->SetEnabled(true);
    wall.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    wall.SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    core::SceneManager::Destroy(wall);
    // The ray is cast after EndFrame, when the destroyed object is gone. From here on `wall` and
    // `collider` must not be used.
    core::SceneManager::EndFrame();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(RaycastTest, TriggersAreHitOnlyWhenQueriesAskForThem) {
    Box("Zone", {0, 0, 2}, glm::vec3(1.0f)).GetComponent<BoxCollider>()->isTrigger = true;
    Box("Wall", {0, 0, 6}, glm::vec3(1.0f));
    // isTrigger was set after the collider had been added, so it has to be read again before the
    // first ray.
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->GetName(), "Zone");
    // This flag is static and would affect later tests; the fixture's TearDown sets it back to
    // true.
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->GetName(), "Wall");
    // The argument of a single query overrides the global flag, which is still false here.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::kAllLayers, hit,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.gameObject()->GetName(), "Zone");
}

struct ShapeCase {
    const char* name;
    // Adds the collider to an object that already has its position and scale.
    std::function<void(core::GameObject&)> build;
    glm::vec3 scale;
    float expectedDistance; // ray from (0, 0, 0) along +z; the object stands at (0, 0, 5)
};

class RaycastShapes : public RaycastTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RaycastShapes, ShapesFollowTheirObjectsScale) {
    const ShapeCase& c = GetParam();
    core::GameObject& go = core::SceneManager::CreateObject(c.name);
    go.transform().SetPosition({0, 0, 5});
    go.transform().SetLocalScale(c.scale);
    c.build(go);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The ray starts at z = 0 and runs along z, so the distance and the hit point's z must be the
    // same number.
    EXPECT_NEAR(hit.distance, c.expectedDistance, 2e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-2f);
    EXPECT_NEAR(hit.point.z, c.expectedDistance, 2e-3f);
}

// Each distance is 5 less what the scaled shape takes up. The box scaled by 3 reaches 1.5 m
// forward, giving 3.5. With scale 2 the offset of -1 becomes -2 and the half size 1, giving 2. The
// capsule's height of 2 includes its caps, so it reaches 1 m, giving 4. The mesh is flat and stays
// at 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastShapes,
    ::testing::Values(
        ShapeCase{"Box", [](core::GameObject& g) { g.AddComponent<BoxCollider>(glm::vec3(0), glm::vec3(1)); },
                  glm::vec3(1), 4.5f},
        ShapeCase{"ScaledBox",
                  [](core::GameObject& g) { g.AddComponent<BoxCollider>(glm::vec3(0), glm::vec3(1)); },
                  glm::vec3(1, 1, 3), 3.5f},
        ShapeCase{"OffsetBox",
                  [](core::GameObject& g) { g.AddComponent<BoxCollider>(glm::vec3(0, 0, -1), glm::vec3(1)); },
                  glm::vec3(2), 2.0f},
        ShapeCase{"Sphere", [](core::GameObject& g) { g.AddComponent<SphereCollider>(glm::vec3(0), 0.5f); },
                  glm::vec3(2), 4.0f},
        ShapeCase{"CapsuleAlongZ",
                  [](core::GameObject& g) { g.AddComponent<CapsuleCollider>(glm::vec3(0), 0.25f, 2.0f, 2); },
                  glm::vec3(1), 4.0f},
        ShapeCase{"Mesh",
                  [](core::GameObject& g) {
                      // A wall quad facing the ray.
                      g.AddComponent<MeshCollider>().SetTriangles(
                          {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 1, 2, 0, 2, 3});
                      // Shape fields are read at the physics sync.
                      Physics::SyncTransforms();
                  },
                  glm::vec3(1), 5.0f}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// The ray leaves the surrounding box through its far side at z = 1, which must not count as a hit.
TEST_F(RaycastTest, RayStartingInsideASolidDoesNotHitIt) {
    Box("Around", {0, 0, 0}, glm::vec3(2.0f));
    Box("Ahead", {0, 0, 5}, glm::vec3(1.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->GetName(), "Ahead");
}

// The boxes are added out of order, so the result must be sorted by distance, not by creation.
TEST_F(RaycastTest, RaycastAllListsEachColliderOnceNearestFirst) {
    Box("Far", {0, 0, 8}, glm::vec3(1.0f));
    Box("Near", {0, 0, 2}, glm::vec3(1.0f));
    Box("Mid", {0, 0, 5}, glm::vec3(1.0f));
    Box("Aside", {3, 0, 5}, glm::vec3(1.0f));
    std::vector<RaycastHit> hits;
    // The direction has length 2, but the limit of 7 is in metres. The far box starts at 7.5 and
    // is left out; a reach scaled by the direction would be 14 and include it.
    ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 2}, 7.0f, LayerMask::kAllLayers, hits), 2);
    EXPECT_EQ(hits[0].gameObject()->GetName(), "Near");
    EXPECT_EQ(hits[1].gameObject()->GetName(), "Mid");
    EXPECT_NEAR(hits[1].distance, 4.5f, 1e-3f);
}

TEST_F(RaycastTest, ZeroDirectionOrDistanceHitsNothing) {
    Box("Wall", {0, 0, 0}, glm::vec3(100.0f));
    RaycastHit hit;
    // The wall reaches from -50 to 50 and the ray starts outside it, 10 m from its face. The
    // misses thus come from the zero direction and the zero distance alone, as the infinite ray
    // shows by hitting.
    EXPECT_FALSE(Physics::Raycast({0, 0, -60}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, -60}, {0, 0, 1}, 0.0f, LayerMask::kAllLayers, hit));
    EXPECT_TRUE(Physics::Raycast({0, 0, -60}, {0, 0, 1}, std::numeric_limits<float>::infinity(),
                                 LayerMask::kAllLayers, hit));
}

TEST_F(RaycastTest, OverlapSphereFindsTouchingColliders) {
    Box("Near", {0, 0, 1}, glm::vec3(1.0f));
    Box("Far", {0, 0, 4}, glm::vec3(1.0f));
    Box("Hidden", {1, 0, 0}, glm::vec3(1.0f), {}, 2);
    std::vector<Collider*> found;
    // Two boxes begin 0.5 m from the centre, within the 0.75 m radius, although their own centres
    // are outside it. The one on layer 2 is dropped by the mask, and the far box begins at 3.5 m.
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.75f, found, LayerMask::kDefaultRaycastLayers), 1);
    EXPECT_EQ(found[0]->GetName(), "Near");
}

} // namespace
} // namespace engine::physics::testing
