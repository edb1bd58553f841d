/*
 * Keeps one shared target, refreshed by a self-renewing timer: DoScan delays Scan, which finds the
 * target, reports it and calls DoScan again. Interact and current work on the latest scan's
 * result, not on a fresh ray. The reference follows the object's life, so a target destroyed
 * between scans is not acted on.
 */
#include "game/player/InteractableObjectsDetector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/Broadcast.h"
#include "game/core/IOnInteractableObjectVisible.h"
#include "game/core/Utils.h"
#include "game/monster/VeskDoorOpener.h"
#include "game/player/InteractableObject.h"
#include "game/player/Player.h"

namespace scripts::player {

void InteractableObjectsDetector::DoScan() {
    // Each call starts a chain of its own, so a second call from outside would double the scans.
    util::Utils::Delayed(kScanInterval, &InteractableObjectsDetector::Scan);
}

void InteractableObjectsDetector::Scan() {
    // Cleared first, so a miss, an absent player or a rejected hit all end with no target.
    currentInteractableObject.Reset();
    const Player* player = Player::get();
    if (const engine::render::Camera* cam = player ? player->cam : nullptr) {
        // Only the camera's pose is used, so scanning goes on from it while Player has switched
        // its object off, as in Hide.
        const engine::core::Transform& view = cam->transform();
        engine::physics::RaycastHit hit;
        if (engine::physics::Physics::Raycast(view.position(), view.forward(), kReach,
                                              engine::physics::LayerMask::kDefaultRaycastLayers, hit)) {
            const engine::core::GameObject& target = *hit.gameObject();
            // A doorway volume of the monster is no target, even where it lies over a door.
            auto* interactable =
                util::Utils::GetComponentHereOrFromChild<objects::InteractableObject>(target);
            if (interactable && !target.GetComponent<vesk::VeskDoorOpener>())
                currentInteractableObject = interactable;
        }
    }
    // Sent at every scan, changed or not, and after the target is set; HandButton relies on the
    // repeat to apply a new game state.
    general::Broadcast::To<bindings::IOnInteractableObjectVisible>(
        [](bindings::IOnInteractableObjectVisible& l) {
            l.OnInteractableObjectVisible(currentInteractableObject.IsAlive());
        });
    DoScan();
}

void InteractableObjectsDetector::Interact() {
    if (currentInteractableObject.IsAlive()) currentInteractableObject->Interact();
}

objects::InteractableObject* InteractableObjectsDetector::current() {
    return currentInteractableObject.Get();
}

} // namespace scripts::player
