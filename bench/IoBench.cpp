#include "engine/core/Prefs.h"
#include "engine/core/Trace.h"
#include "engine/input/Script.h"
#include "engine/input/ScriptHost.h"
#include "engine/input/ScriptPlayer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using engine::core::Trace;

/// One `sound` event (string, float, 3-vector) formatted and flushed to /dev/null: the cost of a trace line.
void BM_TraceWriteSound(benchmark::State& state) {
    Trace trace;
    trace.Open("/dev/null");
    trace.SetClock([] { return engine::core::TraceTime{12.3456789, 13.0, 740}; });
    for (auto _ : state) {
        trace.Write(
            "sound",
            Trace::Fields{{"path", "sounds/door_creak"}, {"volume", 0.8f}, {"pos", {1.25, 0.0, -3.5}}});
    }
}
BENCHMARK(BM_TraceWriteSound);

/// The per-frame call of the preferences when nothing changed: must stay next to free.
void BM_PrefsTickClean(benchmark::State& state) {
    engine::core::Prefs prefs;
    prefs.SetInt("quality", 2);
    double t = 0.0;
    for (auto _ : state) {
        prefs.Tick(t);
        t += 1.0 / 60.0;
    }
}
BENCHMARK(BM_PrefsTickClean);

/// Parsing a script of N lines, a mix of every command shape.
void BM_ScriptParse(benchmark::State& state) {
    const std::string block =
        "# walk to the kitchen\nwait 0.5\nuntil Playing 10\nkey press E\nmouse move 3 -4\n"
        "pointer down 10 20 1\ndrag 0 0 100 50 0.25\ngoto \"Kitchen key\"\n"
        "teleport 1 2 3 90 10\nuse Crowbar \"Front door\"\ntimescale 0.5\n";
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0)) * 20)
        text += block;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::input::Script::Parse(text, "bench.txt"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScriptParse)->Arg(1000);

class NullHost final : public engine::input::ScriptHost {
  public:
    std::optional<std::string> Key(engine::input::KeyAction, std::string_view) override {
        return std::nullopt;
    }
    void MouseMove(float, float) override {}
    void Pointer(engine::input::PointerPhase, float, float, int) override {}
    void SetTimeScale(float) override {}
    void Quit() override {}
    std::string CurrentStateName() const override { return "Menu"; }
    std::optional<std::string> RunCommand(const engine::input::ScriptCommand&) override {
        return std::nullopt;
    }
};

/// The per-frame step of a script waiting in `until`: the common state of a scripted run.
void BM_ScriptStepUntil(benchmark::State& state) {
    engine::input::ScriptPlayer player(
        engine::input::Script::Parse("until Playing 1e9\n", "bench.txt").script);
    NullHost host;
    double t = 0.0;
    for (auto _ : state) {
        player.Step(t, host);
        t += 1.0 / 60.0;
    }
}
BENCHMARK(BM_ScriptStepUntil);

} // namespace
