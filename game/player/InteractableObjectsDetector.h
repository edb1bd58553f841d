#pragma once

#include "engine/core/Object.h"

namespace scripts::objects {
class InteractableObject;
}

namespace scripts::player {

/// The scanner of what the player looks at: ten times a second of game time it casts a ray of kReach
/// metres from the player camera straight ahead; an interactable on the first thing hit becomes the target
/// and every IOnInteractableObjectVisible is told whether there is one.
class InteractableObjectsDetector {
public:
    /// Length of the look ray, metres.
    static constexpr float kReach = 5.0f;
    /// Seconds of game time between two scans.
    static constexpr float kScanInterval = 0.1f;

    /// Schedules the next scan; each scan schedules the one after it, so one call keeps scanning while the
    /// house lives (it pauses with game time).
    static void DoScan();
    /// Acts on the target of the last scan, when there is one and it still exists.
    static void Interact();
    /// The target of the last scan, or nullptr.
    static objects::InteractableObject* current();

private:
    static void Scan();

    static inline engine::core::Ref<objects::InteractableObject> currentInteractableObject;
};

} // namespace scripts::player
