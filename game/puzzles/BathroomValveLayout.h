#pragma once

#include "game/core/IOnGameStateChanged.h"
#include "game/core/IVisible.h"
#include "game/core/UiComponentWithGet.h"

namespace scripts::objects {

/// The close-up controls of the bath valve: two turns and close.
class BathroomValveLayout : public general::UiComponentWithGet<BathroomValveLayout>,
                            public bindings::IOnGameStateChanged,
                            public bindings::IVisible {
public:
    void OnGameStateChanged(general::GameState state) override;
    void SetVisible(bool visible, bool animate) override;
    void OnInput(int input);
    void Close();
};

} // namespace scripts::objects
