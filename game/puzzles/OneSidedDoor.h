#pragma once

#include "game/player/InteractableObject.h"

#include <glm/glm.hpp>

namespace scripts::objects {

/// A door bolted on one side: from the far side it is locked until it has once been opened from the bolt
/// side; from then on it opens from both sides. It keeps its own open flag, which SetDoorOpened does not
/// write (a tap toggles from the flag, not from the pose).
class OneSidedDoor : public InteractableObject {
public:
    glm::vec3 soundPoint{0.0f};

    void Interact() override;
    void SetDoorOpened(bool o);
    bool isOpened() const { return opened; }
    bool isUnbolted() const { return canBeOpened; }

protected:
    /// True when the player stands on the bolt side.
    virtual bool OnBoltSide(const glm::vec3& playerPosition) const = 0;
    /// The analytics event of the first opening, or nullptr.
    virtual const char* FirstOpeningEvent() const { return nullptr; }
    virtual float OpenAngle() const = 0;
    virtual float ClosedAngle() const = 0;
    /// Whether the door's sound starts before its turn (the order differs between the house's doors).
    virtual bool SoundBeforeTurn() const { return false; }

private:
    bool opened = false;
    bool canBeOpened = false;
};

} // namespace scripts::objects
