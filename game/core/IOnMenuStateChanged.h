#pragma once

#include "game/core/GameState.h"

namespace scripts::bindings {

/// Receives every menu-state change.
class IOnMenuStateChanged {
public:
    virtual ~IOnMenuStateChanged() = default;
    virtual void OnMenuStateChanged(scripts::general::MenuState state) = 0;
};

} // namespace scripts::bindings
