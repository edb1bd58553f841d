#pragma once

#include "game/puzzles/OneSidedDoor.h"

namespace scripts::objects {

/// The second kitchen door, bolted on the kitchen side (z 3.5 and below).
class KitchenDoorSecond : public OneSidedDoor {
protected:
    bool OnBoltSide(const glm::vec3& playerPosition) const override { return playerPosition.z <= 3.5f; }
    const char* FirstOpeningEvent() const override { return "Этап/Открыта дверь 2 на кухню"; }
    float OpenAngle() const override { return 86.0f; }
    float ClosedAngle() const override { return 180.0f; }
    bool SoundBeforeTurn() const override { return false; }
};

} // namespace scripts::objects
