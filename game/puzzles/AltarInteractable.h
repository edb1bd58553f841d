#pragma once

#include "game/player/InteractableObject.h"

namespace scripts::objects {

/// The altar's answer to a tap before the ritual.
class AltarInteractable : public InteractableObject {
public:
    void Interact() override;
};

} // namespace scripts::objects
