#pragma once

#include "game/core/GameState.h"

#include <functional>

namespace scripts::general {

/// Holds the process-wide menu state and delivers each change to every IOnMenuStateChanged.
class MenuStateManager {
public:
    static void UpdateState(MenuState newState);
    static bool NowIs(MenuState checkState);
    static MenuState Current();
    static void SetObserver(std::function<void(MenuState)> observer);
    static void Reset();
};

} // namespace scripts::general
