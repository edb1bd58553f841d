// Frame cost of the renderer on Mesa llvmpipe (software GL) through SDL's offscreen driver. Each benchmark
// iteration is one whole frame (game step, draw, swap, wait for the rasteriser); the counters give the
// median and 99th-percentile frame times. Run with LP_NUM_THREADS=2 to see a small CI machine:
//   tarvix_bench --benchmark_filter=Render
//   LP_NUM_THREADS=2 tarvix_bench --benchmark_filter=Render

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/OffscreenGl.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/VignetteEffect.h"
#include "engine/render/samples/DemoRoom.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using engine::core::SceneManager;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;


/// One offscreen window and renderer for every render benchmark of the run.
engine::platform::OffscreenGl& Context() {
    static engine::platform::OffscreenGl gl = [] {
        auto g = engine::platform::OffscreenGl::Open(kWidth, kHeight);
        if (!g.renderer) std::fprintf(stderr, "render benchmarks: %s\n", g.error.c_str());
        return g;
    }();
    return gl;
}

/// 500 lit boxes in rows under eight point lights, with fog and the vignette: the scene the frame budget was
/// first measured with.
bool BuildBoxes(engine::core::Scene& scene) {
    using namespace engine::render;
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 5.0f;
    RenderSettings::fogEndDistance = 40.0f;
    auto mesh = Primitives::Box(glm::vec3(0.8f));
    auto material = std::make_shared<Material>();
    for (int i = 0; i < 500; ++i) {
        auto& box = scene.CreateObject("Box");
        box.transform().SetPosition({static_cast<float>(i % 25) - 12.0f, static_cast<float>((i / 25) % 4),
                                     4.0f + static_cast<float>(i / 100) * 2.0f});
        box.AddComponent<MeshRenderer>(mesh, material);
    }
    for (int i = 0; i < 8; ++i) {
        auto& l = scene.CreateObject("Light");
        l.transform().SetPosition(
            {static_cast<float>(i % 4) * 6.0f - 9.0f, 2.5f, 5.0f + static_cast<float>(i / 4) * 5.0f});
        Light& light = l.AddComponent<Light>();
        light.range = 9.0f;
        light.color = {1.0f, 0.8f, 0.6f};
    }
    auto& cam = scene.CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0.0f, 2.0f, -6.0f});
    cam.AddComponent<Camera>();
    cam.AddComponent<VignetteEffect>();
    return true;
}

void RunFrames(benchmark::State& state, engine::core::SceneManager::Builder builder) {
    engine::platform::OffscreenGl& gl = Context();
    if (!gl.renderer) {
        state.SkipWithError("no OpenGL 3.3 core context");
        return;
    }
    engine::core::Application::SetQualityLevel(static_cast<int>(state.range(0)));
    SceneManager::Shutdown();
    SceneManager::Register(0, "Bench", std::move(builder));
    SceneManager::LoadSceneNow(0);
    auto frame = [&] {
        engine::platform::GameLoop::Step(1.0f / 60.0f);
        gl.renderer->RenderFrame(kWidth, kHeight);
        gl.window->SwapBuffers();
        gl.renderer->Finish();
    };
    // Warm up: shaders compile, textures and meshes upload, particles fill in.
    for (int i = 0; i < 30; ++i)
        frame();
    std::vector<double> ms;
    auto cpuNow = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
               (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    };
    const double cpuStart = cpuNow();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    // Processor time of every thread (the rasteriser's included) per frame: the work, whatever else the
    // machine is doing.
    state.counters["cpu_ms"] = (cpuNow() - cpuStart) / static_cast<double>(std::max<size_t>(ms.size(), 1));
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["draws"] = gl.renderer->stats().drawCalls;
    SceneManager::Shutdown();
}

void BM_RenderDemoRoom(benchmark::State& state) {
    RunFrames(state, engine::render::DemoRoom::Build);
}
BENCHMARK(BM_RenderDemoRoom)
    ->ArgName("quality")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

void BM_RenderBoxes500(benchmark::State& state) {
    RunFrames(state, BuildBoxes);
}
BENCHMARK(BM_RenderBoxes500)
    ->ArgName("quality")
    ->Arg(0)
    ->Arg(2)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

} // namespace
