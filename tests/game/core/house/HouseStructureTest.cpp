// The house's structure built from the real level layout (content/house/layout.json), headless: its floors,
// walls, doorways and stairs as the physics world and the navigation mesh see them.

#include "game/core/house/HouseStructure.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/TextMesh.h"
#include "game/core/HouseBuild.h"
#include "game/core/HouseScene.h"
#include "game/core/house/HouseClues.h"
#include "game/core/house/HouseLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace scripts::general {
namespace {

using engine::core::SceneManager;
using engine::physics::Physics;
using engine::physics::RaycastHit;

// Exceptions are switched off and comments in the JSON are accepted, so malformed text comes back
// as a discarded value instead of throwing here.
nlohmann::json ReadLayout() {
    std::ifstream in(HouseLayoutPath());
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false, true);
}

// Turns a camera pose in degrees into a unit view direction, ignoring roll. Positive pitch looks
// down: {0, 90, 0} gives (1, 0, 0), and a pitch of 90 gives (0, -1, 0).
glm::vec3 Forward(glm::vec3 euler) {
    const float p = glm::radians(euler.x);
    const float y = glm::radians(euler.y);
    return {std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)};
}

/// The structure alone (no door leaves, no puzzles), built once for the suite with its navigation mesh.
class BuiltHouse : public ::testing::Test {
protected:
    // The order matters: the scene's builder reads json_, so it is parsed before the load, and the
    // colliders are synced before the bake. If the load fails, the assertion returns early and
    // baked_ stays false. All tests share this one scene, so whatever a test adds to it stays for
    // the next.
    static void SetUpTestSuite() {
        SceneManager::Shutdown();
        json_ = ReadLayout();
        layout_ = HouseLayout::Parse(json_);
        SceneManager::Register(1, "HouseStructure", [](engine::core::Scene& scene) {
            auto& world = scene.CreateObject("House");
            auto& canvas = scene.CreateObject("Canvas");
            HouseBuild build{scene, json_, world, canvas};
            stats_ = BuildHouseStructure(build);
            return true;
        });
        ASSERT_TRUE(SceneManager::LoadSceneNow(1));
        Physics::SyncTransforms();
        engine::nav::NavMesh::SetCacheDirectory({});
        // Default settings are put back because they are static and could carry over from whatever
        // used the mesh before.
        engine::nav::NavMesh::settings() = engine::nav::NavMeshBuildSettings{};
        baked_ = engine::nav::NavMesh::BakeScene();
    }
    static void TearDownTestSuite() {
        engine::nav::NavMesh::Clear();
        SceneManager::Shutdown();
    }

    // Tells whether a point lies in or within half a metre of a stair's opening, on the storey the
    // stair leaves as well as the one it reaches. The floor test skips such points, since there a
    // ray may meet steps or a hole instead of the slab.
    static bool InStairwell(int storey, float x, float z) {
        for (const HouseLayout::Stair& s : layout_.stairs) {
            const HouseLayout::Rect& o = s.opening;
            if ((s.to == storey || s.from == storey) && x > o.x0 - 0.5f && x < o.x1 + 0.5f &&
                z > o.z0 - 0.5f && z < o.z1 + 0.5f)
                return true;
        }
        return false;
    }

    static inline nlohmann::json json_;
    static inline HouseLayout layout_;
    static inline HouseStructureStats stats_;
    static inline bool baked_ = false;
};

TEST_F(BuiltHouse, TheLayoutIsReadWholeAndEveryRoomIsBuilt) {
    EXPECT_EQ(stats_.problems, 0);
    ASSERT_GE(layout_.rooms.size(), 20u);
    EXPECT_EQ(stats_.rooms, static_cast<int>(layout_.rooms.size()));
    for (const HouseLayout::Room& room : layout_.rooms) {
        const engine::core::GameObject* group = SceneManager::FindObject(room.name);
        ASSERT_NE(group, nullptr) << room.name;
        EXPECT_TRUE(group->transform().IsChildOf(SceneManager::FindObject("Structure")->transform()))
            << room.name;
    }
    // Merged per room and material: far fewer draw objects than pieces.
    EXPECT_LT(stats_.drawObjects, 12 * static_cast<int>(layout_.rooms.size()));
}

TEST_F(BuiltHouse, EveryRoomHasFloorUnderfootAcrossItsWholePlan) {
    // A short ray down just above the floor at a grid of points: only the floor slab can answer it.
    for (const HouseLayout::Room& room : layout_.rooms) {
        const HouseLayout::Rect& r = room.rect;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                // Four samples per axis, the outer ones a quarter metre inside the walls. A room
                // from x = 0 to 6.5 is probed at 0.25, 2.25, 4.25 and 6.25.
                const float x = r.x0 + 0.25f + (r.width() - 0.5f) * static_cast<float>(i) / 3.0f;
                const float z = r.z0 + 0.25f + (r.depth() - 0.5f) * static_cast<float>(j) / 3.0f;
                if (InStairwell(room.storey, x, z)) continue;
                RaycastHit hit;
                // Starting 0.1 m above the floor and 0.5 m long, the ray ends 0.4 m below it, so a
                // slab that is too low still counts as a hit and is then caught by the height
                // check.
                ASSERT_TRUE(Physics::Raycast({x, room.floorY + 0.1f, z}, {0, -1, 0}, hit, 0.5f))
                    << room.name << " has no floor at " << x << ", " << z;
                EXPECT_NEAR(hit.point.y, room.floorY, 0.01f) << room.name << " at " << x << ", " << z;
            }
        }
    }
}

TEST_F(BuiltHouse, PatrolPointsAndBothStartsStandOnAFloor) {
    std::vector<std::pair<std::string, glm::vec3>> feet;
    for (const HouseLayout::Waypoint& w : layout_.waypoints)
        feet.emplace_back(w.id, w.pos);
    // The player's start is given at the middle of a 2 m body, the waypoints at floor level, so
    // one metre comes off to compare both as feet.
    feet.emplace_back("player start", layout_.playerStart - glm::vec3(0.0f, 1.0f, 0.0f));
    ASSERT_GT(feet.size(), 10u);
    for (const auto& [name, foot] : feet) {
        RaycastHit hit;
        // The ray begins a metre above the feet and reaches half a metre below them. The height
        // check then allows 5 cm, and the normal check rejects ground tilted by more than about 8
        // degrees, such as a ramp.
        ASSERT_TRUE(Physics::Raycast(foot + glm::vec3(0.0f, 1.0f, 0.0f), {0, -1, 0}, hit, 1.5f)) << name;
        EXPECT_NEAR(hit.point.y, foot.y, 0.05f) << name;
        EXPECT_GT(hit.normal.y, 0.99f) << name;
    }
}

TEST_F(BuiltHouse, EveryDoorwayIsOpenAndEveryWallBetweenRoomsIsSolid) {
    for (const HouseLayout::Door& d : layout_.doors) {
        // Straight through the gap at half its height: the leaves are the puzzles', the structure leaves it
        // open.
        const float y = static_cast<float>(d.storey) + (d.sill + d.height) * 0.5f;
        // A door with axis 'x' is walked through along x: its wall stands at x = at, and center is
        // the gap's middle along z. For any other axis the two swap. The storey value is used
        // directly as the floor's height in metres.
        const glm::vec3 mid = d.axis == 'x' ? glm::vec3(d.at, y, d.center) : glm::vec3(d.center, y, d.at);
        const glm::vec3 across = d.axis == 'x' ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        EXPECT_FALSE(Physics::Raycast(mid - across * 0.4f, across, 0.8f)) << d.name << " is walled up";
        // Beside the gap's frame the wall stands.
        const glm::vec3 along = d.axis == 'x' ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        // The probe stands 0.35 m past the edge of the gap, clear of the frame. For a gap 0.9 m
        // wide that is 0.45 + 0.35 = 0.8 m from its middle.
        const glm::vec3 beside = mid + along * (d.width * 0.5f + 0.35f);
        const bool barred = d.name == "JailDoor";
        RaycastHit hit;
        // The wall beside this door is made of bars, which default rays pass through, as the next
        // test demands. Asking for all layers lets the ray find them.
        const bool wall = Physics::Raycast(beside - across * 0.4f, across, hit, 0.8f,
                                           barred ? engine::physics::LayerMask::kAllLayers
                                                  : engine::physics::LayerMask::kDefaultRaycastLayers);
        EXPECT_TRUE(wall) << d.name << " has no wall beside it";
    }
}

TEST_F(BuiltHouse, TheCellsBarsStopBodiesButLetRaysThrough) {
    ASSERT_FALSE(layout_.wallOverrides.empty());
    const HouseLayout::WallOverride& bars = layout_.wallOverrides.front();
    // A point 15% of the way along the barred stretch. The ray below crosses it along z, from half
    // a metre before to half a metre beyond, so it relies on the bars running along x.
    const glm::vec2 a = bars.from + (bars.to - bars.from) * 0.15f;
    const glm::vec3 from{a.x, static_cast<float>(bars.storey) + 1.3f, a.y - 0.5f};
    EXPECT_FALSE(Physics::Raycast(from, {0, 0, 1}, 1.0f))
        << "the drop ray must reach the button through the bars";
    // The overlap query at the same spot proves that a collider really is there, so the ray above
    // did not miss merely because nothing was built.
    std::vector<engine::physics::Collider*> touching;
    EXPECT_GT(Physics::OverlapSphere({a.x, from.y, a.y}, 0.1f, touching), 0)
        << "bodies must not pass the bars";
}

TEST_F(BuiltHouse, HintCamerasSeeTheirTargetsPastTheFurniture) {
    // Whatever the structure puts up must keep each hint flight and its sight line to its target clear.
    int checked = 0;
    for (const HouseLayout::View& v : layout_.hints) {
        const HouseLayout::Object* target = layout_.FindObject(v.target);
        if (!target) continue;
        const glm::vec3 f = Forward(v.rot);
        // The hint camera's flight is taken as a straight line from 1 m behind its pose to 1 m
        // ahead of it. The sight line below starts from the end of that flight.
        EXPECT_FALSE(Physics::Raycast(v.pos - f, f, 2.0f)) << v.name << ": the flight runs into something";
        const glm::vec3 eye = v.pos + f;
        const glm::vec3 to = target->pos - eye;
        // The ray stops short of the target by half its size's diagonal plus 0.3 m, so the target
        // itself is not reported as an obstacle. At 3 m with a diagonal of 1 m, it reaches 3 - 0.5
        // - 0.3 = 2.2 m.
        const float reach = glm::length(to) - glm::length(target->size) * 0.5f - 0.3f;
        RaycastHit hit;
        if (Physics::Raycast(eye, to, hit, reach))
            ADD_FAILURE() << v.name << ": " << hit.gameObject()->GetName()
                          << " stands between the camera and " << v.target << " at " << hit.distance
                          << " m of " << glm::length(to);
        ++checked;
    }
    // Hints whose target is not an object in the layout are skipped above, so this keeps the test
    // from passing with hardly anything checked.
    EXPECT_GE(checked, 20);
}

TEST_F(BuiltHouse, TheNavigationMeshReachesEveryPatrolPointFromTheCell) {
    ASSERT_TRUE(baked_);
    const glm::vec3 start = layout_.playerStart - glm::vec3(0.0f, 1.0f, 0.0f);
    std::set<int> storeys;
    for (const HouseLayout::Waypoint& w : layout_.waypoints) {
        engine::nav::NavMeshPath path;
        ASSERT_TRUE(engine::nav::NavMesh::CalculatePath(start, w.pos, engine::nav::NavMesh::kAllAreas, path))
            << w.id;
        // Finding a path is not enough: the status must also be Complete, so that a route ending
        // short of the point fails.
        EXPECT_EQ(path.status, engine::nav::PathStatus::Complete) << w.id;
        // Heights are rounded to whole metres so that points on the same floor count once.
        storeys.insert(static_cast<int>(std::round(w.pos.y)));
    }
    EXPECT_GE(storeys.size(), 3u) << "patrol points on several storeys, joined by the stairs";
}

TEST_F(BuiltHouse, ThePlayersCapsuleWalksUpEveryFlight) {
    engine::core::GameObject& body = SceneManager::CreateObject("Walker");
    auto& capsule = body.AddComponent<engine::physics::CharacterController>();
    capsule.radius = 0.35f;
    capsule.height = 2.0f;
    capsule.stepOffset = 0.35f;
    for (const HouseLayout::Stair& s : layout_.stairs) {
        SCOPED_TRACE(s.name);
        // Up flight 1 to the landing, across it, up flight 2 and off at the top.
        const bool alongX = s.nearEnd.size() == 2 && s.nearEnd[1] == 'x';
        // nearEnd is a sign and an axis, such as "+x": the side of the footprint where the climb
        // begins. dir then points from that edge into the stairwell.
        const float nearRun = s.nearEnd[0] == '+' ? (alongX ? s.footprint.x1 : s.footprint.z1)
                                                  : (alongX ? s.footprint.x0 : s.footprint.z0);
        const float dir = s.nearEnd[0] == '+' ? -1.0f : 1.0f;
        // The middle of the landing, measured along the run. The last riser steps onto the landing
        // itself, so flight 1 has one tread fewer than risers. From x1 = 10 with "+x", 9 risers,
        // 0.3 m treads and a 1 m landing: 10 - (2.4 + 0.5) = 7.1.
        const float landingRun =
            nearRun + dir * (s.tread * static_cast<float>(s.risers1 - 1) + s.landingDepth * 0.5f);
        // Joins a distance along the run with the sideways position of a flight. Height stays 0
        // because the walk steers on the horizontal plane alone.
        auto plan = [&](float run, glm::vec3 lane) {
            return alongX ? glm::vec3(run, 0, lane.z) : glm::vec3(lane.x, 0, run);
        };
        const std::vector<glm::vec3> route = {plan(landingRun, s.bottom), plan(landingRun, s.top), s.top};
        // The body is inactive while it is placed at the next stair's foot, 5 cm clear of the
        // floor, and the sync hands the new position to physics before the first Move.
        body.SetActive(false);
        body.transform().SetPosition(s.bottom + glm::vec3(0.0f, 1.05f, 0.0f));
        body.SetActive(true);
        Physics::SyncTransforms();
        for (const glm::vec3& goal : route) {
            // Each goal gets at most 600 steps of 1/60 s, ten seconds of walking at 2 m/s. A body
            // that gets stuck simply runs out of steps, and the checks on its final position
            // report it.
            for (int frame = 0; frame < 600; ++frame) {
                glm::vec3 here = body.transform().position();
                glm::vec3 to{goal.x - here.x, 0.0f, goal.z - here.z};
                if (glm::length(to) < 0.15f) break;
                // The step is capped at the remaining distance so it cannot overshoot. The break
                // above also keeps a zero-length vector from being normalized.
                to = glm::normalize(to) * std::min(glm::length(to), 2.0f / 60.0f);
                // The constant downward part, 4 m/s, keeps the capsule pressed to the steps, as no
                // gravity is applied here.
                capsule.Move(to + glm::vec3(0.0f, -4.0f / 60.0f, 0.0f));
            }
        }
        const glm::vec3 end = body.transform().position();
        EXPECT_NEAR(end.y - 1.0f, s.top.y, 0.1f) << "stopped at " << end.x << ", " << end.y << ", " << end.z;
        EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(s.top.x, s.top.z)), 0.3f);
    }
    // The scene outlives this test, so the walker must not stay in it as an obstacle to other
    // tests' rays.
    body.SetActive(false);
}

TEST_F(BuiltHouse, TheCluesShowTheAnswersTheLayoutChose) {
    std::map<std::string, std::vector<std::string>> shown;
    engine::core::GameObject* clues = SceneManager::FindObject("Clues");
    ASSERT_NE(clues, nullptr);
    std::vector<engine::render::TextMesh*> texts;
    clues->GetComponentsInChildren(texts, true);
    for (const engine::render::TextMesh* t : texts) {
        const std::string name = t->gameObject().GetName();
        // Texts are grouped by the part of their object's name before the first space, which must
        // be the clue's object id. A name without a space is used whole. The order in which the
        // children are collected becomes the order of the lines.
        shown[name.substr(0, name.find(' '))].push_back(t->text);
    }
    for (const HouseLayout::Clue& clue : layout_.clues) {
        const HouseLayout::Object* o = layout_.FindObject(clue.objectId);
        if (!o || o->kind != "clue") continue;
        SCOPED_TRACE(clue.code);
        // An id with no texts yields an empty list here, which then fails the size check below.
        const std::vector<std::string>& lines = shown[clue.objectId];
        std::string joined;
        for (const std::string& l : lines)
            joined += l + "|";
        std::vector<std::string> expected;
        if (clue.code == "corridorPin") {
            for (const int d : clue.answer)
                expected.push_back(std::to_string(d));
        } else if (clue.code == "bathValve") {
            // Each turn takes two texts, an arrow and its place in the sequence: the answer {0, 1}
            // must read ↻, 1, ↺, 2.
            for (size_t i = 0; i < clue.answer.size(); ++i) {
                expected.push_back(clue.answer[i] == 0 ? "\u21BB" : "\u21BA");
                expected.push_back(std::to_string(i + 1));
            }
        } else if (clue.code == "gasValves") {
            // The numbers are shown as tally strokes, so 3 becomes "III".
            for (const int n : clue.answer)
                expected.push_back(std::string(static_cast<size_t>(n), 'I'));
        } else if (clue.code == "morgueLevers") {
            expected.push_back("ALL GREEN.");
            expected.push_back("NEVER THE FIRST.");
        }
        ASSERT_FALSE(expected.empty()) << "a clue this test does not know";
        ASSERT_GE(lines.size(), expected.size()) << joined;
        // Only the leading texts are compared, so a clue may carry further ones after its answer.
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(lines[i], expected[i]) << joined;
    }
}

} // namespace
} // namespace scripts::general
