#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::core {
class Transform;
}

namespace engine::tween {

/// How DoRotate turns to its Euler angles.
enum class RotateMode {
    /// The shortest way: slerp from the rotation at the start to the rotation of the given angles.
    Fast,
    /// Adds the given angles (degrees, relative) about the world axes progressively, so 270 about y
    /// really turns three quarters round, past 180.
    WorldAxisAdd,
};

// Shortcuts that tween a Transform. Each reads its start when the tween starts (after its delay), sets
// the transform as its target (so TweenEngine::Kill(&transform) stops it) and is linked to the
// transform's game object, so that it dies silently once the object has been freed. They run on
// Tweens() unless given another engine.
//
// The modules that own other tweened things add their shortcuts the same way on TweenEngine::To, next to
// their type: a getter and a setter, the object's address as target and its life token as link. A fade of
// a canvas group, for example, is
//     engine.To([&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, end, seconds)
//         .SetTarget(&group).SetLink(group.LifeToken());
// and field of view, audio volume and anchored UI position or size follow the same pattern.

/// Moves the world position to `end` (metres) over `duration` seconds.
Tween DoMove(core::Transform& transform, const glm::vec3& end, float duration,
             TweenEngine& engine = Tweens());
/// Moves one world axis to `end` (metres), leaving the others to whatever else moves them.
Tween DoMoveX(core::Transform& transform, float end, float duration, TweenEngine& engine = Tweens());
Tween DoMoveY(core::Transform& transform, float end, float duration, TweenEngine& engine = Tweens());
Tween DoMoveZ(core::Transform& transform, float end, float duration, TweenEngine& engine = Tweens());
/// Moves the position relative to the parent to `end` (metres).
Tween DoLocalMove(core::Transform& transform, const glm::vec3& end, float duration,
                  TweenEngine& engine = Tweens());
Tween DoLocalMoveX(core::Transform& transform, float end, float duration, TweenEngine& engine = Tweens());
Tween DoLocalMoveY(core::Transform& transform, float end, float duration, TweenEngine& engine = Tweens());
Tween DoLocalMoveZ(core::Transform& transform, float end, float duration, TweenEngine& engine = Tweens());

/// Turns the world rotation to the Euler angles `eulerEnd` (degrees, z-x-y), or by them with WorldAxisAdd.
Tween DoRotate(core::Transform& transform, const glm::vec3& eulerEnd, float duration,
               RotateMode mode = RotateMode::Fast, TweenEngine& engine = Tweens());
/// As DoRotate, relative to the parent (WorldAxisAdd adds about the parent's axes).
Tween DoLocalRotate(core::Transform& transform, const glm::vec3& eulerEnd, float duration,
                    RotateMode mode = RotateMode::Fast, TweenEngine& engine = Tweens());
/// Turns the world rotation the shortest way to `end`.
Tween DoRotateQuaternion(core::Transform& transform, const glm::quat& end, float duration,
                         TweenEngine& engine = Tweens());
Tween DoLocalRotateQuaternion(core::Transform& transform, const glm::quat& end, float duration,
                              TweenEngine& engine = Tweens());
/// Turns the shortest way until forward points at `towards` (world point, as seen from where the
/// transform is when this is called), keeping `up` up as far as possible.
Tween DoLookAt(core::Transform& transform, const glm::vec3& towards, float duration,
               const glm::vec3& up = {0.0f, 1.0f, 0.0f}, TweenEngine& engine = Tweens());

/// Scales the local scale to `end`.
Tween DoScale(core::Transform& transform, const glm::vec3& end, float duration,
              TweenEngine& engine = Tweens());
/// Scales the local scale to `end` on all three axes.
Tween DoScale(core::Transform& transform, float end, float duration, TweenEngine& engine = Tweens());

} // namespace engine::tween
