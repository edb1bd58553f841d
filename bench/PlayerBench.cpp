#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/GameLoop.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameStateListener.h"
#include "game/core/GameStateManager.h"
#include "game/core/HouseBuild.h"
#include "game/core/HouseScene.h"
#include "game/core/house/HouseStructure.h"
#include "game/inventory/InventoryHudBuilder.h"
#include "game/player/InteractableObjectsDetector.h"
#include "game/player/Player.h"
#include "game/player/PlayerBuilder.h"
#include "game/ui/UiKit.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using engine::core::SceneManager;
using scripts::general::GameState;
using scripts::general::GameStateManager;

constexpr int kWalkScene = 7;

/// The house's structure from the level layout with the player's body, his HUD and the lying items: what
/// a frame of free play costs the player's side (movement through the house's colliders, the look, the
/// scanner's ray ten times a second and its broadcast, the HUD's pointer pass).
bool BuildWalkHouse(engine::core::Scene& scene) {
    static nlohmann::json layout;
    std::ifstream in(scripts::general::HouseLayoutPath());
    std::stringstream text;
    text << in.rdbuf();
    layout = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (!layout.is_object()) return false;
    scene.CreateObject("GameStateListener").AddComponent<scripts::general::GameStateListener>();
    auto& world = scene.CreateObject("House");
    auto& canvas = scripts::ui::UiKit::Canvas(scene.CreateObject("Canvas"));
    scripts::general::HouseBuild build{scene, layout, world, canvas};
    scripts::general::BuildStructure(build);
    scripts::player::BuildPlayer(build);
    scripts::objects::BuildInventoryHud(build);
    return true;
}

/// Budget: under 0.2 ms a frame (5,000 simulated frames a second) with the player walking in circles
/// in the cell, W held and the mouse turning him 0.6 degrees a frame, so that he keeps sliding along its
/// walls and bars.
void BM_HouseFrameWithPlayerWalking(benchmark::State& state) {
    engine::core::Application::Configure({false, false, false, true, ""});
    engine::core::Prefs::Shared().DeleteAll();
    engine::audio::AudioSystem::Shutdown();
    engine::platform::GameLoop::Reset();
    SceneManager::Shutdown();
    engine::tween::Tweens().KillAll();
    engine::core::Time::Reset();
    engine::input::Input::Reset();
    engine::platform::GameLoop::AddSystem(engine::platform::GameLoop::Phase::Input,
                                          [] { engine::input::Input::BeginFrame(); });
    engine::ui::EventSystem::Install();
    engine::physics::Physics::Install();
    SceneManager::Register(kWalkScene, "walk", BuildWalkHouse);
    if (!SceneManager::LoadSceneNow(kWalkScene)) {
        state.SkipWithError("the house does not build");
        return;
    }
    engine::platform::GameLoop::Step(1.0f / 60.0f);
    GameStateManager::UpdateState(GameState::Main);
    auto* player = scripts::player::Player::get();
    if (!player) {
        state.SkipWithError("the house has no player");
        return;
    }
    engine::input::Input::FeedKey(engine::input::Key::W, true);
    const glm::vec3 start = player->transform().position();
    float walked = 0.0f;
    glm::vec3 last = start;
    for (auto _ : state) {
        engine::input::Input::FeedMouseMove({3.0f, 0.0f});
        engine::platform::GameLoop::Step(1.0f / 60.0f);
        const glm::vec3 now = player->transform().position();
        walked += glm::distance(now, last);
        last = now;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["metres_per_frame"] = benchmark::Counter(walked / static_cast<float>(state.iterations()));
    engine::input::Input::Reset();
    SceneManager::Shutdown();
    engine::platform::GameLoop::Reset();
    engine::tween::Tweens().KillAll();
}
BENCHMARK(BM_HouseFrameWithPlayerWalking)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
