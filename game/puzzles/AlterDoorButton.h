#pragma once

#include "game/player/InteractableObject.h"

namespace scripts::objects {

/// The button beside the altar door: moves the door at any time.
class AlterDoorButton : public InteractableObject {
public:
    void Interact() override;
};

} // namespace scripts::objects
