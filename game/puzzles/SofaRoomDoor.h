#pragma once

#include "game/puzzles/DoorLeaf.h"

namespace scripts::objects {

/// A leaf of the sofa room's double door.
class SofaRoomDoor : public DoorLeaf {
public:
    void Interact() override;
};

} // namespace scripts::objects
