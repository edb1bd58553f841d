#include "game/core/GameStateManager.h"

#include "game/core/Broadcast.h"
#include "game/core/IOnGameStateChanged.h"

namespace scripts::general {
namespace {
GameState gameState = GameState::Menu;
std::function<void(GameState)> gameObserver;
} // namespace

void GameStateManager::UpdateState(GameState newState) {
    gameState = newState;
    if (gameObserver) gameObserver(newState);
    // Each listener reads the stored value at its own call, so after a nested change the rest hear the newer one.
    Broadcast::To<bindings::IOnGameStateChanged>(
        [](bindings::IOnGameStateChanged& l) { l.OnGameStateChanged(gameState); });
}

bool GameStateManager::NowIs(GameState checkState) { return gameState == checkState; }
GameState GameStateManager::Current() { return gameState; }
void GameStateManager::SetObserver(std::function<void(GameState)> observer) { gameObserver = std::move(observer); }
void GameStateManager::Reset() { gameState = GameState::Menu; }

} // namespace scripts::general
