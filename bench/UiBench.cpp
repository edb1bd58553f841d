#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawing.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTree.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using engine::core::GameObject;
using engine::core::SceneManager;
using engine::input::PointerEvent;
using engine::ui::UiFactory;

/// A 1920x1080 menu-sized screen: 12 panels of 16 labelled buttons (about 400 shown rectangles) and a
/// scroll list of 40 rows, the heaviest screen the game shows.
engine::ui::ScrollView& BuildScreen() {
    SceneManager::Shutdown();
    engine::ui::EventSystem::Reset();
    engine::ui::RectTransform::SetCanvasSize({1920.0f, 1080.0f});
    GameObject& canvas = SceneManager::CreateObject("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    for (int p = 0; p < 12; ++p) {
        GameObject& panel =
            UiFactory::CreatePanel(canvas, "Panel" + std::to_string(p), {-800.0f + 140.0f * p, 0.0f},
                                   {130.0f, 1000.0f}, glm::vec4(0.2f));
        for (int b = 0; b < 16; ++b)
            UiFactory::CreateButton(panel, "Button", "Option " + std::to_string(b),
                                    {0.0f, 450.0f - 60.0f * b}, {120.0f, 50.0f});
    }
    engine::ui::ScrollView& list =
        UiFactory::CreateScrollList(canvas, "List", {700.0f, 0.0f}, {400.0f, 600.0f}, 2400.0f);
    for (int r = 0; r < 40; ++r)
        UiFactory::CreateButton(list.content->gameObject(), "Row", "Row " + std::to_string(r),
                                {0.0f, -30.0f - 60.0f * r}, {380.0f, 50.0f});
    return list;
}

/// Laying out every shown rectangle of the screen once (drawing and pointer hits each do this).
void BM_UiTreeBuild(benchmark::State& state) {
    BuildScreen();
    engine::ui::UiTree tree;
    tree.Build();
    for (auto _ : state) {
        tree.Build();
        benchmark::DoNotOptimize(tree.nodes().data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(tree.nodes().size()));
    SceneManager::Shutdown();
}
BENCHMARK(BM_UiTreeBuild)->Unit(benchmark::kMicrosecond);

/// One frame of a finger dragging the scroll list: a pointer move, the hit test and the drag delivery.
void BM_EventSystemDragFrame(benchmark::State& state) {
    engine::ui::ScrollView& list = BuildScreen();
    const glm::vec2 start = list.content->parentRect()->screenCenter();
    const PointerEvent down{PointerEvent::Phase::Down, start, 1};
    engine::ui::EventSystem::Process({&down, 1});
    float offset = 0.0f;
    for (auto _ : state) {
        offset = offset > 200.0f ? 0.0f : offset + 3.0f;
        const PointerEvent move{PointerEvent::Phase::Move, start - glm::vec2(0.0f, offset), 1};
        engine::ui::EventSystem::Process({&move, 1});
    }
    benchmark::DoNotOptimize(list.content->anchoredPosition);
    SceneManager::Shutdown();
    engine::ui::EventSystem::Reset();
}
BENCHMARK(BM_EventSystemDragFrame)->Unit(benchmark::kMicrosecond);

/// Recording the whole screen into the 2D batch (glyphs already rasterised).
void BM_DrawCanvases(benchmark::State& state) {
    BuildScreen();
    engine::render::Draw2D draw;
    draw.Begin({1920.0f, 1080.0f});
    engine::ui::DrawCanvases(draw);
    for (auto _ : state) {
        draw.Begin({1920.0f, 1080.0f});
        engine::ui::DrawCanvases(draw);
        benchmark::DoNotOptimize(draw.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(draw.vertices().size() / 4);
    SceneManager::Shutdown();
}
BENCHMARK(BM_DrawCanvases)->Unit(benchmark::kMicrosecond);

} // namespace
