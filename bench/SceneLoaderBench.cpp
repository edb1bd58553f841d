#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

/// A UI screen of `count` slider rows, each with a label, a fill part and a reference to it.
std::string SliderRows(int count) {
    std::string text = "// generated\n[{\"name\": \"Canvas\", \"components\": [{\"class\": "
                       "\"RectTransform\"}], \"children\": [\n";
    for (int i = 0; i < count; ++i) {
        if (i) text += ",\n";
        text += "{\"name\": \"Row" + std::to_string(i) + "\", \"transform\": {\"position\": [0, " +
                std::to_string(i) + ", 0]}, \"components\": [" +
                "{\"class\": \"RectTransform\", \"anchorMin\": [0, 1], \"anchorMax\": [1, 1], \"sizeDelta\": "
                "[0, 40]}," +
                "{\"class\": \"Text\", \"text\": \"Row " + std::to_string(i) +
                "\", \"fontSize\": 24, \"color\": \"#e0d0c0\"}," +
                "{\"class\": \"Slider\", \"maxValue\": 10, \"wholeNumbers\": true, \"fillRect\": "
                "\"Fill:RectTransform\"}]," +
                "\"children\": [{\"name\": \"Fill\", \"components\": [{\"class\": \"RectTransform\"}]}]}";
    }
    text += "]}]\n";
    return text;
}

/// Parse, check and build of a scene file into a fresh scene (objects = 2 per row + 1).
void BM_LoadSceneText(benchmark::State& state) {
    const std::string text = SliderRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::core::Scene scene(0, "bench");
        const auto load = engine::data::SceneLoader::LoadText(text, "bench.scene.json", scene);
        if (!load.ok()) state.SkipWithError(load.errors.front().c_str());
        benchmark::DoNotOptimize(scene.objectCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadSceneText)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// A refused file: everything is checked, nothing is built (the last row names a missing part).
void BM_RefuseSceneText(benchmark::State& state) {
    std::string text = SliderRows(static_cast<int>(state.range(0)));
    text.replace(text.rfind("Fill:RectTransform"), 4, "Gone");
    for (auto _ : state) {
        engine::core::Scene scene(0, "bench");
        const auto load = engine::data::SceneLoader::LoadText(text, "bench.scene.json", scene);
        benchmark::DoNotOptimize(load.errors.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RefuseSceneText)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
