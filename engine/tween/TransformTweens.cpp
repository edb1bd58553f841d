/*
 * Builds tweens that drive a transform's position, rotation or scale. Each one gives the engine a
 * getter, a setter and an end value, and is then bound to the transform's object because its
 * lambdas hold a raw pointer. End values are settled when the function is called, while the start
 * value is whatever the getter reads when the engine runs it. Rotations to a fixed end all pass
 * through the two quaternion functions; added angles take their own path.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <memory>

namespace engine::tween {

namespace {

using core::Transform;

/// Targets the transform and ties the tween to its object's life, so that the raw pointer the getter and
/// setter hold is never used after the object is freed.
Tween Bind(Tween tween, Transform& transform) {
    // The tween is passed by value but is only a handle, so these calls configure the engine's own
    // record.
    return tween.SetTarget(&transform).SetLink(transform.gameObject().LifeToken());
}

// Axis indexes the vector: 0 is x, 1 is y and 2 is z.
template <int Axis>
Tween MoveAxis(Transform& transform, float end, float duration, TweenEngine& engine) {
    Transform* t = &transform;
    return Bind(engine.To([t] { return t->position()[Axis]; },
                          [t](float v) {
                              // The position is read again on every step and only one component
                              // replaced, so tweens on different axes of one transform can run
                              // together.
                              glm::vec3 p = t->position();
                              p[Axis] = v;
                              t->SetPosition(p);
                          },
                          end, duration),
                transform);
}

template <int Axis>
Tween LocalMoveAxis(Transform& transform, float end, float duration, TweenEngine& engine) {
    Transform* t = &transform;
    return Bind(engine.To([t] { return t->localPosition()[Axis]; },
                          [t](float v) {
                              glm::vec3 p = t->localPosition();
                              p[Axis] = v;
                              t->SetLocalPosition(p);
                          },
                          end, duration),
                transform);
}

/// Tweens the added angles from 0 to `added`, turning from the rotation that `get` reads at the start.
template <class Get, class Set>
Tween AddAngles(Transform& transform, const glm::vec3& added, float duration, TweenEngine& engine, Get get,
                Set set) {
    // The getter writes this quaternion and the setter reads it. They are separate lambdas that
    // the engine stores, so shared ownership is what lets both see the same value for as long as
    // the tween lives.
    auto base = std::make_shared<glm::quat>(1.0f, 0.0f, 0.0f, 0.0f);
    // The added turn multiplies from the left, so it is applied after the base rotation and about
    // fixed axes, not the object's own.
    return Bind(engine.To(
                    [base, get] {
                        *base = get();
                        // The tweened value is the angle added so far, so it starts at zero
                        // whatever the rotation is. Reading it also captures the base, so another
                        // read in mid-tween would restart the turn from the rotation at that
                        // moment.
                        return glm::vec3(0.0f);
                    },
                    [base, set](const glm::vec3& angles) { set(core::EulerToQuat(angles) * *base); }, added,
                    duration),
                transform);
}

} // namespace

Tween DoMove(Transform& transform, const glm::vec3& end, float duration, TweenEngine& engine) {
    Transform* t = &transform;
    // Writes all three components on each step, so it competes with a single-axis tween on the
    // same transform.
    return Bind(engine.To([t] { return t->position(); }, [t](const glm::vec3& p) { t->SetPosition(p); }, end,
                          duration),
                transform);
}

Tween DoMoveX(Transform& transform, float end, float duration, TweenEngine& engine) {
    return MoveAxis<0>(transform, end, duration, engine);
}
Tween DoMoveY(Transform& transform, float end, float duration, TweenEngine& engine) {
    return MoveAxis<1>(transform, end, duration, engine);
}
Tween DoMoveZ(Transform& transform, float end, float duration, TweenEngine& engine) {
    return MoveAxis<2>(transform, end, duration, engine);
}

Tween DoLocalMove(Transform& transform, const glm::vec3& end, float duration, TweenEngine& engine) {
    Transform* t = &transform;
    return Bind(engine.To([t] { return t->localPosition(); },
                          [t](const glm::vec3& p) { t->SetLocalPosition(p); }, end, duration),
                transform);
}

Tween DoLocalMoveX(Transform& transform, float end, float duration, TweenEngine& engine) {
    return LocalMoveAxis<0>(transform, end, duration, engine);
}
Tween DoLocalMoveY(Transform& transform, float end, float duration, TweenEngine& engine) {
    return LocalMoveAxis<1>(transform, end, duration, engine);
}
Tween DoLocalMoveZ(Transform& transform, float end, float duration, TweenEngine& engine) {
    return LocalMoveAxis<2>(transform, end, duration, engine);
}

Tween DoRotate(Transform& transform, const glm::vec3& eulerEnd, float duration, RotateMode mode,
               TweenEngine& engine) {
    Transform* t = &transform;
    // Here the angles are an amount to turn by, not an end rotation. Tweening them as numbers
    // keeps full turns: with a linear ease, (0, 360, 0) is at 180 degrees halfway.
    if (mode == RotateMode::WorldAxisAdd)
        return AddAngles(
            transform, eulerEnd, duration, engine, [t] { return t->rotation(); },
            [t](const glm::quat& q) { t->SetRotation(q); });
    // A quaternion holds only the final orientation, so whole turns are lost: (0, 450, 0) ends
    // like (0, 90, 0).
    return DoRotateQuaternion(transform, core::EulerToQuat(eulerEnd), duration, engine);
}

Tween DoLocalRotate(Transform& transform, const glm::vec3& eulerEnd, float duration, RotateMode mode,
                    TweenEngine& engine) {
    Transform* t = &transform;
    // The base is the local rotation, so the angles are added about the parent's axes, which match
    // the world's only if the parent is not rotated.
    if (mode == RotateMode::WorldAxisAdd)
        return AddAngles(
            transform, eulerEnd, duration, engine, [t] { return t->localRotation(); },
            [t](const glm::quat& q) { t->SetLocalRotation(q); });
    return DoLocalRotateQuaternion(transform, core::EulerToQuat(eulerEnd), duration, engine);
}

Tween DoRotateQuaternion(Transform& transform, const glm::quat& end, float duration, TweenEngine& engine) {
    Transform* t = &transform;
    // The end is normalised because a rotation needs unit length and callers may pass any
    // quaternion.
    return Bind(engine.To([t] { return t->rotation(); }, [t](const glm::quat& q) { t->SetRotation(q); },
                          glm::normalize(end), duration),
                transform);
}

Tween DoLocalRotateQuaternion(Transform& transform, const glm::quat& end, float duration,
                              TweenEngine& engine) {
    Transform* t = &transform;
    return Bind(engine.To([t] { return t->localRotation(); },
                          [t](const glm::quat& q) { t->SetLocalRotation(q); }, glm::normalize(end), duration),
                transform);
}

Tween DoLookAt(Transform& transform, const glm::vec3& towards, float duration, const glm::vec3& up,
               TweenEngine& engine) {
    // Measured once, at the call: the tween does not follow a point or an object that moves
    // afterwards.
    const glm::vec3 direction = towards - transform.position();
    glm::quat end = transform.rotation();
    // A point closer than about 1e-6 gives no usable direction, and normalising a zero vector
    // would give NaN. The end then stays the current rotation.
    if (glm::dot(direction, direction) > 1e-12f) {
        const glm::vec3 f = glm::normalize(direction);
        // False when the view direction is parallel to up, or up is zero. A look rotation then has
        // no sideways axis to build on, so the angles below are used instead.
        const bool besideUp = glm::length(glm::cross(f, up)) > 1e-6f;
        if (up == glm::vec3(0.0f, 1.0f, 0.0f) || !besideUp) {
            // Yaw about +y turns +z towards +x; pitch about +x turns +z towards -y (as Transform::LookAt).
            const float yaw = glm::degrees(std::atan2(f.x, f.z));
            // Rounding can leave f.y just beyond 1, where asin gives NaN, hence the clamp.
            // Straight up, f = (0, 1, 0), gives pitch -90 and yaw 0.
            const float pitch = -glm::degrees(std::asin(glm::clamp(f.y, -1.0f, 1.0f)));
            end = core::EulerToQuat({pitch, yaw, 0.0f});
        } else {
            // Forward is +z in our left-handed world, which is what the left-handed look rotation builds.
            end = glm::quatLookAtLH(f, glm::normalize(up));
        }
    }
    return DoRotateQuaternion(transform, end, duration, engine);
}

Tween DoScale(Transform& transform, const glm::vec3& end, float duration, TweenEngine& engine) {
    Transform* t = &transform;
    return Bind(engine.To([t] { return t->localScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); },
                          end, duration),
                transform);
}

Tween DoScale(Transform& transform, float end, float duration, TweenEngine& engine) {
    // Sets the same end on each axis, so proportions are not kept: (1, 2, 4) with end 2 finishes
    // at (2, 2, 2).
    return DoScale(transform, glm::vec3(end), duration, engine);
}

} // namespace engine::tween
