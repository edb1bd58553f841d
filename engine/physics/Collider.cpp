/*
 * Ties a component's enabled state to its place in the physics world and turns its shape into
 * triangles. Enabling has PhysicsWorld create `body_`, disabling or destruction has it released,
 * so a null `body_` means the collider is outside the world. World bounds come from that body as
 * last synced, while the triangle output works from GetShape and the current transform and needs
 * no body.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>

namespace engine::physics {
namespace {

constexpr int kRings = 6;    // latitude bands of the sphere and capsule outlines
constexpr int kSegments = 8; // longitude steps

/// Appends a UV sphere of unit radius whose upper half is lifted by `lift` and lower half lowered by it
/// (a capsule along y), mapped through `toWorld` after `local`.
void AppendRoundShape(float radius, float lift, int axis, const glm::vec3& center, const glm::mat4& toWorld,
                      std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    const int base = static_cast<int>(vertices.size());
    constexpr float kPi = 3.14159265358979f;
    // `r` runs to kRings inclusive, which gives 7 rows of 8 vertices, 56 in all; each pole is a
    // whole row of practically coincident points.
    for (int r = 0; r <= kRings; ++r) {
        const float phi = kPi * static_cast<float>(r) / kRings;
        const float y = std::cos(phi);
        const float ring = std::sin(phi);
        for (int s = 0; s < kSegments; ++s) {
            const float theta = 2.0f * kPi * static_cast<float>(s) / kSegments;
            glm::vec3 p(ring * std::cos(theta) * radius, y * radius + (y >= 0 ? lift : -lift),
                        ring * std::sin(theta) * radius);
            // Put the capsule's long axis where it belongs.
            if (axis == 0) p = {p.y, p.z, p.x};
            // Both swaps are cyclic, so they turn the outline without mirroring it and the
            // triangle winding is kept.
            if (axis == 2) p = {p.z, p.x, p.y};
            vertices.push_back(glm::vec3(toWorld * glm::vec4(center + p, 1.0f)));
        }
    }
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            const int a = base + r * kSegments + s;
            // The modulo closes the seam: segment 7 joins back to segment 0.
            const int b = base + r * kSegments + (s + 1) % kSegments;
            const int c = a + kSegments, d = b + kSegments;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
}

} // namespace

// Meshes compare by pointer, not by content. PhysicsWorld::Sync uses the result to decide whether
// the Bullet shape must be rebuilt.
bool Collider::Shape::operator==(const Shape& o) const {
    return kind == o.kind && center == o.center && size == o.size && radius == o.radius &&
           height == o.height && direction == o.direction && upright == o.upright && mesh == o.mesh;
}

Collider::Collider() = default;

Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

// The world keeps raw pointers to the body, so the body must leave it before `body_` is freed.
// Instance returns null once the world itself has been destroyed at exit.
Collider::~Collider() {
    if (body_)
        if (PhysicsWorld* world = PhysicsWorld::Instance()) world->Remove(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->Remove(*this);
}

Bounds Collider::bounds() const {
    // A mesh collider without triangles has a body but no shape.
    if (!body_ || !body_->shape) return {};
    btVector3 lo, hi;
    body_->shape->getAabb(body_->object.getWorldTransform(), lo, hi);
    return {ToGlm(lo), ToGlm(hi)};
}

Rigidbody* Collider::attachedRigidbody() const {
    // A disabled Rigidbody does not end the search; the walk goes on to the parents.
    for (const core::Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->enabled()) return rb;
    return nullptr;
}

void Collider::AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    const Shape s = GetShape();
    const core::Transform& t = transform();
    // The upright case leaves rotation out, as Sync does for the Bullet pose.
    const glm::mat4 toWorld = s.upright
                                  ? glm::scale(glm::translate(glm::mat4(1.0f), t.position()), t.lossyScale())
                                  : t.localToWorldMatrix();
    const int base = static_cast<int>(vertices.size());
    switch (s.kind) {
    case Shape::Kind::Box: {
        const glm::vec3 h = s.size * 0.5f;
        // Bits 0, 1 and 2 of `i` pick the side on x, y and z: 5 (binary 101) gives +x, -y, +z.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
            vertices.push_back(glm::vec3(toWorld * glm::vec4(s.center + corner, 1.0f)));
        }
        // Two triangles per face, each face wound the same way seen from outside.
        static constexpr std::array<int, 36> kFaces = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                                       2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
        for (int f : kFaces)
            indices.push_back(base + f);
        break;
    }
    case Shape::Kind::Sphere:
        AppendRoundShape(s.radius, 0.0f, 1, s.center, toWorld, vertices, indices);
        break;
    case Shape::Kind::Capsule:
        // The lift is half the straight part: height 2 and radius 0.5 give 0.5, so the tips lie 1
        // from the centre. A height below two radii gives a sphere.
        AppendRoundShape(s.radius, std::max(0.0f, s.height * 0.5f - s.radius), s.direction, s.center, toWorld,
                         vertices, indices);
        break;
    case Shape::Kind::Mesh:
        if (!s.mesh) break;
        for (const glm::vec3& v : s.mesh->vertices)
            vertices.push_back(glm::vec3(toWorld * glm::vec4(v, 1.0f)));
        for (int i : s.mesh->indices)
            indices.push_back(base + i);
        break;
    }
}

} // namespace engine::physics
