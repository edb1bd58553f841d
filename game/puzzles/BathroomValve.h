#pragma once

#include "game/player/InteractableObject.h"

#include <array>

namespace engine::core {
class GameObject;
}

namespace scripts::objects {

/// The bath's valve: opens its close-up; six turns in the right order drain the bath of blood and stop the
/// lightning over it.
class BathroomValve : public InteractableObject {
public:
    engine::core::GameObject* blood = nullptr;
    engine::core::GameObject* lightning = nullptr;
    /// The valve's answer: six inputs, each 0 or 1.
    std::array<int, 6> code{0, 1, 1, 0, 1, 0};

    /// The bath's surface after draining (world y, metres) and its scale then.
    static constexpr float kDrainedY = 5.286f;

    void Interact() override;
    void OnInput(int input);
    int progress() const { return inputIndex; }

private:
    void Drain();
    int inputIndex = 0;
};

} // namespace scripts::objects
