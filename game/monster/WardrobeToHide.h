#pragma once

#include "engine/core/Object.h"
#include "game/player/InteractableObject.h"

namespace engine::core {
class GameObject;
class Transform;
} // namespace engine::core

namespace scripts::objects {

/// A wardrobe the player can hide in: used in free play it opens and closes again with the left leaf ajar
/// while the cut-scene camera glides inside (state Hide); used again it opens and shuts and the camera
/// glides back to the player's eyes (back to Main). A repeated use in the same state does nothing.
class WardrobeToHide : public InteractableObject {
public:
    WardrobeToHide() = default;
    WardrobeToHide(const WardrobeToHide&) = default;

    /// The viewpoint inside this wardrobe (position and rotation of the hidden view).
    engine::core::Transform* target = nullptr;
    /// The door leaves, turning about their vertical axes: shut at 0, the left opens to -100, the right to
    /// +100.
    engine::core::Transform* leftDoor = nullptr;
    engine::core::Transform* rightDoor = nullptr;

    /// The viewpoint of the wardrobe used last (shared by all wardrobes), or nullptr.
    static engine::core::Transform* lookTarget();

    void Interact() override;
    /// Opens both leaves wide, then closes them, the left one 23 degrees ajar unless `fullClose`; 1.4 s.
    void ToggleDoors(bool fullClose);

    bool nowEntersWardrobe() const { return nowEnters; }
    bool nowExitsWardrobe() const { return nowExits; }

private:
    static inline engine::core::Ref<engine::core::GameObject> lookTargetObject;

    bool nowEnters = false;
    bool nowExits = false;
};

} // namespace scripts::objects
