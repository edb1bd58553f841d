#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace engine::core {

class GameObject;

/// Euler angles (degrees, applied z, then x, then y) to a rotation: q = qy * qx * qz.
glm::quat EulerToQuat(const glm::vec3& eulerDegrees);
/// A rotation to Euler angles (degrees, z-x-y order), each angle in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& rotation);
/// An angle in degrees wrapped into [0, 360).
float WrapAngle(float degrees);

/// Position, rotation and scale of a game object in the tree of transforms. Left-handed, y up, metres.
/// World values are computed from the chain of parents on demand.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local pose, relative to the parent (the world when there is none).
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    /// Local Euler angles in degrees, each read back in [0, 360).
    glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& e) { SetLocalRotation(EulerToQuat(e)); }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);

    // World pose.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    /// World Euler angles in degrees, each read back in [0, 360).
    glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(const glm::vec3& e) { SetRotation(EulerToQuat(e)); }
    /// Product of the scales up the chain (exact only without rotated, non-uniform parents).
    glm::vec3 lossyScale() const;

    /// World directions of the local +z, +x and +y axes.
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    void SetForward(const glm::vec3& direction);
    /// Turns so that forward points at `target`, keeping `worldUp` up as far as possible.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    /// Adds Euler angles (degrees) in local space (`worldSpace` false) or about world axes.
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void Translate(const glm::vec3& delta, bool worldSpace = true);

    /// Local to world matrix (column-major, left-handed).
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Moves this transform under `newParent` (nullptr: the scene root). With `worldPositionStays` the world
    /// pose is kept; otherwise the local pose is kept (so the world pose changes).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child by index, 0 <= index < childCount().
    Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    /// Index among the parent's children (or among the scene roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* root();
    bool IsChildOf(const Transform& other) const;
    /// First direct child whose object has this name, or nullptr.
    Transform* Find(const std::string& name) const;

    /// Incremented on every change of this transform's local pose; used by systems that sync to it.
    unsigned long long version() const { return version_; }

private:
    friend class GameObject;
    friend class Scene;
    void Touch();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    unsigned long long version_ = 0;
};

} // namespace engine::core
