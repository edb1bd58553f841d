// The house's cost: building scene 1 (the structure alone and the whole scene), baking its navigation mesh,
// and drawing it at 1280x720 through SDL's offscreen driver (Mesa llvmpipe) at the low and the ultra quality,
// with the camera going round the waking pose and the 25 hint viewpoints.
//   tarvix_bench --benchmark_filter=House
//   LP_NUM_THREADS=2 tarvix_bench --benchmark_filter=HouseFrame

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/OffscreenGl.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/core/HouseBuild.h"
#include "game/core/HouseScene.h"
#include "game/core/house/HouseLayout.h"
#include "game/core/house/HouseStructure.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

using engine::core::SceneManager;
using scripts::general::HouseLayout;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

const nlohmann::json& Layout() {
    static const nlohmann::json json = [] {
        std::ifstream in(scripts::general::HouseLayoutPath());
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false, true);
    }();
    return json;
}

bool BuildStructureOnly(engine::core::Scene& scene) {
    auto& world = scene.CreateObject("House");
    auto& canvas = scene.CreateObject("Canvas");
    scripts::general::HouseBuild build{scene, Layout(), world, canvas};
    scripts::general::BuildHouseStructure(build);
    auto& cam = scene.CreateObject("Bench Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<engine::render::Camera>();
    camera.nearClipPlane = 0.05f;
    camera.backgroundColor = {engine::render::RenderSettings::fogColor, 1.0f};
    return true;
}

void BM_HouseStructureBuild(benchmark::State& state) {
    for (auto _ : state) {
        SceneManager::Shutdown();
        SceneManager::Register(1, "House", BuildStructureOnly);
        SceneManager::LoadSceneNow(1);
    }
    SceneManager::Shutdown();
}
BENCHMARK(BM_HouseStructureBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HouseSceneBuild(benchmark::State& state) {
    for (auto _ : state) {
        SceneManager::Shutdown();
        SceneManager::Register(1, "House", scripts::general::BuildHouseScene);
        SceneManager::LoadSceneNow(1);
    }
    SceneManager::Shutdown();
}
BENCHMARK(BM_HouseSceneBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HouseNavMeshBake(benchmark::State& state) {
    SceneManager::Shutdown();
    SceneManager::Register(1, "House", BuildStructureOnly);
    SceneManager::LoadSceneNow(1);
    engine::nav::NavMeshGeometry geometry;
    engine::nav::NavMeshSource::CollectScene(geometry);
    engine::nav::NavMesh::SetCacheDirectory({});
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::nav::NavMesh::Bake(geometry));
    state.counters["triangles"] = geometry.triangleCount();
    state.counters["polygons"] = engine::nav::NavMesh::polygonCount();
    engine::nav::NavMesh::Clear();
    SceneManager::Shutdown();
}
BENCHMARK(BM_HouseNavMeshBake)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The waking pose and every hint viewpoint of the layout, in order.
std::vector<std::pair<glm::vec3, glm::vec3>> Views() {
    std::vector<std::pair<glm::vec3, glm::vec3>> views;
    const auto& pose = Layout()["cameras"]["waking"]["poses"][0];
    views.emplace_back(glm::vec3(pose["pos"][0], pose["pos"][1], pose["pos"][2]),
                       glm::vec3(pose["rot"][0], pose["rot"][1], pose["rot"][2]));
    for (const HouseLayout::View& v : HouseLayout::Parse(Layout()).hints)
        views.emplace_back(v.pos, v.rot);
    return views;
}

void BM_HouseFrame(benchmark::State& state) {
    // The renderer of the run when another benchmark made one; else a window of our own for this benchmark.
    engine::platform::OffscreenGl own;
    engine::render::Renderer* renderer = engine::render::Renderer::Active();
    if (!renderer) {
        own = engine::platform::OffscreenGl::Open(kWidth, kHeight);
        renderer = own.renderer.get();
    }
    if (!renderer) {
        state.SkipWithError("no OpenGL 3.3 core context");
        return;
    }
    engine::render::Screen::SetSize(kWidth, kHeight);
    engine::core::Application::SetQualityLevel(static_cast<int>(state.range(0)));
    SceneManager::Shutdown();
    SceneManager::Register(1, "House", BuildStructureOnly);
    SceneManager::LoadSceneNow(1);
    engine::core::Transform& cam = SceneManager::FindObject("Bench Camera")->transform();
    const auto views = Views();
    int frameIndex = 0;
    auto frame = [&] {
        // A new place every eight frames.
        const auto& v = views[static_cast<size_t>(frameIndex / 8) % views.size()];
        cam.SetPosition(v.first);
        cam.SetEulerAngles(v.second);
        ++frameIndex;
        engine::platform::GameLoop::Step(1.0f / 60.0f);
        renderer->RenderFrame(kWidth, kHeight);
        if (own.window) own.window->SwapBuffers();
        renderer->Finish();
    };
    for (size_t i = 0; i < views.size(); ++i)
        frame(); // shaders compile, meshes and textures upload
    frameIndex = 0;
    std::vector<double> ms;
    long draws = 0;
    long shadowDraws = 0;
    auto cpuNow = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
               static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    };
    const double cpuStart = cpuNow();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        draws += renderer->stats().drawCalls;
        shadowDraws += renderer->stats().shadowDrawCalls;
    }
    // Processor time of every thread (the rasteriser's included) per frame: the work, whatever else the
    // machine is doing.
    state.counters["cpu_ms"] = (cpuNow() - cpuStart) / static_cast<double>(std::max<size_t>(ms.size(), 1));
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    const double frames = static_cast<double>(std::max<size_t>(ms.size(), 1));
    state.counters["draws"] = static_cast<double>(draws) / frames;
    // Shadow-map draws per frame: the cube is redrawn only when its light or its casters change.
    state.counters["shadow_draws"] = static_cast<double>(shadowDraws) / frames;
    SceneManager::Shutdown();
}
BENCHMARK(BM_HouseFrame)->ArgName("quality")->Arg(0)->Arg(2)->Iterations(208)->Unit(benchmark::kMillisecond);

} // namespace
