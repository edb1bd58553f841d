#include "engine/tween/TweenEngine.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::TweenEngine;

/// One frame of 10,000 running float tweens (endless yoyo loops, so the count stays fixed), each with its
/// own ease from the standard set. The frame budget asks for well under 1 ms.
void BM_TweenUpdate10k(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenEngine tweens;
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float& v = values[static_cast<size_t>(i)];
        tweens
            .To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f + static_cast<float>(i % 7),
                0.5f + (i % 5) * 0.25f)
            .SetEase(static_cast<Ease>(i % engine::tween::kEaseCount))
            .SetLoops(-1, LoopType::Yoyo);
    }
    tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdate10k)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// The same frame inside one sequence: 10,000 float tweens appended one after another would be idle, so
/// they are all inserted at 0 and play together.
void BM_SequenceUpdate10k(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenEngine tweens;
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    auto sequence = tweens.NewSequence();
    for (int i = 0; i < count; ++i) {
        float& v = values[static_cast<size_t>(i)];
        sequence.Insert(0.0f, tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f));
    }
    sequence.SetLoops(-1, LoopType::Yoyo);
    tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SequenceUpdate10k)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
