#include "engine/render/CellCulling.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using engine::render::CellCulling;

namespace {

/// Three rooms in a row along +x, each 4 m wide, 3 m high and 6 m deep: A [0,4], B [4,8], C [8,12]. A door
/// 1 m wide in the middle of the wall A|B (z 2.5..3.5) and one at the far end of the wall B|C (z 5..6).
class CellCullingTest : public ::testing::Test {
protected:
    static CellCulling::Portal Door(int a, int b, float x, float z0, float z1) {
        return {a, b, {glm::vec3(x, 0.0f, z0), glm::vec3(x, 0.0f, z1), glm::vec3(x, 2.0f, z1), glm::vec3(x, 2.0f, z0)}};
    }
    void SetUp() override {
        CellCulling::Setup s;
        s.cells = {{{0, 0, 0}, {4, 3, 6}}, {{4, 0, 0}, {8, 3, 6}}, {{8, 0, 0}, {12, 3, 6}}};
        s.portals = {Door(0, 1, 4.0f, 2.5f, 3.5f), Door(1, 2, 8.0f, 5.0f, 6.0f), Door(2, 2, 0.0f, 0.0f, 1.0f)};
        s.reach = {0.3f, 0.3f, 0.3f};
        CellCulling::Set(s);
    }
    void TearDown() override { CellCulling::Clear(); }

    /// A 60° camera at `eye` looking towards `at`, as the renderer builds it (left-handed, +z forward).
    static glm::mat4 Looking(glm::vec3 eye, glm::vec3 at) {
        const glm::mat4 view = glm::lookAtLH(eye, at, glm::vec3(0, 1, 0));
        return glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.05f, 100.0f) * view;
    }
};

TEST_F(CellCullingTest, RoomsShowOnlyThroughTheDoorsTheEyeSeesThrough) {
    struct Case {
        const char* what;
        glm::vec3 eye, at;
        bool a, b, c;
    };
    const Case cases[] = {
        {"facing the door from A", {1.0f, 1.5f, 3.0f}, {4.0f, 1.5f, 3.0f}, true, true, false},
        {"facing away from the door", {1.0f, 1.5f, 3.0f}, {-4.0f, 1.5f, 3.0f}, true, false, false},
        {"through A|B and on through B|C", {0.5f, 1.5f, 0.5f}, {8.0f, 1.2f, 5.5f}, true, true, true},
        {"standing in B facing its far door: C ahead, A behind", {6.0f, 1.5f, 4.0f}, {8.0f, 1.5f, 5.5f}, false, true, true},
        {"in the doorway itself", {4.0f, 1.5f, 3.0f}, {4.0f, 1.5f, 9.0f}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto view = CellCulling::From(c.eye, Looking(c.eye, c.at));
        ASSERT_TRUE(view.culling());
        EXPECT_EQ(view.SeesCell(0), c.a);
        EXPECT_EQ(view.SeesCell(1), c.b);
        EXPECT_EQ(view.SeesCell(2), c.c);
    }
}

TEST_F(CellCullingTest, OnlyMeshesWhollyInOneRoomAreCulled) {
    const glm::vec3 eye{1.0f, 1.5f, 3.0f};
    const auto view = CellCulling::From(eye, Looking(eye, {-4.0f, 1.5f, 3.0f})); // sees A alone
    struct Case {
        const char* what;
        glm::vec3 lo, hi;
        bool seen;
    };
    const Case cases[] = {
        {"a chair in B", {5.0f, 0.0f, 1.0f}, {5.5f, 1.0f, 1.5f}, false},
        {"B's walls and floor", {3.9f, -0.2f, -0.1f}, {8.1f, 3.2f, 6.1f}, false},
        {"a door leaf in the wall A|B", {3.9f, 0.0f, 2.5f}, {4.1f, 2.0f, 3.5f}, true},
        {"a beam across A and B", {2.0f, 2.5f, 1.0f}, {6.0f, 2.8f, 1.2f}, true},
        {"something outside every room", {20.0f, 0.0f, 0.0f}, {21.0f, 1.0f, 1.0f}, true},
        {"a lamp in A", {1.0f, 2.5f, 1.0f}, {1.2f, 2.8f, 1.2f}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(view.SeesBox(c.lo, c.hi), c.seen) << c.what;
}

TEST_F(CellCullingTest, AnEyeInNoRoomOrWithoutSetupSeesEverything) {
    const glm::vec3 outside{-3.0f, 1.5f, 3.0f};
    const auto view = CellCulling::From(outside, Looking(outside, {10.0f, 1.5f, 3.0f}));
    EXPECT_FALSE(view.culling());
    EXPECT_TRUE(view.SeesCell(2));
    EXPECT_TRUE(view.SeesBox({9.0f, 0.0f, 1.0f}, {9.5f, 1.0f, 1.5f}));
    CellCulling::Clear();
    const glm::vec3 inside{1.0f, 1.5f, 3.0f};
    EXPECT_FALSE(CellCulling::From(inside, Looking(inside, {-4.0f, 1.5f, 3.0f})).culling());
    EXPECT_EQ(CellCulling::current().portals.size(), 0u);
}

TEST_F(CellCullingTest, PortalsToThemselvesOrToMissingRoomsAreDropped) {
    // The setup above gave one door from C to C: it must not survive Set.
    EXPECT_EQ(CellCulling::current().portals.size(), 2u);
}

} // namespace
