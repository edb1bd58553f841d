#pragma once

#include "game/player/InteractableObject.h"

namespace scripts::objects {

/// One of the four levers of the attic panel.
class MorgueLever : public InteractableObject {
public:
    int index = 0;
    void Interact() override;
};

} // namespace scripts::objects
