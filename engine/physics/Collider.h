#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine::physics {

class ColliderBody;
class Rigidbody;

/// Axis-aligned box in world space (metres).
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

/// Base of every collision shape on a game object. A collider is in the physics world while it is enabled on
/// an active object; it follows its object's world position, rotation and scale, synced once per frame in
/// the physics phase (only for objects whose transform moved). Trigger colliders block nothing: they report
/// OnTriggerEnter/OnTriggerExit when a collider of a moving body (a Rigidbody or a CharacterController)
/// starts or stops overlapping them.
class Collider : public core::Component {
public:
    /// What the physics world builds for a collider (local to its object, before the object's scale).
    struct Shape {
        enum class Kind { Box, Sphere, Capsule, Mesh };
        /// Triangles of a mesh collider, shared between copies.
        struct Mesh {
            std::vector<glm::vec3> vertices;
            std::vector<int> indices; ///< three per triangle
        };
        Kind kind = Kind::Box;
        glm::vec3 center{0.0f};
        glm::vec3 size{1.0f}; ///< box: full size (metres)
        float radius = 0.5f;  ///< sphere, capsule (metres)
        float height = 2.0f;  ///< capsule: tip to tip (metres)
        int direction = 1;    ///< capsule axis: 0 x, 1 y, 2 z
        bool upright = false; ///< ignores the object's rotation (the character capsule)
        std::shared_ptr<const Mesh> mesh;

        bool operator==(const Shape& other) const;
    };

    Collider();
    /// Copies the settings; the copy joins the world when its own object wakes.
    Collider(const Collider& other);
    ~Collider() override;

    /// A trigger reports overlaps and blocks nothing. Read at every physics sync.
    bool isTrigger = false;

    /// The shape in the object's local space.
    virtual Shape GetShape() const = 0;
    /// World bounds of the shape as the physics world last synced it (empty while not in the world).
    Bounds bounds() const;
    /// The Rigidbody on this object or its nearest ancestor with one, or nullptr.
    Rigidbody* attachedRigidbody() const;
    /// True while the collider is in the physics world (enabled on an active object).
    bool isInWorld() const { return body_ != nullptr; }
    /// Appends the shape's triangles in world space (current transform): for navigation baking and debugging.
    /// Indices are offset to follow what `vertices` already holds.
    void AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;
    std::unique_ptr<ColliderBody> body_;
};

} // namespace engine::physics
