/*
 * Runs a frame as a fixed sequence in which registered systems alternate with scene updates and
 * tweens. The systems sit in one process-wide table, a list per phase, so everything hooked in
 * shares the same loop.
 */
#include "engine/platform/GameLoop.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenEngine.h"

#include <array>
#include <vector>

namespace engine::platform {
namespace {
struct System {
    int id;
    std::function<void()> run;
};
struct Systems {
    std::array<std::vector<System>, 5> phases;
    int nextId = 1;
};
Systems& Sys() {
    static Systems systems;
    return systems;
}
void RunPhase(GameLoop::Phase phase) {
    // Copy: a system may add or remove systems while it runs.
    const auto list = Sys().phases[static_cast<size_t>(phase)];
    // A system removed during this pass still runs in it, and one added to this phase waits for
    // the phase's next run.
    for (const System& s : list) s.run();
}
} // namespace

int GameLoop::AddSystem(Phase phase, std::function<void()> system) {
    const int id = Sys().nextId++;
    Sys().phases[static_cast<size_t>(phase)].push_back({id, std::move(system)});
    return id;
}

void GameLoop::RemoveSystem(int id) {
    for (auto& list : Sys().phases)
        std::erase_if(list, [id](const System& s) { return s.id == id; });
}

void GameLoop::Step(float realDelta) {
    using engine::core::SceneManager;
    using engine::core::Time;
    // Comes first because the tweens below take their deltas from Time.
    Time::BeginFrame(realDelta);
    RunPhase(Phase::Input);
    RunPhase(Phase::UiEvents);
    RunPhase(Phase::Physics);
    SceneManager::RunUpdate();
    engine::tween::Tweens().Update(Time::deltaTime(), Time::unscaledDeltaTime());
    SceneManager::RunLateUpdate();
    RunPhase(Phase::Render);
    SceneManager::EndFrame();
    RunPhase(Phase::AfterFrame);
}

// Ids start again at 1, so one kept from before may now name another system.
void GameLoop::Reset() { Sys() = Systems{}; }

} // namespace engine::platform
