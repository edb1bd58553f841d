#pragma once

#include "game/puzzles/DoorLeaf.h"

namespace scripts::objects {

/// A leaf of the wardrobe in the sofa room.
class SofaRoomSecretDoor : public DoorLeaf {
public:
    void Interact() override;
};

} // namespace scripts::objects
