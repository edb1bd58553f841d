#pragma once

#include "game/core/GameState.h"

namespace scripts::bindings {

/// Receives every game-state change (the value is the state stored at the moment of the call).
class IOnGameStateChanged {
public:
    virtual ~IOnGameStateChanged() = default;
    virtual void OnGameStateChanged(scripts::general::GameState state) = 0;
};

} // namespace scripts::bindings
