#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/platform/GameLoop.h"
#include "engine/tween/TweenEngine.h"
#include "game/core/GameScenes.h"
#include "game/core/GameStateManager.h"
#include "game/monster/Vesk.h"
#include "game/player/Player.h"

#include <benchmark/benchmark.h>

namespace {

using engine::core::SceneManager;
using scripts::general::GameState;
using scripts::general::GameStateManager;

/// The headless house in free play with the monster chasing the player across the nursery: every frame
/// the player measures the monster's walk to him and the monster looks for him and re-aims its agent.
/// Whenever it has closed in to 3 m it is put back to its start, so the chase never ends in a kill.
void BM_HouseFrameWithChase(benchmark::State& state) {
    engine::core::Application::Configure({false, false, false, true, ""});
    engine::core::Prefs::Shared().DeleteAll();
    engine::core::Prefs::Shared().SetInt("pref_intro_was_shown", 1);
    engine::audio::AudioSystem::Shutdown();
    engine::platform::GameLoop::Reset();
    SceneManager::Shutdown();
    engine::tween::Tweens().KillAll();
    engine::core::Time::Reset();
    engine::physics::Physics::Install();
    engine::nav::NavMesh::Install();
    scripts::general::RegisterGameScenes();
    if (!SceneManager::LoadSceneNow(1)) {
        state.SkipWithError("the house scene does not build");
        return;
    }
    for (int i = 0; i < 10; ++i)
        engine::platform::GameLoop::Step(1.0f / 60.0f);
    auto* vesk = SceneManager::FindObjectOfType<scripts::vesk::Vesk>();
    auto* player = scripts::player::Player::get();
    if (!vesk || !player) {
        state.SkipWithError("the house has no monster or no player");
        return;
    }
    // Free play, the player in the monster's room in plain sight.
    GameStateManager::UpdateState(GameState::Main);
    engine::tween::Tweens().KillAll();
    // The nursery runs from x -12.6 to -1.9; the monster starts in its west half.
    const glm::vec3 start = vesk->transform().position();
    player->transform().SetPosition({-3.0f, start.y + 1.0f, start.z - 1.0f});
    vesk->StartVesk();
    long long chasing = 0;
    for (auto _ : state) {
        engine::platform::GameLoop::Step(1.0f / 60.0f);
        if (vesk->state() == scripts::vesk::VeskState::Triggered) ++chasing;
        const glm::vec3 gap = vesk->transform().position() - player->transform().position();
        if (glm::dot(gap, gap) < 9.0f) vesk->ResetPos();
        if (GameStateManager::NowIs(GameState::Killed)) {
            state.SkipWithError("the chase ended in a kill");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["chasing"] =
        benchmark::Counter(static_cast<double>(chasing) / static_cast<double>(state.iterations()));
    SceneManager::Shutdown();
    engine::platform::GameLoop::Reset();
    engine::nav::NavMesh::Clear();
}
BENCHMARK(BM_HouseFrameWithChase)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
