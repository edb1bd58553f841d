#pragma once

#include "engine/core/Component.h"

namespace engine::render {
class Animator;
}
namespace engine::nav {
class NavMeshAgent;
}

namespace scripts::vesk {

/// The monster's clips, played on its jointed figure from the animation controller's pulses: a stooped
/// walk (its stride following the agent's pace and the controller's playback speed), the random halt with
/// the head tilting over, looking around at a destination, and the kill lunge. Sits on the model next to
/// the controller; the joints are set by whoever builds the figure.
class VeskAnimation : public engine::core::Component {
public:
    enum class Clip { Walk, Halt, LookAround, Lunge };

    /// Joints of the figure; any may be missing.
    engine::core::Transform* pelvis = nullptr;
    engine::core::Transform* spine = nullptr;
    engine::core::Transform* neck = nullptr;
    engine::core::Transform* hip[2] = {nullptr, nullptr};
    engine::core::Transform* knee[2] = {nullptr, nullptr};
    engine::core::Transform* shoulder[2] = {nullptr, nullptr};
    engine::core::Transform* elbow[2] = {nullptr, nullptr};
    /// Height of the pelvis above the model's origin when standing, metres.
    float pelvisHeight = 1.3f;

    Clip clip() const { return clip_; }
    /// Seconds into the current clip, at the controller's playback speed.
    float clipTime() const { return clipTime_; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    /// Joint angles in degrees (index 0 left, 1 right) and the pelvis height.
    struct Pose {
        float pelvisY = 0.0f;
        float spinePitch = 0.0f;
        float spineYaw = 0.0f;
        float neckPitch = 0.0f;
        float neckYaw = 0.0f;
        float neckRoll = 0.0f;
        float hip[2] = {0.0f, 0.0f};
        float knee[2] = {0.0f, 0.0f};
        float shoulderPitch[2] = {0.0f, 0.0f};
        float shoulderRoll[2] = {0.0f, 0.0f};
        float elbow[2] = {0.0f, 0.0f};
    };

    void Play(Clip next);
    Pose Target(float walkAmount) const;
    void Apply() const;

    engine::render::Animator* controller = nullptr;
    engine::nav::NavMeshAgent* agent = nullptr;
    Clip clip_ = Clip::Walk;
    float clipTime_ = 0.0f;
    float phase = 0.0f;
    float stride = 0.0f;
    float breath = 0.0f;
    /// Degrees about the vertical from the figure's facing to the monster's front.
    float twist = 0.0f;
    bool lastKill = false;
    bool lastStop = false;
    bool lastDestination = false;
    Pose pose;
};

} // namespace scripts::vesk
