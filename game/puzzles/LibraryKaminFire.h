#pragma once

#include "game/player/InteractableObject.h"

#include <array>

namespace scripts::objects {

/// The library fireplace's fire: the three gas valves turned in order, each as often as its count, put it
/// out.
class LibraryKaminFire : public InteractableObject {
public:
    /// Turns needed per valve 0, 1, 2 (each at least 1).
    std::array<int, 3> code{2, 3, 1};

    void Interact() override;
    void OnInput(int valveIndex);

private:
    int currentValveIndex = 0;
    int currentValveCounter = 0;
};

} // namespace scripts::objects
