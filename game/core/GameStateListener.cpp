#include "game/core/GameStateListener.h"

#include "engine/core/Application.h"
#include "engine/tween/TweenEngine.h"
#include "game/core/GameStateManager.h"

namespace scripts::general {

void GameStateListener::OnGameStateChanged(GameState) {}

void GameStateListener::Start() {
    engine::core::Application::SetTargetFrameRate(60);
    GameStateManager::UpdateState(GameState::FirstTalking);
}

void GameStateListener::OnDestroy() { engine::tween::Tweens().KillAll(false); }

} // namespace scripts::general
