#pragma once

#include "game/core/GameState.h"

#include <functional>

namespace scripts::general {

/// Holds the process-wide game state and delivers each change to every IOnGameStateChanged.
class GameStateManager {
public:
    /// Stores `newState` (repeats included) and delivers it to every listener of the loaded scenes.
    static void UpdateState(GameState newState);
    static bool NowIs(GameState checkState);
    static GameState Current();
    /// Told after the value is stored and before the listeners hear it (the trace watches this).
    static void SetObserver(std::function<void(GameState)> observer);
    /// Back to Menu, as in a fresh process; for tests.
    static void Reset();
};

} // namespace scripts::general
