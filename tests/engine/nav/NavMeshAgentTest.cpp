/*
 * Loads a house scene with one navigation agent, steps the real game loop at 60 Hz and checks
 * where the agent ends up, how long it takes and whether the same steps give the same walk. The
 * scene manager, loop, clock and mesh are shared by the whole process, so the fixture resets them
 * around each test. The mesh's listener has to be installed before the scene loads, because the
 * mesh is expected to be ready as soon as loading returns.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/DebugLines.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/GameLoop.h"
#include "tests/engine/nav/TestHouse.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine::nav::testing {
namespace {

struct WalkCase {
    const char* name;
    bool ramps;
    float stoppingDistance;
    glm::vec3 goal;
};

/// Loads a two-storey house scene with one agent on the ground floor.
class AgentWalk : public ::testing::TestWithParam<WalkCase> {
protected:
    void SetUp() override {
        core::SceneManager::Shutdown();
        platform::GameLoop::Reset();
        core::Time::Reset();
        NavMesh::SetCacheDirectory({});
        listener = NavMesh::Install();
        // Copied into the lambda, which is handed over here and needed when the scene loads.
        const bool ramps = GetParam().ramps;
        core::SceneManager::Register(1, "house", [ramps](core::Scene& scene) {
            BuildHouseObjects(scene, 2, ramps);
            core::GameObject& walker = scene.CreateObject("Walker");
            walker.transform().SetPosition({3.0f, 0.0f, 5.0f});
            walker.AddComponent<NavMeshAgent>();
            return true;
        });
        ASSERT_TRUE(core::SceneManager::LoadSceneNow(1));
        ASSERT_TRUE(NavMesh::isReady());
        // Belongs to the scene, so the pointer is good only until the shutdown in TearDown.
        agent = core::SceneManager::FindObjectOfType<NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        agent->stoppingDistance = GetParam().stoppingDistance;
    }
    void TearDown() override {
        core::SceneManager::RemoveLoadedListener(listener);
        core::SceneManager::Shutdown();
        platform::GameLoop::Reset();
        NavMesh::Clear();
    }
    /// Steps fixed frames until the agent reports arrival; returns the frame count, or nothing after 60 s.
    std::optional<int> WalkToGoal(std::vector<glm::vec3>* track) {
        // A helper that returns a value can't use ASSERT, so it records the failure and returns
        // nothing; the caller's ASSERT then ends the test.
        if (!agent->SetDestination(GetParam().goal)) {
            ADD_FAILURE() << "no path to the goal";
            return std::nullopt;
        }
        for (int frame = 1; frame <= 3600; ++frame) {
            platform::GameLoop::Step(1.0f / 60.0f);
            const glm::vec3 at = agent->transform().position();
            if (track) track->push_back(at);
            NavMeshHit hit;
            EXPECT_TRUE(NavMesh::SamplePosition(at, 0.25f, hit)) << "left the mesh at frame " << frame;
            // The distance means little while a path is still pending, so that is checked first.
            // With a stopping distance of 1.5 the agent arrives 1.5 m before the goal.
            if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance) return frame;
        }
        return std::nullopt;
    }

    NavMeshAgent* agent = nullptr;
    int listener = 0;
};

TEST_P(AgentWalk, ReachesTheGoalUpstairsAndStopsThere) {
    std::vector<glm::vec3> track;
    const std::optional<int> frames = WalkToGoal(&track);
    ASSERT_TRUE(frames.has_value()) << "never arrived";
    const glm::vec3 end = agent->transform().position();
    const float off = glm::distance(end, GetParam().goal);
    EXPECT_LE(off, GetParam().stoppingDistance + 0.1f);
    // For a stopping distance of 1.5 the end must lie 1.4 to 1.6 m from the goal. For 0 the lower
    // limit is negative and always met.
    EXPECT_GE(off, GetParam().stoppingDistance - 0.1f) << "walked past its stopping distance";
    EXPECT_NEAR(end.y, GetParam().goal.y, 0.15f);
    // It got there at about its speed: the route is some 20 m at 3.5 m/s.
    EXPECT_LT(*frames, 60 * 12);
    // It stays stopped.
    for (int i = 0; i < 30; ++i)
        platform::GameLoop::Step(1.0f / 60.0f);
    EXPECT_LT(glm::distance(agent->transform().position(), end), 1e-3f);
    EXPECT_NEAR(glm::length(agent->velocity()), 0.0f, 1e-3f);
}

TEST_P(AgentWalk, SameStepsWalkTheSameWay) {
    std::vector<glm::vec3> first, second;
    ASSERT_TRUE(WalkToGoal(&first).has_value());
    // Back to the position the scene gave the walker, so that both walks begin alike.
    ASSERT_TRUE(agent->Warp({3.0f, 0.0f, 5.0f}));
    ASSERT_TRUE(WalkToGoal(&second).has_value());
    // Exact comparison, position by position: even a tiny difference or one extra frame fails.
    EXPECT_EQ(first, second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AgentWalk,
    ::testing::Values(WalkCase{"UpTheRamp", true, 0.0f, {3.0f, 5.0f, 5.0f}},
                      WalkCase{"UpTheStairsStoppingShort", false, 1.5f, {3.0f, 5.0f, 5.0f}},
                      WalkCase{"ThroughTheDoorway", true, 0.5f, {9.0f, 0.0f, 3.0f}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// A fixture of its own, so the test below gets its own list of cases instead of running for each
// walk above.
class AgentControl : public AgentWalk {};

TEST_P(AgentControl, StoppedAgentsHoldTheirPathAndWarpDropsIt) {
    ASSERT_TRUE(agent->SetDestination(GetParam().goal));
    agent->SetIsStopped(true);
    const glm::vec3 start = agent->transform().position();
    for (int i = 0; i < 30; ++i)
        platform::GameLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(agent->transform().position(), start);
    EXPECT_TRUE(agent->hasPath());
    // The goal lies 5 m straight above the start, so a route by the ramp must be longer than that.
    EXPECT_GT(agent->remainingDistance(), 5.0f);

    DebugLines lines;
    DebugLines::CollectNavigation(lines);
    const size_t withPath = lines.segments().size();
    agent->SetIsStopped(false);
    ASSERT_TRUE(agent->Warp({9.0f, 5.0f, 2.0f}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(agent->transform().position().y, 5.0f, 0.1f);
    DebugLines::CollectNavigation(lines);
    // The same object is filled twice, so the count can fall only if collecting replaces the old
    // segments instead of adding to them.
    EXPECT_LT(lines.segments().size(), withPath) << "the path is drawn while there is one";
    EXPECT_FALSE(agent->Warp({100.0f, 0.0f, 100.0f}));
    EXPECT_NEAR(agent->transform().position().x, 9.0f, 0.1f)
        << "a refused warp leaves the agent where it was";
    // Setting the transform directly goes round the check that made Warp refuse this very
    // position. The goal below is on the mesh, so the refusal is due to where the agent stands.
    agent->transform().SetPosition({100.0f, 0.0f, 100.0f});
    EXPECT_FALSE(agent->SetDestination({3.0f, 0.0f, 5.0f})) << "an agent off the mesh cannot plan";
    EXPECT_FALSE(agent->isOnNavMesh());
}

INSTANTIATE_TEST_SUITE_P(Cases, AgentControl,
                         ::testing::Values(WalkCase{"Ramp", true, 0.0f, {3.0f, 5.0f, 5.0f}}),
                         [](const ::testing::TestParamInfo<WalkCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace engine::nav::testing
