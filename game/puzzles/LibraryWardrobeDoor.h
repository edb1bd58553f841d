#pragma once

#include "game/puzzles/DoorLeaf.h"

namespace scripts::objects {

/// A leaf of the library wardrobe.
class LibraryWardrobeDoor : public DoorLeaf {
public:
    void Interact() override;
};

} // namespace scripts::objects
