#pragma once

#include "game/core/ComponentWithGet.h"

namespace scripts::objects {

/// The sofa room's double door: locked until the brain lies on the scales.
class SofaRoomDoorManager : public general::ComponentWithGet<SofaRoomDoorManager> {
public:
    void Unlock() { canBeOpened = true; }
    void ToggleDoors();
    /// Open or shut the leaves without sound or lock test (for the monster's doorway volumes).
    void OpenDoors() { UpdateDoorsState(true); }
    void CloseDoors() { UpdateDoorsState(false); }
    bool isOpen() const { return isOpened; }

private:
    void UpdateDoorsState(bool opened);
    bool canBeOpened = false;
    bool isOpened = false;
};

} // namespace scripts::objects
