/*
 * Turns world-space boxes into colliders under one root object: an unturned box becomes a
 * component of the root itself, while a turned one gets a child that carries its rotation.
 */
#include "game/core/house/HouseSolids.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace scripts::general {

HouseSolids::HouseSolids(engine::core::Transform& parent, const std::string& name, int layer)
    : root_(&engine::core::SceneManager::CreateObject(name, &parent)), layer_(layer) {
    root_->SetLayer(layer);
}

void HouseSolids::AddBox(glm::vec3 center, glm::vec3 size, glm::vec3 euler) {
    ++count_;
    if (euler == glm::vec3(0.0f)) {
        // The house's roots sit at the world origin unturned; the conversion keeps it right if one moves.
        root_->AddComponent<engine::physics::BoxCollider>(root_->transform().InverseTransformPoint(center),
                                                          size);
        return;
    }
    // A collider's box follows its object's axes, so a turned box needs an object of its own; that
    // object sits at the box's centre, which leaves the collider's offset at zero.
    engine::core::GameObject& turned = engine::core::SceneManager::CreateObject("Solid", &root_->transform());
    turned.SetLayer(layer_);
    turned.transform().SetPosition(center);
    turned.transform().SetEulerAngles(euler);
    turned.AddComponent<engine::physics::BoxCollider>(glm::vec3(0.0f), size);
}

} // namespace scripts::general
