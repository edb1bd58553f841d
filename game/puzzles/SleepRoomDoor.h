#pragma once

#include "game/player/InteractableObject.h"

#include <glm/glm.hpp>

namespace scripts::objects {

/// The bedroom door: never locked.
class SleepRoomDoor : public InteractableObject {
public:
    glm::vec3 soundPoint{0.0f};

    void Interact() override;
    void SetDoorOpened(bool o);

private:
    bool opened = false;
};

} // namespace scripts::objects
