/*
 * Times three uses of the navigation mesh on one generated house: baking it, loading it through
 * the disk cache and finding paths across it. NavMesh is static state shared by the benchmarks, so
 * each one sets the cache directory before it bakes or loads, and clears the mesh when done.
 * Geometry and query points are prepared outside the timed loops.
 */
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshGeometry.h"
#include "tests/engine/nav/TestHouse.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

namespace {

using engine::nav::NavMesh;
using engine::nav::NavMeshPath;

/// Budget: a bake of the four-storey house (storeys at y = 0, 5, 10, 15, stairs of 0.2 m risers) in
/// under 300 ms.
void BM_NavBakeFourStoreyHouse(benchmark::State& state) {
    NavMesh::SetCacheDirectory({});
    const engine::nav::NavMeshGeometry house = engine::nav::testing::HouseGeometry(4, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(NavMesh::Bake(house));
    state.counters["polygons"] = NavMesh::polygonCount();
    state.counters["triangles"] = house.triangleCount();
    NavMesh::Clear();
}
BENCHMARK(BM_NavBakeFourStoreyHouse)->Unit(benchmark::kMillisecond);

/// Budget: loading the same house from the bake cache (hashing the geometry included) in under 20 ms.
void BM_NavCachedLoadFourStoreyHouse(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tarvix-navbench-cache";
    std::filesystem::remove_all(dir);
    NavMesh::SetCacheDirectory(dir);
    const engine::nav::NavMeshGeometry house = engine::nav::testing::HouseGeometry(4, false);
    // Fills the directory emptied above, outside the timing, so that the timed calls can find a
    // stored bake.
    NavMesh::LoadOrBake(house);
    for (auto _ : state)
        benchmark::DoNotOptimize(NavMesh::LoadOrBake(house));
    // Looks at the flag once after the loop, so it reports on the latest load.
    if (!NavMesh::loadedFromCache()) state.SkipWithError("the cache was not used");
    NavMesh::Clear();
    NavMesh::SetCacheDirectory({});
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NavCachedLoadFourStoreyHouse)->Unit(benchmark::kMillisecond);

/// Budget: median path query across the house under 20 us. The pairs join random points of all four
/// storeys, so most paths climb one to three flights.
void BM_NavPathQueryFourStoreyHouse(benchmark::State& state) {
    NavMesh::SetCacheDirectory({});
    NavMesh::Bake(engine::nav::testing::HouseGeometry(4, false));
    // The fixed seed gives the same query points on every run, which keeps results comparable.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(0.3f, 11.7f), z(0.3f, 9.7f);
    std::uniform_int_distribution<int> storey(0, 3);
    std::vector<glm::vec3> points;
    while (points.size() < 256) {
        engine::nav::NavMeshHit hit;
        // A random spot with no mesh within 0.5 m is dropped and drawn again, so the loop ends
        // only once 256 points lie on the mesh.
        if (NavMesh::SamplePosition({x(rng), 5.0f * static_cast<float>(storey(rng)), z(rng)}, 0.5f, hit))
            points.push_back(hit.position);
    }
    NavMeshPath path;
    std::vector<double> micros;
    // Times each of the 255 neighbouring pairs once by itself, because the benchmark loop below
    // yields only an average and the budget is a median.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        NavMesh::CalculatePath(points[i], points[i + 1], NavMesh::kAllAreas, path);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    // A full sort isn't needed: with 255 times this puts the 128th smallest at index 127, where
    // the counter reads it.
    std::nth_element(micros.begin(), micros.begin() + static_cast<long>(micros.size() / 2), micros.end());
    size_t i = 0;
    long complete = 0;
    for (auto _ : state) {
        // The remainder keeps both indexes in range: i = 254 joins points 254 and 255, and i = 255
        // starts again with 0 and 1.
        NavMesh::CalculatePath(points[i % 255], points[i % 255 + 1], NavMesh::kAllAreas, path);
        complete += path.status == engine::nav::PathStatus::Complete;
        ++i;
    }
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["complete"] =
        benchmark::Counter(static_cast<double>(complete) / static_cast<double>(state.iterations()));
    NavMesh::Clear();
}
BENCHMARK(BM_NavPathQueryFourStoreyHouse)->Unit(benchmark::kMicrosecond);

} // namespace
