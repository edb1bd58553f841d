#pragma once

#include "game/player/InteractableObject.h"

namespace scripts::objects {

/// The exit's chained double door: a tap only says what it is; its big lock takes the exit key.
class LastDoorInteractable : public InteractableObject {
public:
    void Interact() override;
};

} // namespace scripts::objects
