/*
 * Finds a standing spot by sampling rings of points around the aim, snapping each to the
 * navigation mesh and dropping those that fail the room, distance, tilt or sight tests. The
 * survivors are then ranked by walking cost, and `skip` chooses among clearly separate spots.
 */
#include "game/bot/BotReach.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshHit.h"
#include "game/bot/BotSenses.h"
#include "game/bot/BotWalker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace scripts::bot {

namespace {

// 24 directions are 15 degrees apart.
constexpr int kDirections = 24;
constexpr float kRingStep = 0.3f;
/// The view tilts at most this far to look at a thing (the player's limit is 64 degrees).
constexpr float kMaxTilt = 58.0f;

// While spots are gathered, `cost` holds the distance across to the aim; in the reachable list it
// holds the weighted walk.
struct Candidate {
    glm::vec3 spot;
    float cost;
};

} // namespace

std::optional<glm::vec3> BotReach::StandSpot(const engine::core::GameObject& target, const glm::vec3& aim,
                                             const BotHouseMap::Room* room, const glm::vec3& from,
                                             float nearest, float farthest, int skip) {
    const float floorY = room ? room->floorY : from.y;
    std::vector<Candidate> seen;
    // The small margin keeps the outermost ring when the added steps overshoot it by rounding.
    for (float r = nearest; r <= farthest + 0.001f; r += kRingStep) {
        for (int i = 0; i < kDirections; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kDirections;
            const glm::vec3 guess{aim.x + std::sin(a) * r, floorY, aim.z + std::cos(a) * r};
            engine::nav::NavMeshHit hit;
            if (!engine::nav::NavMesh::SamplePosition(guess, 0.45f, hit)) continue;
            const glm::vec3 spot = hit.position;
            if (std::abs(spot.y - floorY) > 0.45f) continue; // a stair or another storey
            if (room && (spot.x < room->rect.x + 0.25f || spot.x > room->rect.z - 0.25f ||
                         spot.z < room->rect.y + 0.25f || spot.z > room->rect.w - 0.25f))
                continue;
            const float across = glm::length(glm::vec2(spot.x - aim.x, spot.z - aim.z));
            // Snapping can move a guess by up to 0.45 m, so the distance is measured again from
            // the real spot.
            if (across < nearest * 0.8f || across > farthest + 0.2f) continue;
            const glm::vec3 eye = spot + glm::vec3(0.0f, kEyeHeight, 0.0f);
            if (std::abs(BotWalker::AnglesTo(eye, aim).y) > kMaxTilt) continue;
            if (glm::distance(eye, aim) > 4.5f) continue;
            if (!BotSenses::ClearLine(eye, aim, &target)) continue;
            seen.push_back({spot, across});
        }
    }
    // Of the spots that see the thing, the one the shortest walk away; near the thing's middle distance
    // breaks ties.
    std::vector<Candidate> reachable;
    for (const Candidate& c : seen) {
        const float walk = BotWalker::PathLength(from, c.spot);
        if (walk < 0.0f) continue;
        // For a range of 0.6 to 1.4 the middle is 1.0, so a spot 1.4 away with a walk of 5.0 costs
        // 5.2.
        reachable.push_back({c.spot, walk + 0.5f * std::abs(c.cost - (nearest + farthest) * 0.5f)});
    }
    std::stable_sort(reachable.begin(), reachable.end(),
                     [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
    // Spots close to one that failed are skipped together with it.
    std::vector<glm::vec3> picked;
    // With `skip` 1 the cheapest spot is put in `picked`, and the next one at least 0.6 m from it
    // is returned. When `skip` reaches the number of such separate spots, nothing is left to
    // return.
    for (const Candidate& c : reachable) {
        bool near = false;
        for (const glm::vec3& p : picked)
            near = near || glm::distance(p, c.spot) < 0.6f;
        if (near) continue;
        if (static_cast<int>(picked.size()) == skip) return c.spot;
        picked.push_back(c.spot);
    }
    return std::nullopt;
}

} // namespace scripts::bot
