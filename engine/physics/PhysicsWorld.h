#pragma once

// Private to engine/physics: the Bullet collision world behind the Physics API.

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

namespace engine::physics {

class Rigidbody;

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

/// The Bullet side of one collider in the world.
class ColliderBody {
public:
    Collider* owner = nullptr;
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    std::vector<glm::vec3> meshVertices; // scaled copy the mesh shape points into
    Collider::Shape shapeDesc;           // what `shape` was built from
    glm::vec3 scale{1.0f};               // object scale `shape` was built for
    unsigned long long version = ~0ull;  // transform version last synced
    bool trigger = false;
    bool moving = false;   // on a Rigidbody or a character capsule: takes part in trigger events
    bool inBullet = false; // has a shape and sits in the Bullet world
    size_t index = 0;      // in PhysicsWorld::bodies_
};

/// One sweep result of a convex shape.
struct SweepHit {
    float fraction = 1.0f; ///< of the motion, 0..1
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; ///< unit, facing the moving shape
    ColliderBody* body = nullptr;
};

/// The process's collision world: colliders, rigid bodies, trigger contacts and the queries on them.
class PhysicsWorld {
public:
    /// The world, or nullptr once it was torn down at exit.
    static PhysicsWorld* Instance();
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Add(Collider& collider);
    /// Takes the collider out and sends trigger exits for every overlap it had.
    void Remove(Collider& collider);
    void AddRigidbody(Rigidbody& body);
    void RemoveRigidbody(Rigidbody& body);
    /// Re-reads which colliders at or below `object` belong to moving bodies.
    void RegroupTree(core::GameObject& object);

    void SyncAll();
    /// Brings one body to its collider's shape and pose (`force`: even if the transform did not move).
    void Sync(ColliderBody& body, bool force);
    void Simulate(float deltaTime);
    void UpdateTriggers();

    /// Nearest hit of the ray; `ignore` (may be null) is left out.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t mask,
                 bool hitTriggers, RaycastHit& hit, const ColliderBody* ignore = nullptr);
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t mask,
                   bool hitTriggers, std::vector<RaycastHit>& hits);
    int OverlapSphere(const glm::vec3& center, float radius, std::uint32_t mask, bool hitTriggers,
                      std::vector<Collider*>& results);
    /// Sweeps `body`'s convex shape (kept at its rotation) from `from` to `to` (world centres) against solid
    /// colliders, itself left out. Hits whose normal does not oppose the motion are ignored.
    bool Sweep(const ColliderBody& body, const glm::vec3& from, const glm::vec3& to, SweepHit& hit);
    /// The push that takes `body`, placed at `center`, out of the deepest solid collider it is inside;
    /// zero when it is free.
    glm::vec3 DeepestPenetration(ColliderBody& body, const glm::vec3& center);

    int colliderCount() const { return static_cast<int>(bodies_.size()); }

private:
    struct Contact {
        unsigned long long triggerId;
        unsigned long long otherId;
        Collider* trigger;
        Collider* other;
        bool operator<(const Contact& o) const {
            return triggerId != o.triggerId ? triggerId < o.triggerId : otherId < o.otherId;
        }
        bool operator==(const Contact& o) const { return triggerId == o.triggerId && otherId == o.otherId; }
    };
    struct Event {
        bool enter;
        Contact contact;
        core::Ref<Collider> trigger;
        core::Ref<Collider> other;
    };

    void BuildShape(ColliderBody& body, const Collider::Shape& desc, const glm::vec3& scale);
    void Insert(ColliderBody& body);
    void Extract(ColliderBody& body);
    void Deliver(const std::vector<Event>& events);
    bool HasContact(const Contact& c) const;

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    std::vector<ColliderBody*> bodies_;
    std::vector<Rigidbody*> rigidbodies_;
    std::vector<Contact> contacts_; // current trigger overlaps, sorted
    std::vector<Contact> scratch_;
    std::vector<Event> events_;
    std::vector<core::Component*> components_; // scratch of Deliver
};

} // namespace engine::physics
