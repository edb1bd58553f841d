#pragma once

#include "game/player/InteractableObject.h"

#include <vector>

namespace engine::core {
class Transform;
}

namespace scripts::objects {

/// The grating low in the bedroom wall: boxes stand in front of it; once two are moved the rest slide aside
/// and the crowbar can break it open; afterwards every tap crawls through.
class SleepRoomHatchInteractable : public InteractableObject {
public:
    std::vector<engine::core::Transform*> boxes;
    /// Where the sliding boxes end up (world z, metres).
    static constexpr float kBoxesZ = 10.3f;

    void Interact() override;
    void OnBoxMoved();
    bool CanOpen() const { return canOpen; }

private:
    int movedBoxesCount = 0;
    bool canOpen = false;
};

} // namespace scripts::objects
