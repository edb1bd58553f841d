/*
 * Mirrors enabled colliders into a Bullet collision world, answers queries against it and turns
 * overlaps into trigger events. Each collider owns its ColliderBody, while the world lists raw
 * pointers to it, so Add and Remove must frame its life. A frame runs in a fixed order: rigid
 * bodies integrate, Sync carries changed transforms and shapes to Bullet, then UpdateTriggers
 * compares this frame's contacts with the last ones and Deliver calls the handlers. Handlers may
 * disable or destroy objects, so event lists are copied and rechecked along the way. Bullet's
 * pairs serve triggers only; solid obstacles are found through Sweep and DeepestPenetration.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

// Broadphase groups: only pairs that can raise trigger events reach the narrow phase.
constexpr int kGroupStatic = 1;
constexpr int kGroupMoving = 2;
constexpr int kGroupTriggerStatic = 4;
constexpr int kGroupTriggerMoving = 8;

int GroupOf(const ColliderBody& b) {
    if (b.trigger) return b.moving ? kGroupTriggerMoving : kGroupTriggerStatic;
    return b.moving ? kGroupMoving : kGroupStatic;
}

// The table must stay symmetric, because Bullet pairs two objects only if each one's mask contains
// the other's group. A static solid (1) and a moving trigger (8) accept each other. Two moving
// solids do not: 2 & (4 | 8) is 0. Two triggers never pair either.
int MaskOf(int group) {
    switch (group) {
    case kGroupStatic:
        return kGroupTriggerMoving;
    case kGroupMoving:
        return kGroupTriggerStatic | kGroupTriggerMoving;
    case kGroupTriggerStatic:
        return kGroupMoving;
    default:
        return kGroupStatic | kGroupMoving;
    }
}

// A plain bool needs no destructor, so it can still be read during static destruction after the
// world is gone.
bool worldGone = false;

// Add stores this pointer. An object without one, such as the probe in OverlapSphere, gives null.
ColliderBody* BodyOf(const btCollisionObject* object) {
    return static_cast<ColliderBody*>(object->getUserPointer());
}

// The layer is read from the game object at query time, so a layer change needs no sync.
bool Accepts(const ColliderBody* body, std::uint32_t mask, bool hitTriggers) {
    if (!body) return false;
    if (body->trigger && !hitTriggers) return false;
    const int layer = body->owner->gameObject().layer();
    return (mask >> layer & 1u) != 0;
}

/// Largest absolute component, for shapes that cannot stretch unevenly.
float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

// Keeps the nearest accepted hit. The needsCollision override replaces Bullet's group test, which
// would drop static solids: a ray's default group is 1 and their mask is 8, so 1 & 8 is 0.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, bool hitTriggers,
                const ColliderBody* ignore)
        : ClosestRayResultCallback(from, to), mask(mask), hitTriggers(hitTriggers), ignore(ignore) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderBody* body = BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return body != ignore && Accepts(body, mask, hitTriggers);
    }
    std::uint32_t mask;
    bool hitTriggers;
    const ColliderBody* ignore;
};

// Collects every hit along the ray, so one collider can appear several times; RaycastAll reduces
// that to one entry each.
struct AllRayCallback : btCollisionWorld::AllHitsRayResultCallback {
    AllRayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, bool hitTriggers)
        : AllHitsRayResultCallback(from, to), mask(mask), hitTriggers(hitTriggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, hitTriggers);
    }
    std::uint32_t mask;
    bool hitTriggers;
};

/// Cosine of the angle between a sweep and a contact's surface below which the contact is only grazed.
constexpr btScalar kGrazing = 0.1f;

// Keeps the first solid obstacle of a moving convex shape. The moving body itself and triggers are
// left out.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), self(self), motion(to - from) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const ColliderBody* body = BodyOf(object);
        return object != self && body && !body->trigger;
    }
    // With a motion of length 2 the limit is -0.2: a head-on hit gives -2 and counts, while a
    // contact at -0.1 is skipped. Skipping returns the current fraction unchanged, so a real
    // obstacle farther along is still found. The normal must be in world space first, because
    // `motion` is.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Touching something the motion leaves behind is no obstacle, nor is grazing a corner that the motion
        // runs past almost along its surface (the push-out of the next move settles the slight overlap).
        if (normal.dot(motion) >= -kGrazing * motion.length()) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_hitCollisionObject = result.m_hitCollisionObject;
        m_hitNormalWorld = normal;
        // Despite its name, Bullet delivers this point in world space.
        m_hitPointWorld = result.m_hitPointLocal;
        return result.m_hitFraction;
    }
    const btCollisionObject* self;
    btVector3 motion;
};

// Finds the one contact with the deepest overlap. `deepest` starts at 0, so points with a gap are
// ignored and `push` stays zero when nothing overlaps.
struct DeepestContactCallback : btCollisionWorld::ContactResultCallback {
    explicit DeepestContactCallback(const btCollisionObject* self) : self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const ColliderBody* body = BodyOf(object);
        return object != self && body && !body->trigger;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -cp.getDistance();
        if (depth > deepest) {
            deepest = depth;
            // The normal points from the second object to the first.
            push = a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
    const btCollisionObject* self;
    float deepest = 0.0f;
    btVector3 push{0, 0, 0};
};

// Gathers the owners of accepted bodies that overlap the probe. One body can report several
// contact points, hence the search before adding.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probe, std::uint32_t mask, bool hitTriggers,
                    std::vector<Collider*>& out)
        : probe(probe), mask(mask), hitTriggers(hitTriggers), out(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet may also report close points that still have a gap; a distance of exactly 0
        // counts as touching.
        if (cp.getDistance() > 0) return 0;
        // The probe may be on either side of the pair.
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        Collider* c = BodyOf(other)->owner;
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return 0;
    }
    const btCollisionObject* probe;
    std::uint32_t mask;
    bool hitTriggers;
    std::vector<Collider*>& out;
};

} // namespace

// The world is created on the first call. Colliders destroyed after it, during program exit, get
// null, so callers must check.
PhysicsWorld* PhysicsWorld::Instance() {
    static PhysicsWorld world;
    return worldGone ? nullptr : &world;
}

PhysicsWorld::PhysicsWorld() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {
    // Only moved bodies get new bounds; Sync updates them one by one.
    world_.setForceUpdateAllAabbs(false);
}

// The flag is set first so that colliders destroyed later no longer call in. Bodies are only
// detached here, since their colliders own them.
PhysicsWorld::~PhysicsWorld() {
    worldGone = true;
    for (ColliderBody* b : bodies_)
        if (b->inBullet) world_.removeCollisionObject(&b->object);
}

// A second call for the same collider does nothing.
void PhysicsWorld::Add(Collider& collider) {
    if (collider.body_) return;
    auto body = std::make_unique<ColliderBody>();
    body->owner = &collider;
    // Bullet and `bodies_` hold the raw address. It stays valid when the unique_ptr moves into the
    // collider, because the body itself does not move.
    body->object.setUserPointer(body.get());
    body->index = bodies_.size();
    bodies_.push_back(body.get());
    collider.body_ = std::move(body);
    // The forced sync builds the shape, picks the group and inserts the body into Bullet.
    Sync(*collider.body_, true);
}

// The order matters. Exits are collected while the contacts still exist, then the contacts are
// erased, because Deliver drops an exit whose contact is still listed. The body is freed before
// delivery, so a handler sees the collider outside the world and a nested Remove returns at once.
void PhysicsWorld::Remove(Collider& collider) {
    if (!collider.body_) return;
    ColliderBody& body = *collider.body_;
    // The overlaps it leaves end now: its partners hear of it before it goes.
    std::vector<Event> exits;
    const unsigned long long id = collider.InstanceId();
    for (const Contact& c : contacts_)
        if (c.triggerId == id || c.otherId == id) exits.push_back({false, c, c.trigger, c.other});
    // Erasing keeps the remaining contacts sorted, which HasContact relies on.
    std::erase_if(contacts_, [id](const Contact& c) { return c.triggerId == id || c.otherId == id; });

    Extract(body);
    // Swap with the last entry instead of shifting: removing index 0 from A, B, C leaves C, B, and
    // C's index becomes 0. `last` may be the body itself, which is harmless.
    ColliderBody* last = bodies_.back();
    bodies_[body.index] = last;
    last->index = body.index;
    bodies_.pop_back();
    collider.body_.reset();
    Deliver(exits);
}

// Adding the same body twice keeps one entry, so it is integrated once per frame. Colliders at or
// below its object may now count as moving, hence the regroup.
void PhysicsWorld::AddRigidbody(Rigidbody& body) {
    if (std::find(rigidbodies_.begin(), rigidbodies_.end(), &body) == rigidbodies_.end())
        rigidbodies_.push_back(&body);
    RegroupTree(body.gameObject());
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& body) {
    std::erase(rigidbodies_, &body);
    RegroupTree(body.gameObject());
}

// Only a forced Sync works out anew whether a collider belongs to a moving body; an ordinary one
// reuses the stored answer.
void PhysicsWorld::RegroupTree(core::GameObject& object) {
    std::vector<Collider*> colliders;
    object.GetComponentsInChildren(colliders, true);
    for (Collider* c : colliders)
        if (c->body_) Sync(*c->body_, true);
}

// Replaces the Bullet shape, with the scale baked into its dimensions. The body must be out of
// Bullet by then, because the old shape is destroyed at once. The shape goes first, since a mesh
// shape points into `meshArrays`, `meshVertices` and the indices held by the old description.
void PhysicsWorld::BuildShape(ColliderBody& body, const Collider::Shape& desc, const glm::vec3& scale) {
    body.shape.reset();
    body.meshArrays.reset();
    body.meshVertices.clear();
    body.shapeDesc = desc;
    body.scale = scale;
    switch (desc.kind) {
    case Collider::Shape::Kind::Box: {
        const glm::vec3 half = glm::abs(desc.size * scale) * 0.5f;
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // Thin boards (doors, shelves) keep their thickness: the rounding margin must fit inside the box.
        const float smallest = std::min({half.x, half.y, half.z});
        // A board 0.04 thick has a half size of 0.02 and gets a margin of 0.005; a 1 m cube would
        // get 0.125 and is capped at 0.04.
        box->setMargin(std::min(0.04f, 0.25f * smallest));
        body.shape = std::move(box);
        break;
    }
    case Collider::Shape::Kind::Sphere: {
        // A Bullet sphere has a single radius, so the largest scale wins. The lower bound keeps a
        // zero scale from giving an empty shape.
        const float r = desc.radius * std::max(MaxAbs(scale.x, scale.y), std::abs(scale.z));
        body.shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
        break;
    }
    case Collider::Shape::Kind::Capsule: {
        const int axis = desc.direction;
        // The two axes across the capsule: for y (1) they are z (2) and x (0). They scale the
        // radius, the long axis scales the height.
        const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
        const float r = std::max(desc.radius * MaxAbs(scale[a1], scale[a2]), 1e-4f);
        const float h = std::max(desc.height * std::abs(scale[axis]), 2.0f * r);
        // Bullet wants the length without the caps. Height 2 and radius 0.5 give 1; with x scaled
        // by 3 the radius is 1.5, the height is raised to 3 and the cylinder shrinks to 0.
        const float cylinder = h - 2.0f * r;
        if (axis == 0)
            body.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (axis == 2)
            body.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        else
            body.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        break;
    }
    case Collider::Shape::Kind::Mesh: {
        // Without triangles `shape` stays null and Insert keeps the body out of Bullet.
        if (!desc.mesh || desc.mesh->indices.empty()) break;
        body.meshVertices.reserve(desc.mesh->vertices.size());
        for (const glm::vec3& v : desc.mesh->vertices)
            body.meshVertices.push_back(v * scale);
        // Bullet reads the indices in place through a non-const pointer. `shapeDesc` holds the
        // shared mesh, so they live as long as the shape. The scaled vertices are the body's own
        // copy and must not be resized while the shape exists.
        auto& indices = const_cast<std::vector<int>&>(desc.mesh->indices);
        body.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices.size() / 3), indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(body.meshVertices.size()), &body.meshVertices[0].x,
            static_cast<int>(sizeof(glm::vec3)));
        body.shape = std::make_unique<btBvhTriangleMeshShape>(body.meshArrays.get(), true);
        break;
    }
    }
    body.object.setCollisionShape(body.shape.get());
}

// The pose must be set before this call, because Bullet computes the broadphase box on insertion.
void PhysicsWorld::Insert(ColliderBody& body) {
    if (body.inBullet || !body.shape) return;
    const int group = GroupOf(body);
    world_.addCollisionObject(&body.object, group, MaskOf(group));
    body.inBullet = true;
}

// Leaving Bullet also drops the pairs and contact manifolds of this object.
void PhysicsWorld::Extract(ColliderBody& body) {
    if (!body.inBullet) return;
    world_.removeCollisionObject(&body.object);
    body.inBullet = false;
}

// Brings one body up to date with its collider and returns early when nothing changed. The
// transform's version number reveals movement, while shape settings and `isTrigger` are compared
// on every call, so edits to them need no notification. `force` rebuilds everything and is used
// when a body joins or its Rigidbody changes.
void PhysicsWorld::Sync(ColliderBody& body, bool force) {
    Collider& c = *body.owner;
    const core::Transform& t = c.transform();
    const bool moved = t.version() != body.version;
    const Collider::Shape desc = c.GetShape();
    const bool trigger = c.isTrigger;
    const bool moving =
        force ? (dynamic_cast<CharacterController*>(&c) || c.attachedRigidbody()) : body.moving;
    // The scale is only read again when the transform moved or the sync is forced.
    const glm::vec3 scale = moved || force ? t.lossyScale() : body.scale;
    const bool reshaped = force || !(desc == body.shapeDesc) || scale != body.scale;
    const bool regrouped = trigger != body.trigger || moving != body.moving;
    if (!moved && !reshaped && !regrouped) return;

    if (reshaped || regrouped) {
        // Bullet keeps per-pair state that depends on shape and group: leave the world and come back.
        Extract(body);
        body.trigger = trigger;
        body.moving = moving;
        if (reshaped) BuildShape(body, desc, scale);
    }
    body.version = t.version();
    btTransform pose;
    if (desc.upright) {
        pose.setIdentity();
        // The centre offset is scaled but not rotated, so the capsule stays upright when its
        // object turns.
        pose.setOrigin(ToBt(t.position() + desc.center * scale));
    } else {
        pose.setRotation(ToBt(t.rotation()));
        pose.setOrigin(ToBt(t.TransformPoint(desc.center)));
    }
    body.object.setWorldTransform(pose);
    // A body that stayed in Bullet needs its box refreshed by hand, because the constructor turned
    // off the automatic update. One that was taken out above, or is new, is inserted again.
    if (body.inBullet)
        world_.updateSingleAabb(&body.object);
    else
        Insert(body);
}

void PhysicsWorld::SyncAll() {
    for (size_t i = 0; i < bodies_.size(); ++i)
        Sync(*bodies_[i], false);
}

// Rigid bodies step first, so the sync picks up the transforms they moved and the triggers see
// this frame's positions.
void PhysicsWorld::Simulate(float deltaTime) {
    if (deltaTime > 0.0f) {
        // A body's step may wake or remove others; walk a copy.
        const std::vector<Rigidbody*> bodies = rigidbodies_;
        // The check against the live list comes before `rb` is used, since an earlier step may
        // have removed it and left the copy with a stale pointer.
        for (Rigidbody* rb : bodies)
            if (std::find(rigidbodies_.begin(), rigidbodies_.end(), rb) != rigidbodies_.end())
                rb->Integrate(deltaTime);
    }
    SyncAll();
    UpdateTriggers();
}

// Rebuilds the set of touching trigger pairs and compares it with last frame's set. Both lists are
// sorted, so one walk finds the entries and exits.
void PhysicsWorld::UpdateTriggers() {
    world_.computeOverlappingPairs();
    dispatcher_.dispatchAllCollisionPairs(world_.getPairCache(), world_.getDispatchInfo(), &dispatcher_);
    scratch_.clear();
    const int manifolds = dispatcher_.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        bool touching = false;
        // A manifold can hold points that are close but still apart, so at least one must have no
        // gap.
        for (int j = 0; j < m->getNumContacts() && !touching; ++j)
            touching = m->getContactPoint(j).getDistance() <= 0.0f;
        if (!touching) continue;
        ColliderBody* a = BodyOf(m->getBody0());
        ColliderBody* b = BodyOf(m->getBody1());
        // Exactly one side must be a trigger. After the swap below `a` is the trigger, which fixes
        // the order of fields in the contact.
        if (!a || !b || a->trigger == b->trigger) continue;
        if (b->trigger) std::swap(a, b);
        // Colliders on the same game object do not trigger each other.
        if (&a->owner->gameObject() == &b->owner->gameObject()) continue;
        scratch_.push_back({a->owner->InstanceId(), b->owner->InstanceId(), a->owner, b->owner});
    }
    // Sorting serves the merge and HasContact; removing duplicates keeps several manifolds of one
    // pair from raising several events.
    std::sort(scratch_.begin(), scratch_.end());
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());

    events_.clear();
    size_t i = 0, j = 0;
    // Old contacts A, B and new contacts B, C give an exit for A, nothing for B and an entry for
    // C.
    while (i < contacts_.size() || j < scratch_.size()) {
        if (j == scratch_.size() || (i < contacts_.size() && contacts_[i] < scratch_[j])) {
            const Contact& c = contacts_[i++];
            events_.push_back({false, c, c.trigger, c.other});
        } else if (i == contacts_.size() || scratch_[j] < contacts_[i]) {
            const Contact& c = scratch_[j++];
            events_.push_back({true, c, c.trigger, c.other});
        } else {
            ++i;
            ++j;
        }
    }
    // The new set must be in place before delivery, because Deliver checks each event against
    // `contacts_`.
    contacts_.swap(scratch_);
    if (events_.empty()) return;
    // Events move to a local list, so a handler that starts another update cannot change the list
    // being walked. Afterwards the larger buffer goes back to `events_` for reuse.
    std::vector<Event> events;
    events.swap(events_);
    Deliver(events);
    events.clear();
    if (events_.capacity() < events.capacity()) events_.swap(events);
}

// Needs `contacts_` sorted.
bool PhysicsWorld::HasContact(const Contact& c) const {
    return std::binary_search(contacts_.begin(), contacts_.end(), c);
}

// Sends each event to the components on the trigger's object, then to those on the other object.
void PhysicsWorld::Deliver(const std::vector<Event>& events) {
    // Local, unlike `components_`, because a handler can cause a nested Deliver. The refs let a
    // component destroyed by an earlier handler be noticed and skipped.
    std::vector<core::Ref<core::Component>> listeners;
    for (const Event& e : events) {
        // A handler may have ended this overlap already (it disabled one side): each entry and exit once.
        if (e.enter != HasContact(e.contact)) continue;
        // Either collider may have been destroyed while the event was waiting.
        Collider* trigger = e.trigger.Get();
        Collider* other = e.other.Get();
        if (!trigger || !other) continue;
        for (int side = 0; side < 2; ++side) {
            Collider& self = side == 0 ? *trigger : *other;
            Collider& partner = side == 0 ? *other : *trigger;
            listeners.clear();
            // Components whose OnDestroy already ran (a scene being torn down) hear nothing more.
            components_.clear();
            self.gameObject().GetComponents(components_);
            for (core::Component* comp : components_)
                listeners.emplace_back(comp);
            for (const auto& ref : listeners) {
                core::Component* comp = ref.Get();
                if (!comp || comp->IsDestroyRequested()) continue;
                if (e.enter)
                    comp->OnTriggerEnter(partner);
                else
                    comp->OnTriggerExit(partner);
            }
        }
    }
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t mask, bool hitTriggers, RaycastHit& hit,
                           const ColliderBody* ignore) {
    const float len = glm::length(direction);
    // Written as negations so that NaN is refused along with zero and negative values.
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) return false;
    // An infinite distance would give an unusable end point, so the ray is cut to a finite length.
    const float distance = std::min(maxDistance, Physics::kMaxRayDistance);
    const glm::vec3 dir = direction / len;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
    RayCallback cb(from, to, mask, hitTriggers, ignore);
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.collider = BodyOf(cb.m_collisionObject)->owner;
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    // Bullet reports a fraction of the ray: 0.2 of a 50 m ray is 10 m. This holds because the
    // direction was normalised first.
    hit.distance = cb.m_closestHitFraction * distance;
    return true;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             std::uint32_t mask, bool hitTriggers, std::vector<RaycastHit>& hits) {
    hits.clear();
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) return 0;
    const float distance = std::min(maxDistance, Physics::kMaxRayDistance);
    const glm::vec3 dir = direction / len;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
    AllRayCallback cb(from, to, mask, hitTriggers);
    world_.rayTest(from, to, cb);
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        Collider* c = BodyOf(cb.m_collisionObjects[i])->owner;
        const float d = cb.m_hitFractions[i] * distance;
        // Keeps the nearest hit per collider: hits at 7 and then 4 on the same mesh leave the one
        // at 4.
        auto same =
            std::find_if(hits.begin(), hits.end(), [c](const RaycastHit& h) { return h.collider == c; });
        if (same != hits.end() && same->distance <= d) continue;
        RaycastHit h{c, ToGlm(cb.m_hitPointWorld[i]), glm::normalize(ToGlm(cb.m_hitNormalWorld[i])), d};
        if (same != hits.end())
            *same = h;
        else
            hits.push_back(h);
    }
    // Equal distances fall back to the instance id, so the order does not depend on how Bullet
    // reports hits.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->InstanceId() < b.collider->InstanceId();
    });
    return static_cast<int>(hits.size());
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t mask, bool hitTriggers,
                                std::vector<Collider*>& results) {
    results.clear();
    // A zero, negative or NaN radius finds nothing.
    if (!(radius > 0.0f)) return 0;
    btSphereShape sphere(radius);
    // The probe is never added to the world, so it can live on the stack and other queries cannot
    // see it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(ToBt(center));
    probe.setWorldTransform(pose);
    OverlapCallback cb(&probe, mask, hitTriggers, results);
    world_.contactTest(&probe, cb);
    // Sorting by instance id makes the result independent of Bullet's reporting order.
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    return static_cast<int>(results.size());
}

bool PhysicsWorld::Sweep(const ColliderBody& body, const glm::vec3& from, const glm::vec3& to,
                         SweepHit& hit) {
    // Only convex shapes can be swept, and this test is what makes the cast below valid; mesh
    // bodies report no hit.
    if (!body.shape || !body.shape->isConvex() || from == to) return false;
    const auto* shape = static_cast<const btConvexShape*>(body.shape.get());
    // Both ends share the body's current rotation, so the shape slides without turning. The body
    // itself is not moved.
    btTransform a = body.object.getWorldTransform(), b = a;
    a.setOrigin(ToBt(from));
    b.setOrigin(ToBt(to));
    SweepCallback cb(a.getOrigin(), b.getOrigin(), &body.object);
    world_.convexSweepTest(shape, a, b, cb, 0.0f);
    if (!cb.hasHit()) return false;
    hit.fraction = cb.m_closestHitFraction;
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    hit.body = BodyOf(cb.m_hitCollisionObject);
    return true;
}

// Returns the shift that resolves the deepest overlap at `center`, or zero without one: sinking
// 0.05 into a level floor gives (0, 0.05, 0). Only one contact is handled per call. The body's
// Bullet transform stays at `center` afterwards, while its broadphase box is not refreshed here.
glm::vec3 PhysicsWorld::DeepestPenetration(ColliderBody& body, const glm::vec3& center) {
    if (!body.shape) return glm::vec3(0.0f);
    btTransform pose = body.object.getWorldTransform();
    pose.setOrigin(ToBt(center));
    body.object.setWorldTransform(pose);
    DeepestContactCallback cb(&body.object);
    world_.contactTest(&body.object, cb);
    return ToGlm(cb.push) * cb.deepest;
}

} // namespace engine::physics
