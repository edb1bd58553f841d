/*
 * Gives the bot its view of the running game: the player's pose, the inventory, what is shown or
 * targeted, free sight lines and the monster. Each call looks up the live objects anew, so a
 * missing player or inventory gives zero, false or an empty sense instead of a crash. ClearLine is
 * the shared sight test, used here by Monster from the player's eye.
 */
#include "game/bot/BotSenses.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/inventory/InventoryItemInfo.h"
#include "game/inventory/InventoryManager.h"
#include "game/monster/Vesk.h"
#include "game/player/InteractableObject.h"
#include "game/player/InteractableObjectsDetector.h"
#include "game/player/Player.h"
#include "game/player/PlayerController.h"
#include "game/player/TakeableObj.h"

#include <cmath>

namespace scripts::bot {

using engine::core::GameObject;

player::Player* BotSenses::player() {
    return player::Player::get();
}

// The player's transform sits one metre above the soles, hence the subtraction.
glm::vec3 BotSenses::Feet() {
    const player::Player* p = player();
    return p ? p->transform().position() - glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f);
}

glm::vec3 BotSenses::Eye() {
    const player::Player* p = player();
    if (!p) return glm::vec3(0.0f);
    // Without a camera the eye is 0.6 m above the transform, which is 1.6 m above the feet.
    return p->cam ? p->cam->transform().position() : p->transform().position() + glm::vec3(0.0f, 0.6f, 0.0f);
}

float BotSenses::Yaw() {
    const player::Player* p = player();
    return p ? p->transform().eulerAngles().y : 0.0f;
}

float BotSenses::Pitch() {
    const player::Player* p = player();
    if (!p || !p->cam) return 0.0f;
    const float x = p->cam->transform().localEulerAngles().x;
    // Euler angles may come as 0 to 360; 350 becomes -10, so that the pitch is signed around
    // level.
    return x > 180.0f ? x - 360.0f : x;
}

// Zero means that there is no controller to turn the view, so check it before dividing by it.
float BotSenses::DegreesPerPixel() {
    const player::Player* p = player();
    const auto* controller = p ? p->gameObject().GetComponent<player::PlayerController>() : nullptr;
    if (!controller) return 0.0f;
    return engine::input::Input::kMouseAxisPerPixel * controller->camSpeed * controller->sensitivity;
}

bool BotSenses::Carries(const std::string& analyticName) {
    const auto* inventory = objects::InventoryManager::get();
    if (!inventory) return false;
    for (const auto* item : inventory->carried())
        if (item && item->analyticName == analyticName) return true;
    return false;
}

int BotSenses::CarriedCount() {
    const auto* inventory = objects::InventoryManager::get();
    return inventory ? static_cast<int>(inventory->carried().size()) : 0;
}

bool BotSenses::Shown(const GameObject* object) {
    return object && object->activeInHierarchy() && engine::ui::CanvasGroup::AlphaInHierarchy(*object) > 0.0f;
}

// Either object may be the ancestor of the other, since the interactable part can sit above or
// below the object asked about.
bool BotSenses::Targets(const GameObject& target) {
    const objects::InteractableObject* current = player::InteractableObjectsDetector::current();
    if (!current) return false;
    const engine::core::Transform& t = current->transform();
    return &t == &target.transform() || t.IsChildOf(target.transform()) || target.transform().IsChildOf(t);
}

// With a target, the first thing hit must belong to its hierarchy; with null, any hit blocks the
// line. Meeting nothing counts as clear in both cases.
bool BotSenses::ClearLine(const glm::vec3& from, const glm::vec3& to, const GameObject* target) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    // Points this close have no usable direction, and dividing by the length would spoil the ray.
    if (length < 0.001f) return true;
    engine::physics::RaycastHit hit;
    // The ray runs 5 cm past the end, so a surface lying right at the aimed point is still hit.
    if (!engine::physics::Physics::Raycast(from, d / length, hit, length + 0.05f)) return true;
    if (!target || !hit.collider) return false;
    const engine::core::Transform& t = hit.collider->transform();
    return &t == &target->transform() || t.IsChildOf(target->transform()) || target->transform().IsChildOf(t);
}

glm::vec3 BotSenses::Centre(const GameObject& object) {
    if (const auto* collider = object.GetComponentInChildren<engine::physics::Collider>(true)) {
        const auto b = collider->bounds();
        // An item lying on a table is looked at half way up its upper half, not where the table top cuts
        // through its middle.
        const float lift = object.GetComponent<objects::TakeableObj>() ? b.size().y * 0.25f : 0.0f;
        // For an item 0.2 m tall the lift is 0.05 m, three quarters of the way up. Bounds without
        // size say nothing about the place, so the transform's position is used instead.
        if (b.size() != glm::vec3(0.0f)) return b.center() + glm::vec3(0.0f, lift, 0.0f);
    }
    return object.transform().position();
}

// A null monster or one about to be destroyed counts as not present.
MonsterSense BotSenses::Monster(const vesk::Vesk* monster) {
    MonsterSense sense;
    const player::Player* p = player();
    if (!p || !monster || monster->IsDestroyRequested()) return sense;
    sense.present = true;
    sense.distance = p->distanceToVesk;
    const glm::vec3 at = monster->transform().position();
    // The monster's own body lets rays through, so a free line is one that meets nothing on the way.
    sense.seen = ClearLine(Eye(), at + glm::vec3(0.0f, 1.8f, 0.0f), nullptr);
    sense.heard = sense.distance < kHearing;
    // The position is filled in only when the monster is seen or heard, while `distance` is set
    // whenever it is present; check those flags before using the position.
    if (sense.seen || sense.heard) sense.position = at;
    return sense;
}

} // namespace scripts::bot
