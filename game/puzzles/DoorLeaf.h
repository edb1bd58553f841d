#pragma once

#include "engine/core/GameObject.h"
#include "game/player/InteractableObject.h"

#include <vector>

namespace engine::core {
class GameObject;
}

namespace scripts::objects {

/// One leaf of a double door or a wardrobe, turned by its manager between its two angles.
class DoorLeaf : public InteractableObject {
public:
    float closedAngle = 0.0f;
    float openedAngle = 90.0f;

    /// Turns this leaf to its open or closed pose (no sound).
    void SetDoorOpened(bool o);
};

/// Turns every active leaf of type T on `manager`'s object and its children to its pose.
template <class T>
void TurnLeaves(engine::core::GameObject& manager, bool opened) {
    std::vector<T*> leaves;
    manager.GetComponentsInChildren(leaves, false);
    for (T* leaf : leaves) leaf->SetDoorOpened(opened);
}

} // namespace scripts::objects
