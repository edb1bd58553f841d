/*
 * Keeps a local pose per node and works out world values by walking up the parents on each call,
 * with no cache to refresh. World setters convert their value into the parent's space and end in
 * the local setters, which store it and call Touch. SetParent instead rewrites links and local
 * fields itself, then calls Touch once. EulerToQuat and QuatToEuler must agree on the z, x, y
 * order.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine::core {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
} // namespace

float WrapAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    // fmod keeps the sign: -450 leaves -90, which becomes 270.
    if (a < 0.0f) a += 360.0f;
    // fmod of a tiny negative number plus 360 rounds to exactly 360.
    if (a >= 360.0f) a = 0.0f;
    return a;
}

glm::quat EulerToQuat(const glm::vec3& e) {
    const glm::quat qx = glm::angleAxis(e.x * kDegToRad, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(e.y * kDegToRad, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(e.z * kDegToRad, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz gives R[row1][col2] = -sin(x); the rest follows from the same product.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    const float r12 = m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN. At x = 30 degrees r12 is -0.5
    // and asin(0.5) gives 30 back.
    const float sx = std::clamp(-r12, -1.0f, 1.0f);
    float x, y, z;
    // Both atan2 calls cancel a common factor cos(x); from about 89.7 degrees on it is too close
    // to 0 to give stable angles.
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: z and y turn about the same axis; put it all in y.
        x = sx > 0 ? 1.5707963267948966f : -1.5707963267948966f;
        z = 0.0f;
        // At x = 90 only y - z can be recovered: y = 50, z = 20 comes back as y = 30, z = 0.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapAngle(x * kRadToDeg), WrapAngle(y * kRadToDeg), WrapAngle(z * kRadToDeg)};
}

void Transform::Touch() {
    // Descendants count up too, because their world pose moves with this one.
    ++version_;
    for (Transform* child : children_) child->Touch();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Touch();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Scale acts first, then rotation, then translation: with scale 2, no rotation and position
    // (1, 0, 0), the point (1, 0, 0) lands on (3, 0, 0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// Needs a non-zero scale on each axis up the chain, since a flattened matrix has no inverse.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::SetForward(const glm::vec3& direction) { LookAt(position() + direction); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target within a millionth of a metre gives no direction, so the rotation stays; a zero
    // vector passed to SetForward ends here too.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    // Yaw about +y turns +z towards +x; pitch about +x turns +z towards -y.
    const float yaw = std::atan2(dir.x, dir.z) * kRadToDeg;
    // Positive pitch looks down, hence the minus: a target straight above gives -90.
    const float pitch = -std::asin(std::clamp(dir.y, -1.0f, 1.0f)) * kRadToDeg;
    glm::quat q = EulerToQuat({pitch, yaw, 0.0f});
    if (worldUp != glm::vec3(0, 1, 0)) {
        // Roll about the forward axis so that up leans towards worldUp.
        const glm::vec3 f = q * glm::vec3(0, 0, 1);
        // Only the part of worldUp across the view axis can be met by a roll; when the two are
        // parallel nothing remains and the roll is skipped.
        glm::vec3 u = worldUp - f * glm::dot(worldUp, f);
        if (glm::dot(u, u) > 1e-12f) {
            u = glm::normalize(u);
            const glm::vec3 cur = q * glm::vec3(0, 1, 0);
            // Signed angle about f: the cross product gives the sine with its sign, the dot
            // product the cosine.
            const float angle = std::atan2(glm::dot(glm::cross(cur, u), f), glm::dot(cur, u));
            q = glm::angleAxis(angle, f) * q;
        }
    }
    SetRotation(q);
}

void Transform::Rotate(const glm::vec3& e, bool worldSpace) {
    const glm::quat delta = EulerToQuat(e);
    // Multiplying on the left turns about world axes, on the right about the transform's own.
    if (worldSpace)
        SetRotation(delta * rotation());
    else
        SetLocalRotation(localRotation_ * delta);
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    // A local delta is rotated but not scaled, so its length stays in world units.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Meeting this transform above newParent would close a loop, and the walks up the parents
    // would not end.
    for (Transform* p = newParent; p; p = p->parent_) {
        assert(p != this && "a transform cannot become its own descendant");
        if (p == this) return;
    }
    // Read before relinking, because these are computed through parent_.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = owner_.activeInHierarchy();

    Scene* scene = owner_.scene();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else if (scene) {
        scene->RemoveRoot(*this);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        // A child lives in its parent's scene.
        if (scene && parent_->owner_.scene() != scene) scene->MoveObjectTree(owner_, *parent_->owner_.scene());
    } else if (scene) {
        scene->AddRoot(*this);
    }

    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            const glm::vec3 ps = parent_->lossyScale();
            // World scale 6 under a parent of 2 becomes 3; a flat parent axis gives 0 instead of
            // dividing by zero.
            localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                    ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local pose is kept, since a new parent changes the world pose.
    Touch();
    owner_.OnHierarchyActiveMaybeChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (owner_.scene())
        list = &owner_.scene()->roots();
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (owner_.scene())
        list = &owner_.scene()->mutableRoots();
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return;
    list->erase(it);
    // Clamped after the erase, so the index counts places without this transform: of 4 siblings
    // the last place is 3.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* child : children_)
        if (child->owner_.GetName() == name) return child;
    return nullptr;
}

} // namespace engine::core
