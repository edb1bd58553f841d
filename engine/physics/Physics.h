#pragma once

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::physics {

/// Whether one query may hit trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// The physics world's queries and its per-frame step. There is one world per process; colliders join it
/// when they are enabled on active objects and leave it when disabled or destroyed.
class Physics {
public:
    /// Project-wide: queries that say UseGlobal hit trigger colliders when this is true (the default).
    static inline bool queriesHitTriggers = true;
    /// Acceleration of rigid bodies that use gravity (metres per second squared).
    static inline glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    /// Longest ray a query casts (metres); longer distances, infinity included, are cut to this.
    static constexpr float kMaxRayDistance = 100000.0f;

    /// Casts a ray from `origin` along `direction` (any length but zero) up to `maxDistance` metres against
    /// the colliders on layers in `layerMask`; fills `hit` with the nearest one. False when nothing is hit.
    /// Rays that start inside a solid shape do not hit that shape.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        LayerMask layerMask, RaycastHit& hit,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kMaxRayDistance,
                        LayerMask layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// True when the ray hits anything (no hit details).
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = kMaxRayDistance,
                        LayerMask layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider the ray hits (one hit each, the nearest on it), nearest first; replaces `hits`'
    /// contents. Returns the number of hits.
    static int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                          LayerMask layerMask, std::vector<RaycastHit>& hits,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders on layers in `layerMask` that overlap the sphere (world centre, radius in metres), in the
    /// order they joined the world; replaces `results`' contents. Returns their number.
    static int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                             LayerMask layerMask = LayerMask::kAllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Brings every collider whose transform moved since the last sync to its object's pose.
    static void SyncTransforms();
    /// One physics frame of `deltaTime` seconds: rigid bodies move, colliders sync, trigger enter and exit
    /// events are sent.
    static void Simulate(float deltaTime);
    /// Hooks Simulate(scaled delta time) into the game loop's physics phase. Returns the system id.
    static int Install();
    /// Number of colliders in the world.
    static int colliderCount();
};

} // namespace engine::physics
