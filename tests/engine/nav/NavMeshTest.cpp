/*
 * Bakes navigation meshes from box geometry made in code, then checks what path queries, point
 * sampling, debug lines, the disk cache and scene loading do with them. NavMesh is used through
 * static calls, so the mesh, the build settings and the cache directory are state shared by the
 * tests. The order is therefore fixed: cache directory and settings first, then the bake or load,
 * then queries, then dropping the mesh. The tests on the two-storey house share one baked mesh and
 * only read it.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/SceneManager.h"
#include "engine/nav/DebugLines.h"
#include "engine/nav/NavMeshGeometry.h"
#include "tests/engine/nav/TestHouse.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine::nav::testing {
namespace {

// Sums the straight legs between neighbouring corners. The loop starts at 1, so an empty path or a
// single corner gives 0 without an out-of-range read.
float PathLength(const NavMeshPath& path) {
    float total = 0.0f;
    for (size_t i = 1; i < path.corners.size(); ++i)
        total += glm::distance(path.corners[i - 1], path.corners[i]);
    return total;
}

/// A two-storey house with a ramp, baked once for the whole suite (baking is the slow part).
class TwoStoreyHouse : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        NavMesh::SetCacheDirectory({});
        // Settings outlive a test, so the bake starts from the defaults whatever ran before it.
        NavMesh::settings() = NavMeshBuildSettings{};
        ASSERT_TRUE(NavMesh::Bake(HouseGeometry(2, true)));
    }
    static void TearDownTestSuite() { NavMesh::Clear(); }
};

// Start and goal differ only in height, so a planner that ignored storeys would find them next to
// each other. The path has to leave the spot, climb the ramp and come back above it.
TEST_F(TwoStoreyHouse, PathUpTheRampHasCornersOnTheWalkableSurface) {
    // From the left room of the ground floor to the spot right above it on the first floor.
    const glm::vec3 from(3.0f, 0.0f, 5.0f), to(3.0f, 5.0f, 5.0f);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, PathStatus::Complete);
    // Two corners would be a straight line from start to goal; a route over the ramp needs at
    // least one turn between them.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(glm::distance(path.corners.front(), from), 0.0f, 0.1f);
    EXPECT_NEAR(glm::distance(path.corners.back(), to), 0.0f, 0.1f);
    // Round to the foot of the ramp (z < 1), up 7.5 m of ramp, back round the opening: well over 15 m.
    EXPECT_GT(PathLength(path), 15.0f);
    // Roughly 4.4 m to the foot of the ramp, 9.0 m along its slope (the root of 7.5² + 5²) and 4.0
    // m back make 17.4 m. The ceiling leaves room for the distance kept from edges but fails a
    // path that wanders.
    EXPECT_LT(PathLength(path), 25.0f);
    // Every leg runs over the floor, the ramp or the floor above: never through the air or a slab.
    for (size_t i = 1; i < path.corners.size(); ++i) {
        const glm::vec3 a = path.corners[i - 1], b = path.corners[i];
        // Adding 1 keeps the spacing under 0.25 m and the divisor below above zero, even when two
        // corners coincide. A 1 m leg gives 5 intervals, so 6 points 0.2 m apart, both ends
        // included.
        const int samples = static_cast<int>(glm::distance(a, b) / 0.25f) + 1;
        for (int k = 0; k <= samples; ++k) {
            const glm::vec3 p = glm::mix(a, b, static_cast<float>(k) / static_cast<float>(samples));
            NavMeshHit hit;
            ASSERT_TRUE(NavMesh::SamplePosition(p, 0.3f, hit))
                << "leg " << i << " leaves the mesh at " << p.x << "," << p.y << "," << p.z;
        }
        // Legs that change storey climb inside the ramp's strip.
        if (std::abs(a.y - b.y) > 0.5f) {
            // StripX(0) is 0.5 and the strip is 1.2 m wide, so with 0.1 m of slack a climbing leg
            // must stay within x 0.4 to 1.8.
            EXPECT_GT(std::min(a.x, b.x), StripX(0) - 0.1f);
            EXPECT_LT(std::max(a.x, b.x), StripX(0) + kStripWidth + 0.1f);
        }
    }
}

// The goal is 6 m away in a straight line, but the wall at x = 6 is closed from z = 0 to 8.5.
TEST_F(TwoStoreyHouse, WallSendsThePathThroughTheDoorway) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({3, 0, 3}, {9, 0, 3}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, PathStatus::Complete);
    bool throughDoor = false;
    for (const glm::vec3& c : path.corners)
        throughDoor |= c.z > 8.5f && c.z < 9.5f;
    EXPECT_TRUE(throughDoor);
    // From z = 3 the path must go at least 5.5 m along z to reach the doorway and 5.5 m back, so
    // anything under 11 m has cut through the wall.
    EXPECT_GT(PathLength(path), 2.0f * (8.5f - 3.0f));
}

// `found` is the expected return value of CalculatePath and `status` the expected state of the
// path it fills in.
struct EndCase {
    const char* name;
    glm::vec3 to;
    bool found;
    PathStatus status;
};

// GoogleTest runs the inherited SetUpTestSuite for this suite too, so the house is baked again
// here, once for all the cases.
class PathEnds : public TwoStoreyHouse, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PathEnds, StatusTellsHowFarThePathGets) {
    NavMeshPath path;
    path.corners.assign(3, glm::vec3(7.0f)); // left over from an earlier query
    EXPECT_EQ(NavMesh::CalculatePath({3, 0, 5}, GetParam().to, NavMesh::kAllAreas, path), GetParam().found);
    EXPECT_EQ(path.status, GetParam().status);
    if (!GetParam().found) {
        // A failed query must empty the corners, or a caller that reuses its path object would go
        // on following the old route.
        EXPECT_TRUE(path.corners.empty());
    }
}

// (9, 5, 2) lies in the far room upstairs, so it takes the ramp and the upper doorway. The other
// two goals have no mesh near them, which counts as Invalid with no path, unlike a goal on a
// separate piece of mesh, which gives Partial.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathEnds,
    ::testing::Values(EndCase{"OnTheMesh", {9, 5, 2}, true, PathStatus::Complete},
                      EndCase{"FarOffTheMesh", {100, 0, 100}, false, PathStatus::Invalid},
                      EndCase{"UnderTheHouse", {3, -10, 5}, false, PathStatus::Invalid}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(TwoStoreyHouse, SamplePositionFindsTheNearestFloor) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3.0f, 0.6f, 5.0f}, 1.0f, hit));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
    EXPECT_NEAR(hit.distance, 0.6f, 0.1f);
    // 4.6 is 0.4 m under the first floor and 4.6 m over the ground floor, so the search has to
    // look upwards as well as down.
    ASSERT_TRUE(NavMesh::SamplePosition({3.0f, 4.6f, 5.0f}, 1.0f, hit));
    EXPECT_NEAR(hit.position.y, 5.0f, 0.1f) << "the first floor is nearer than the ground floor";
    // Halfway between the storeys both floors are 2.5 m away, and the ramp's edge at x = 1.7 is
    // 1.3 m to the side, so nothing lies within the 1 m radius.
    EXPECT_FALSE(NavMesh::SamplePosition({3.0f, 2.5f, 5.0f}, 1.0f, hit));
    // The same hit object held a success from the call before; a miss has to reset its flag.
    EXPECT_FALSE(hit.hit);
}

TEST_F(TwoStoreyHouse, DebugLinesOutlineEveryPolygon) {
    DebugLines lines;
    DebugLines::CollectNavigation(lines);
    // A polygon has at least three edges. The count is per polygon, so an edge shared by two
    // neighbours has to be drawn for both.
    ASSERT_GE(static_cast<int>(lines.segments().size()), 3 * NavMesh::polygonCount());
    for (const DebugLines::Segment& s : lines.segments()) {
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition(s.from, 0.3f, hit));
    }
}

// CalculatePath returns true here although the goal is not reached: the return value says that
// there is a path, and only the status says whether it arrives.
TEST(NavMeshBake, IslandOutOfReachGivesAPartialPath) {
    NavMesh::SetCacheDirectory({});
    NavMeshGeometry g;
    // AddBox takes a centre and a full size. This floor spans -3 to 3 in x and z with its top at y
    // = 0; the platform starts at x = 8, leaving a 5 m gap.
    g.AddBox({0, -0.1f, 0}, {6, 0.2f, 6});
    g.AddBox({10, 1.9f, 0}, {4, 0.2f, 4}); // a platform 2 m up, no way onto it
    ASSERT_TRUE(NavMesh::Bake(g));
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {10, 2, 0}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, PathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_LT(path.corners.back().x, 3.0f) << "a partial path ends where the floor does";
    NavMesh::Clear();
}

// Two rooms joined by one doorway whose floor is an area of its own: an agent without that area in its mask
// cannot get through (its path stops at the doorway), one with it walks through, and the area boxes are
// part of the bake's key so a cached mesh without them is not taken for one with them.
TEST(NavMeshBake, AnAreaBoxClosesItsDoorwayToMasksWithoutIt) {
    NavMesh::SetCacheDirectory({});
    NavMeshGeometry g;
    g.AddBox({0, -0.1f, 0}, {12, 0.2f, 6});
    g.AddBox({0, 1.5f, -2.0f}, {0.2f, 3.0f, 2.0f}); // the wall at x 0, a 1.2 m gap at z -1 .. 0.2
    g.AddBox({0, 1.5f, 1.6f}, {0.2f, 3.0f, 2.8f});
    // Taken before the area box is added, so the comparison below isolates the effect of that box
    // on the key.
    const std::uint64_t open = g.Hash(NavMesh::settings());
    // The two corners reach 0.2 m past the gap on each side in z and enclose the floor's height,
    // so no strip of ordinary floor is left to slip through. The last value is the area number, 3.
    g.areaBoxes.push_back({{-0.6f, -0.5f, -1.2f}, {0.6f, 1.0f, 0.4f}, 3});
    EXPECT_NE(g.Hash(NavMesh::settings()), open);
    ASSERT_TRUE(NavMesh::Bake(g));
    const glm::vec3 from{-4, 0, 0};
    const glm::vec3 to{4, 0, 0};
    struct Case {
        const char* what;
        int mask;
        PathStatus status;
    };
    // Bit n of a mask admits area n, and plain floor is area 0. So 1 | (1 << 3) = 9 opens the
    // doorway, while 1 | (1 << 4) = 17 admits an extra area but still not this one.
    for (const Case c : {Case{"every area", NavMesh::kAllAreas, PathStatus::Complete},
                         Case{"walkable and the doorway", 1 | (1 << 3), PathStatus::Complete},
                         Case{"walkable only", 1, PathStatus::Partial},
                         Case{"walkable and another area", 1 | (1 << 4), PathStatus::Partial}}) {
        NavMeshPath path;
        NavMesh::CalculatePath(from, to, c.mask, path);
        EXPECT_EQ(path.status, c.status) << c.what;
        if (c.status == PathStatus::Partial) {
            // Reading back() of an empty vector is undefined, so the test has to stop here if
            // there are no corners.
            ASSERT_FALSE(path.corners.empty()) << c.what;
            EXPECT_LT(path.corners.back().x, 0.0f) << c.what << ": the path must end before the doorway";
        }
    }
    NavMesh::Clear();
}

// The wall's top is only 0.1 m wide, which leaves no walkable surface. Bake must report that, and
// a query without a mesh must fail in the ordinary way.
TEST(NavMeshBake, NothingWalkableClearsTheMesh) {
    NavMesh::SetCacheDirectory({});
    NavMeshGeometry wall;
    wall.AddBox({0, 2, 0}, {0.1f, 4, 6});
    EXPECT_FALSE(NavMesh::Bake(wall));
    EXPECT_FALSE(NavMesh::isReady());
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, NavMesh::kAllAreas, path));
    EXPECT_FALSE(NavMesh::Bake(NavMeshGeometry{}));
}

// Gives each cache test an empty directory of its own, named after the test, so that files written
// by one cannot be found by another.
class NavMeshCache : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tarvix-navcache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run skips TearDown; files it left would turn the first load of a test into a
        // cache hit.
        std::filesystem::remove_all(dir);
        NavMesh::SetCacheDirectory(dir);
        NavMesh::settings() = NavMeshBuildSettings{};
    }
    void TearDown() override {
        NavMesh::Clear();
        // The cache is pointed elsewhere before the directory is deleted, so later tests do not
        // write into it.
        NavMesh::SetCacheDirectory({});
        NavMesh::settings() = NavMeshBuildSettings{};
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(NavMeshCache, SecondLoadComesFromTheCacheAndMatchesTheBake) {
    const NavMeshGeometry house = HouseGeometry(2, true);
    ASSERT_TRUE(NavMesh::LoadOrBake(house));
    EXPECT_FALSE(NavMesh::loadedFromCache());
    const int polygons = NavMesh::polygonCount();
    NavMeshPath baked;
    ASSERT_TRUE(NavMesh::CalculatePath({3, 0, 5}, {3, 5, 5}, NavMesh::kAllAreas, baked));

    ASSERT_TRUE(NavMesh::LoadOrBake(house));
    EXPECT_TRUE(NavMesh::loadedFromCache());
    EXPECT_EQ(NavMesh::polygonCount(), polygons);
    NavMeshPath cached;
    ASSERT_TRUE(NavMesh::CalculatePath({3, 0, 5}, {3, 5, 5}, NavMesh::kAllAreas, cached));
    // This compares floats exactly, with no tolerance: the cached mesh must give the very same
    // corners, not merely similar ones.
    EXPECT_EQ(cached.corners, baked.corners);

    // Other settings are another key.
    NavMesh::settings().agentRadius = 0.5f;
    ASSERT_TRUE(NavMesh::LoadOrBake(house));
    // The geometry is unchanged, so only the new agent radius can have caused the miss. TearDown
    // puts the default radius back.
    EXPECT_FALSE(NavMesh::loadedFromCache());
}

TEST_F(NavMeshCache, DamagedCacheFilesAreBakedAgain) {
    NavMeshGeometry floor;
    floor.AddBox({0, -0.1f, 0}, {6, 0.2f, 6});
    ASSERT_TRUE(NavMesh::LoadOrBake(floor));
    // The directory started empty, so one load must leave exactly one file; otherwise the first
    // entry picked below might be the wrong one.
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    const std::filesystem::path file = std::filesystem::directory_iterator(dir)->path();
    const auto size = std::filesystem::file_size(file);
    // One file is cut to half its length and one is 7 bytes too long. Each round ends with the
    // file rewritten at its old size, so the second damage is applied to a good file again.
    for (const auto damage : {size / 2, size + 7}) {
        std::filesystem::resize_file(file, damage);
        ASSERT_TRUE(NavMesh::LoadOrBake(floor));
        EXPECT_FALSE(NavMesh::loadedFromCache());
        EXPECT_TRUE(NavMesh::isReady());
        EXPECT_EQ(std::filesystem::file_size(file), size) << "the rebake replaces the damaged file";
    }
    {
        // Opening for both reading and writing keeps the contents; writing alone would empty the
        // file. The inner block closes the stream, so the bytes are on file before the next load.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(size - 40));
        // The 40 bytes replace exactly the tail, leaving the length unchanged, so a check of the
        // size alone would not notice.
        f.write("garbage garbage garbage garbage garbage!", 40);
    }
    // Whether the data is accepted or baked again is left open here; only a successful load is
    // required.
    EXPECT_TRUE(NavMesh::LoadOrBake(floor)) << "damaged tile data must never crash";
}

TEST(NavMeshScene, SceneLoadBakesTheMarkedGeometry) {
    core::SceneManager::Shutdown();
    NavMesh::SetCacheDirectory({});
    core::SceneManager::Register(1, "house", [](core::Scene& scene) {
        BuildHouseObjects(scene, 2, true);
        // A crate without the marker stays out of the mesh.
        core::GameObject& crate = scene.CreateObject("Crate");
        // The 1 m crate stands on the floor right where the path starts and SamplePosition looks.
        // If it were baked, the floor at that spot would be covered.
        crate.transform().SetPosition({3, 0.5f, 5});
        crate.AddComponent<physics::BoxCollider>(glm::vec3(0), glm::vec3(1));
        return true;
    });
    core::SceneManager::Register(0, "menu", [](core::Scene&) { return true; });
    // The listener has to be installed before the scene is loaded, since the bake happens in
    // response to the load. Its number is kept to remove it at the end, or later scene loads would
    // bake too.
    const int listener = NavMesh::Install();
    ASSERT_TRUE(core::SceneManager::LoadSceneNow(1));
    EXPECT_TRUE(NavMesh::isReady());
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3, 0, 5}, 0.2f, hit)) << "the crate was baked in";
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({3, 0, 5}, {3, 5, 5}, NavMesh::kAllAreas, path));
    // A scene without sources leaves no mesh behind.
    ASSERT_TRUE(core::SceneManager::LoadSceneNow(0));
    EXPECT_FALSE(NavMesh::isReady());
    core::SceneManager::RemoveLoadedListener(listener);
    core::SceneManager::Shutdown();
}

} // namespace
} // namespace engine::nav::testing
