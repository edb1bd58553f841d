#pragma once

#include "engine/tween/Curve.h"
#include "game/inventory/ActionableObj.h"

#include <glm/glm.hpp>

namespace engine::core {
class GameObject;
class Transform;
} // namespace engine::core

namespace scripts::objects {

/// The exit's big lock: the exit key drops the lock and the chains, the doors swing open and the ending
/// begins.
class LastDoorActionable : public ActionableObj {
public:
    engine::core::Transform* chainTopLeft = nullptr;
    engine::core::Transform* chainTopRight = nullptr;
    engine::core::Transform* chainBotLeft = nullptr;
    engine::core::Transform* chainBotRight = nullptr;
    /// The easing of the falling chains.
    engine::tween::Curve curve;
    engine::core::GameObject* lockObj = nullptr;
    engine::core::Transform* doorL = nullptr;
    engine::core::Transform* doorR = nullptr;

    void OnInteract(const InventoryItemInfo* itemInfo) override;

private:
    void ShowChainsAnimations();
    void StartDoorAnim();
    glm::vec3 savedLockPos{0.0f};
};

} // namespace scripts::objects
