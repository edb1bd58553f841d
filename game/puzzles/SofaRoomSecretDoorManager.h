#pragma once

#include "game/core/ComponentWithGet.h"

#include <glm/glm.hpp>

namespace scripts::objects {

/// The wardrobe in the sofa room that hides the way on: never locked; every movement counts as the milestone.
class SofaRoomSecretDoorManager : public general::ComponentWithGet<SofaRoomSecretDoorManager> {
public:
    glm::vec3 soundPoint{0.0f};

    void ToggleDoors();
    void OpenDoors() { SetDoorOpened(true); }
    void CloseDoors() { SetDoorOpened(false); }

private:
    void SetDoorOpened(bool opened);
    bool isOpened = false;
};

} // namespace scripts::objects
