/*
 * Measures what one GameStateManager::UpdateState call costs in a large scene where a minority of
 * the components implement IOnGameStateChanged. BuildScene clears the SceneManager, registers a
 * builder as scene 1 and loads it. The timed loop then only sends states, and a listener just
 * stores the one it receives, so its own work stays tiny.
 */
#include "engine/core/SceneManager.h"
#include "game/core/GameStateManager.h"
#include "game/core/IOnGameStateChanged.h"

#include <benchmark/benchmark.h>

namespace {

using engine::core::Component;
using engine::core::SceneManager;
using scripts::general::GameState;

class Listener : public Component, public scripts::bindings::IOnGameStateChanged {
public:
    void OnGameStateChanged(GameState state) override { last = state; }
    GameState last = GameState::Menu;
};

class Plain : public Component {};

/// A scene of 2,000 components on 500 objects in nested groups; one in four listens to the game state.
void BuildScene() {
    SceneManager::Shutdown();
    SceneManager::Register(1, "bench", [](engine::core::Scene& scene) {
        for (int group = 0; group < 50; ++group) {
            auto& parent = scene.CreateObject("group");
            for (int i = 0; i < 10; ++i) {
                auto& go = scene.CreateObject("object", &parent.transform());
                go.AddComponent<Listener>();
                go.AddComponent<Plain>();
                go.AddComponent<Plain>();
                go.AddComponent<Plain>();
                // Indexes 0, 3, 6 and 9 are switched off: four objects in each group, 200 of the
                // 500, so the scene mixes active and inactive listeners.
                if (i % 3 == 0) go.SetActive(false);
            }
        }
        return true;
    });
    SceneManager::LoadSceneNow(1);
}

void BM_GameStateBroadcast(benchmark::State& state) {
    BuildScene();
    int i = 0;
    for (auto _ : state) {
        // The first call sends Hide, the next Main and so on, so no timed call repeats the state
        // before it.
        scripts::general::GameStateManager::UpdateState((i++ & 1) ? GameState::Main : GameState::Hide);
    }
    state.SetLabel("2000 components, 500 listeners");
    SceneManager::Shutdown();
}
BENCHMARK(BM_GameStateBroadcast)->Unit(benchmark::kMicrosecond);

} // namespace
