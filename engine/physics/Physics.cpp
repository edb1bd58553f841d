/*
 * Forwards static calls to the single PhysicsWorld, and answers with "nothing hit" or zero once
 * that world has been destroyed at exit. The three Raycast forms end in the first one, which turns
 * the trigger option into a plain bool. Queries see colliders where the last sync put them, so
 * code that moves a transform and queries in the same frame must call SyncTransforms in between.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/GameLoop.h"

namespace engine::physics {
namespace {

// The global flag is read at each query, so changing it affects the next one.
bool HitsTriggers(QueryTriggerInteraction triggers) {
    return triggers == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers
                                                          : triggers == QueryTriggerInteraction::Collide;
}

} // namespace

// `hit` is written only when the result is true.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      LayerMask layerMask, RaycastHit& hit, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Instance();
    return world &&
           world->Raycast(origin, direction, maxDistance, layerMask.value, HitsTriggers(triggers), hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    return Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

int Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        LayerMask layerMask, std::vector<RaycastHit>& hits,
                        QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Instance();
    if (!world) {
        // The list is emptied here too, so old hits never survive a call.
        hits.clear();
        return 0;
    }
    return world->RaycastAll(origin, direction, maxDistance, layerMask.value, HitsTriggers(triggers), hits);
}

int Physics::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                           LayerMask layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Instance();
    if (!world) {
        results.clear();
        return 0;
    }
    return world->OverlapSphere(center, radius, layerMask.value, HitsTriggers(triggers), results);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->SyncAll();
}

// A delta of zero moves no rigid body but still syncs colliders and sends trigger events.
void Physics::Simulate(float deltaTime) {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->Simulate(deltaTime);
}

int Physics::Install() {
    // The lambda reads the delta time on every run, not once when it is installed.
    return platform::GameLoop::AddSystem(platform::GameLoop::Phase::Physics,
                                         [] { Simulate(core::Time::deltaTime()); });
}

int Physics::colliderCount() {
    PhysicsWorld* world = PhysicsWorld::Instance();
    return world ? world->colliderCount() : 0;
}

} // namespace engine::physics
