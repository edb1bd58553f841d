#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace scripts::objects {

/// The altar room's sliding door: moved by its button at any time; the monster's doorway closes it while it
/// is not yet unlocked by the altar pad.
class AltarDoor : public engine::core::Component {
public:
    glm::vec3 soundPoint{0.0f};

    void SetDoorOpened(bool o);
    void ToggleDoor();
    void VeskCloseDoor();
    void Unlock() { unlocked = true; }
    bool isOpen() const { return opened; }
    bool isUnlocked() const { return unlocked; }

private:
    bool opened = false;
    bool unlocked = false;
};

} // namespace scripts::objects
