#pragma once

#include "game/player/InteractableObject.h"

namespace scripts::objects {

/// One of the three gas valves beside the library fireplace.
class LibraryValve : public InteractableObject {
public:
    int number = 0;
    void Interact() override;
};

} // namespace scripts::objects
