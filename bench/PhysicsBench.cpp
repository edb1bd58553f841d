/*
 * Times ray casts, an idle physics step and character movement among the same scattered colliders.
 * BuildClutter only adds objects to the current scene, so each benchmark first shuts the
 * SceneManager down to drop what an earlier one left, and shuts it down again at the end. Random
 * numbers come from fixed seeds, so runs can be compared.
 */
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using engine::core::GameObject;
using engine::core::SceneManager;
using engine::physics::Physics;

/// 1,000 colliders (boxes of mixed sizes and turns, every fifth a sphere) scattered through a 30 m cube,
/// like the furniture, walls and props of a house.
void BuildClutter(int count) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(0.0f, 30.0f), size(0.2f, 2.0f), angle(0.0f, 360.0f);
    for (int i = 0; i < count; ++i) {
        GameObject& go = SceneManager::CreateObject("Prop");
        go.transform().SetPosition({pos(rng), pos(rng), pos(rng)});
        go.transform().SetEulerAngles({angle(rng), angle(rng), angle(rng)});
        // Picks indexes 4, 9, 14 and so on: 200 spheres and 800 boxes when count is 1,000.
        if (i % 5 == 4)
            go.AddComponent<engine::physics::SphereCollider>(glm::vec3(0.0f), size(rng) * 0.5f);
        else
            go.AddComponent<engine::physics::BoxCollider>(glm::vec3(0.0f),
                                                          glm::vec3(size(rng), size(rng), size(rng)));
    }
}

/// Budget: under 5 us per ray against 1,000 colliders.
void BM_Raycast1000Colliders(benchmark::State& state) {
    SceneManager::Shutdown();
    BuildClutter(1000);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(0.0f, 30.0f), dir(-1.0f, 1.0f);
    struct Ray {
        glm::vec3 origin, direction;
    };
    // Rays are drawn beforehand so that random number generation stays out of the timing.
    std::vector<Ray> rays(1024);
    for (Ray& r : rays) {
        r.origin = {pos(rng), pos(rng), pos(rng)};
        // Draws again while the vector is shorter than 0.1, since a nearly zero vector gives no
        // usable direction. The accepted ones are not normalised, so their lengths vary.
        do
            r.direction = {dir(rng), dir(rng), dir(rng)};
        while (glm::length(r.direction) < 0.1f);
    }
    const float maxDistance = static_cast<float>(state.range(0));
    size_t i = 0;
    long hits = 0;
    engine::physics::RaycastHit hit;
    for (auto _ : state) {
        // The mask wraps the index because 1024 is a power of two: 1023 & 1023 is 1023, then 1024
        // & 1023 is 0. Changing the number of rays means changing the mask.
        const Ray& r = rays[i++ & 1023];
        hits += Physics::Raycast(r.origin, r.direction, maxDistance,
                                 engine::physics::LayerMask::kDefaultRaycastLayers, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
    SceneManager::Shutdown();
}
BENCHMARK(BM_Raycast1000Colliders)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);

/// The physics phase of a frame in which nothing moved: the version check of 1,000 colliders.
void BM_PhysicsFrameIdle1000(benchmark::State& state) {
    SceneManager::Shutdown();
    BuildClutter(1000);
    // The first step after building handles the new colliders; run here, it stays out of the timed
    // steps, which then find nothing changed.
    Physics::Simulate(1.0f / 60.0f);
    for (auto _ : state)
        Physics::Simulate(1.0f / 60.0f);
    SceneManager::Shutdown();
}
BENCHMARK(BM_PhysicsFrameIdle1000)->Unit(benchmark::kMicrosecond);

/// One Move of a walking character along a wall (slides every frame) among 1,000 colliders.
void BM_CharacterMove(benchmark::State& state) {
    SceneManager::Shutdown();
    GameObject& floor = SceneManager::CreateObject("Floor");
    // The box is 1 m thick and centred at -0.5, so its top lies at y = 0.
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::physics::BoxCollider>(glm::vec3(0.0f), glm::vec3(400.0f, 1.0f, 400.0f));
    GameObject& wall = SceneManager::CreateObject("Wall");
    // With a width of 0.2 centred at 0.8, the near face is at x = 0.7. The player starts at x = 0
    // with a radius of 0.3, which leaves a gap of 0.4 to close before he touches it.
    wall.transform().SetPosition({0.8f, 1.0f, 0.0f});
    wall.AddComponent<engine::physics::BoxCollider>(glm::vec3(0.0f), glm::vec3(0.2f, 2.0f, 400.0f));
    BuildClutter(1000);
    GameObject& player = SceneManager::CreateObject("Player");
    auto& cc = player.AddComponent<engine::physics::CharacterController>();
    cc.radius = 0.3f;
    cc.height = 1.8f;
    player.transform().SetPosition({0.0f, 0.95f, -150.0f});
    for (auto _ : state) {
        // The x part presses into the wall, the small downward part presses onto the floor, and
        // the z part carries him along.
        cc.Move({0.05f, -0.02f, 0.05f});
        // Sends him back to the start before he can run off the floor, which ends at z = 200. At
        // 0.05 m a move, covering the 300 m takes about 6,000 unhindered moves.
        if (player.transform().position().z > 150.0f) player.transform().SetPosition({0.0f, 0.95f, -150.0f});
    }
    SceneManager::Shutdown();
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

} // namespace
