#pragma once

#include "game/puzzles/OneSidedDoor.h"

namespace scripts::objects {

/// The bathroom door, bolted on the bathroom side (x -2.8 and below).
class BathroomDoor : public OneSidedDoor {
private:
    float openedAngle = -95.0f;
    float closedAngle = 0.0f;

protected:
    bool OnBoltSide(const glm::vec3& playerPosition) const override { return playerPosition.x <= -2.8f; }
    const char* FirstOpeningEvent() const override { return "Этап/Открыта дверь в ванную"; }
    float OpenAngle() const override { return openedAngle; }
    float ClosedAngle() const override { return closedAngle; }
    bool SoundBeforeTurn() const override { return false; }
};

} // namespace scripts::objects
