#pragma once

#include "game/player/InteractableObject.h"

#include <glm/glm.hpp>

namespace scripts::objects {

/// The attic door: locked until the attic key is used on it.
class AtticDoorInteractable : public InteractableObject {
public:
    glm::vec3 soundPoint{0.0f};

    void Interact() override;
    void SetDoorOpened(bool o);
    bool isOpened() const { return opened; }

private:
    bool opened = false;
};

} // namespace scripts::objects
