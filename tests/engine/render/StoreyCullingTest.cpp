/*
 * Checks which storeys of a building can be seen from an eye position, and so which boxes and
 * points are skipped. The building is set up as static state before each test and cleared after
 * it. Tests turn an eye position into a view with From, then ask that view about boxes and points.
 */
#include "engine/render/StoreyCulling.h"

#include <gtest/gtest.h>

#include <string>

using engine::render::StoreyCulling;

namespace {

/// Three storeys at 0, 5 and 10 over a 20 x 20 m plan; a stairwell from the ground floor up through the
/// first floor's slab at x 0..2, z 0..4.
class StoreyCullingTest : public ::testing::Test {
protected:
    void SetUp() override {
        StoreyCulling::Setup s;
        s.floors = {5.0f, 0.0f, 10.0f}; // any order
        s.slab = 0.4f;
        s.slackBelow = 0.41f;
        s.footprintMin = {0.0f, 0.0f};
        s.footprintMax = {20.0f, 20.0f};
        s.openings = {{5.0f, {0.0f, 0.0f}, {2.0f, 4.0f}}};
        // Measured in plan from the stairwell's edge, the eyes beside it are about 1 and 2.2 m
        // away, and the far ones about 17 m, so a reach of 6 separates them clearly.
        s.openingReach = 6.0f;
        StoreyCulling::Set(s);
    }
    // The setup is static and would otherwise stay in force for whatever runs next.
    void TearDown() override { StoreyCulling::Clear(); }

    /// A room of storey `floor` as the house reports it: its slab below, its ceiling slab above.
    static bool SeesRoom(const glm::vec3& eye, float floor) {
        // The box has the same plan area for each storey, so only its height decides the answer.
        return StoreyCulling::From(eye).SeesBox({4.0f, floor - 0.4f, 4.0f}, {8.0f, floor + 4.6f, 8.0f});
    }
};

TEST_F(StoreyCullingTest, AnEyeSeesItsOwnStoreyAndBeyondAnOpeningOnlyNearIt) {
    struct Case {
        const char* what;
        glm::vec3 eye;
        bool ground, first, second;
    };
    const Case cases[] = {
        {"ground floor far from the stairwell", {15.0f, 1.6f, 15.0f}, true, false, false},
        {"ground floor beside the stairwell sees up it", {3.0f, 1.6f, 3.0f}, true, true, false},
        {"first floor beside the well sees down it", {3.0f, 6.6f, 6.0f}, true, true, false},
        {"first floor far from the well", {15.0f, 6.6f, 15.0f}, false, true, false},
        {"second floor: no opening in its floor", {3.0f, 11.6f, 3.0f}, false, false, true},
        {"just under the ceiling slab is still the storey", {15.0f, 4.55f, 15.0f}, true, false, false},
        {"outside the building sees it whole", {-5.0f, 6.6f, 10.0f}, true, true, true},
        {"far below every storey sees everything", {10.0f, -30.0f, 10.0f}, true, true, true},
        {"far above every storey sees everything", {10.0f, 40.0f, 10.0f}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SeesRoom(c.eye, 0.0f), c.ground);
        EXPECT_EQ(SeesRoom(c.eye, 5.0f), c.first);
        EXPECT_EQ(SeesRoom(c.eye, 10.0f), c.second);
    }
}

TEST_F(StoreyCullingTest, OnlyMeshesWhollyInOneStoreyAreCulled) {
    const auto view = StoreyCulling::From({15.0f, 1.6f, 15.0f}); // ground floor only
    struct Case {
        const char* what;
        glm::vec3 lo, hi;
        bool seen;
    };
    // Two cases sit close to the limit. The wall's bottom at 4.2 plus the 0.41 slack is 4.61, just
    // above the slab's underside at 5.0 - 0.4 = 4.6. The ceiling rose's bottom at 4.15 gives 4.56,
    // just below it.
    const Case cases[] = {
        {"a stair from the ground to the first floor", {0.0f, 0.0f, 0.0f}, {2.0f, 5.0f, 4.0f}, true},
        {"an outside wall of three storeys", {0.0f, -0.8f, 0.0f}, {0.3f, 14.6f, 20.0f}, true},
        {"an outside wall of the first floor running down past its slab", {0.0f, 4.2f, 0.0f}, {0.3f, 9.6f, 20.0f}, false},
        {"a rug on the first floor", {4.0f, 5.0f, 4.0f}, {6.0f, 5.03f, 6.0f}, false},
        {"a ceiling rose of the ground floor", {4.0f, 4.15f, 4.0f}, {4.3f, 4.25f, 4.3f}, true},
        {"the monster walking on the first floor", {9.0f, 5.0f, 9.0f}, {10.0f, 7.2f, 10.0f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(view.SeesBox(c.lo, c.hi), c.seen) << c.what;
    EXPECT_TRUE(view.SeesPoint({10.0f, 3.9f, 10.0f})) << "a lamp under the ground floor's ceiling";
    EXPECT_FALSE(view.SeesPoint({10.0f, 8.9f, 10.0f})) << "a lamp under the first floor's ceiling";
    // Bit 0 stands for the ground floor although 5.0 was listed first, so the bits follow height
    // and not the order given.
    EXPECT_EQ(view.visibleStoreys(), 1u);
}

TEST_F(StoreyCullingTest, WithoutSetupNothingIsCulled) {
    StoreyCulling::Clear();
    EXPECT_FALSE(StoreyCulling::enabled());
    const auto view = StoreyCulling::From({15.0f, 1.6f, 15.0f});
    // This is the first floor room that the same eye cannot see while the building is set up.
    EXPECT_TRUE(view.SeesBox({4.0f, 4.6f, 4.0f}, {8.0f, 9.6f, 8.0f}));
    // With nothing set up, all bits are on.
    EXPECT_EQ(view.visibleStoreys(), ~0u);
}

} // namespace
