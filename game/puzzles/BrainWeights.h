#pragma once

#include "game/inventory/ActionableObj.h"

namespace engine::core {
class GameObject;
class Transform;
} // namespace engine::core

namespace scripts::objects {

/// The scales in the kitchen: the brain tips the beam, and a second later the sofa room's double door opens.
class BrainWeights : public ActionableObj {
public:
    engine::core::Transform* line = nullptr;
    engine::core::GameObject* brain = nullptr;
    void OnInteract(const InventoryItemInfo* itemInfo) override;
};

} // namespace scripts::objects
