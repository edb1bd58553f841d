#pragma once

#include "game/player/InteractableObject.h"

#include <glm/glm.hpp>

namespace scripts::objects {

/// A box in front of the bedroom grating: a tap pushes it aside, once.
class SleepRoomBox : public InteractableObject {
public:
    glm::vec3 targetPos{0.0f};
    glm::vec3 targetRotation{0.0f};
    void Interact() override;
};

} // namespace scripts::objects
