#pragma once

#include "game/player/InteractableObject.h"

#include <glm/glm.hpp>

namespace scripts::objects {

/// The first kitchen door: locked until its key is used; the first refusals also bring up the tutorial on
/// dragging items.
class KitchenDoorFirstInteractable : public InteractableObject {
public:
    glm::vec3 soundPoint{0.0f};

    void Interact() override;
    void SetDoorOpened(bool o);
    bool isOpened() const { return opened; }

private:
    bool opened = false;
};

} // namespace scripts::objects
