/*
 * Forwards a tap to the lever, which owns the digits, and copies the new value into the text.
 * Start must find the lever before taps count.
 */
#pragma once

#include "engine/core/Object.h"
#include "game/player/InteractableObject.h"

namespace engine::render {
class TextMesh;
}

namespace scripts::objects {

class AltarDoorLeverInteractable;

/// One digit wheel of the altar door's pad.
class AltarDoorLeverDigit : public InteractableObject {
public:
    engine::render::TextMesh* digitText = nullptr;
    // Must be 0 to 2; the lever ignores other values and reports 0 for them.
    int index = 0;

    void Interact() override;

protected:
    void Start() override;

private:
    void UpdateDigit();
    engine::core::Ref<AltarDoorLeverInteractable> leverManager;
};

} // namespace scripts::objects
