#pragma once

#include "game/player/InteractableObject.h"

#include <glm/glm.hpp>

namespace scripts::objects {

/// The metal library door with the eye scanner: "Door is closed" until the scan has passed.
class LibraryDoorFirstInteractable : public InteractableObject {
public:
    glm::vec3 soundPoint{0.0f};

    void Interact() override;
    void SetDoorOpened(bool o);
    bool isOpened() const { return opened; }

private:
    bool opened = false;
};

} // namespace scripts::objects
