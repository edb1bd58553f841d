#pragma once

#include "game/puzzles/OneSidedDoor.h"

namespace scripts::objects {

/// The second library door, bolted on the library side (x -0.5 and above).
class LibraryDoorSecond : public OneSidedDoor {
private:
    float openedAngle = 100.0f;
    float closedAngle = 0.0f;

protected:
    bool OnBoltSide(const glm::vec3& playerPosition) const override { return playerPosition.x >= -0.5f; }
    const char* FirstOpeningEvent() const override { return nullptr; }
    float OpenAngle() const override { return openedAngle; }
    float ClosedAngle() const override { return closedAngle; }
    bool SoundBeforeTurn() const override { return true; }
};

} // namespace scripts::objects
