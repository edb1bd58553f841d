#pragma once

#include "engine/core/Component.h"
#include "game/core/IOnGameStateChanged.h"

namespace scripts::general {

/// The house scene's bootstrap: on start it sets 60 frames per second and the state FirstTalking; when the
/// house is left it kills every running tween so that no delayed action of the old house runs later.
class GameStateListener : public engine::core::Component, public bindings::IOnGameStateChanged {
public:
    void OnGameStateChanged(GameState state) override;

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace scripts::general
