/*
 * Poses the figure by formula, without stored keyframes. Each LateUpdate turns controller pulses
 * into a current clip, advances the clip, stride and breathing clocks, and has Target compute the
 * ideal pose for that moment. The kept pose then moves part of the way towards it and Apply writes
 * it to the joints. Because only the kept pose reaches the joints, a change of clip never makes
 * them jump.
 */
#include "game/monster/VeskAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace scripts::vesk {

namespace {

// These lengths equal the delays in Vesk.cpp for resuming after a halt, leaving a destination and
// ending the kill. Change them together, or movement and figure drift apart.
constexpr float kHaltLength = 3.2f;
constexpr float kLookAroundLength = 4.0f;
constexpr float kLungeLength = 2.63f;
constexpr float kStepsPerSecond = 0.9f;
// Metres per second at which the stride is at its full swing.
constexpr float kFullStrideSpeed = 1.2f;

float Smooth(float from, float to, float t) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * k * k * (3.0f - 2.0f * k);
}

// Exponential easing that does not depend on the frame rate: two steps of dt / 2 land where one
// step of dt does. At rate 7, 0.1 s covers about half the gap.
float Approach(float current, float target, float rate, float dt) {
    return current + (target - current) * (1.0f - std::exp(-rate * dt));
}

} // namespace

void VeskAnimation::Awake() {
    controller = gameObject().GetComponent<engine::render::Animator>();
    if (const engine::core::Transform* parent = transform().parent())
        agent = parent->gameObject().GetComponent<engine::nav::NavMeshAgent>();
    // Starts the kept pose at standing height; from 0 the figure would rise out of the floor in
    // the first frames.
    pose.pelvisY = pelvisHeight;
}

void VeskAnimation::Play(Clip next) {
    clip_ = next;
    clipTime_ = 0.0f;
}

void VeskAnimation::LateUpdate() {
    const float dt = engine::core::Time::deltaTime();
    const float playback = controller ? controller->speed : 1.0f;
    // The controller's pulses start the clips; a pulse is true for a tenth of a second.
    if (controller) {
        const bool kill = controller->GetBool("kill");
        const bool stop = controller->GetBool("random_stop");
        const bool destination = controller->GetBool("destination");
        // Only the change from false to true starts a clip, since a pulse spans several frames and
        // would otherwise restart it in each. The kill wins over the others when pulses begin
        // together.
        if (kill && !lastKill)
            Play(Clip::Lunge);
        else if (stop && !lastStop)
            Play(Clip::Halt);
        else if (destination && !lastDestination)
            Play(Clip::LookAround);
        lastKill = kill;
        lastStop = stop;
        lastDestination = destination;
    }
    clipTime_ += dt * playback;
    const float length = clip_ == Clip::Lunge        ? kLungeLength
                         : clip_ == Clip::Halt       ? kHaltLength
                         : clip_ == Clip::LookAround ? kLookAroundLength
                                                     : 0.0f;
    // Lengths count in clip time: at playback 0.5 the lunge takes 5.26 s. Walk has no length and
    // runs until a pulse.
    if (clip_ != Clip::Walk && clipTime_ >= length) Play(Clip::Walk);

    const float pace = agent ? glm::length(agent->velocity()) : 0.0f;
    // A pace of 0.6 m/s asks for half a stride. The other clips ask for 0, so the legs ease to a
    // stand.
    const float wanted = clip_ == Clip::Walk ? std::clamp(pace / kFullStrideSpeed, 0.0f, 1.0f) : 0.0f;
    stride = Approach(stride, wanted, 4.0f, dt);
    phase = std::fmod(phase + dt * playback * kStepsPerSecond * glm::two_pi<float>(), glm::two_pi<float>());
    breath = std::fmod(breath + dt * 1.7f, glm::two_pi<float>());

    // The figure may stand turned inside its model; the lunge turns its chest back to the monster's front.
    twist = 0.0f;
    if (pelvis && pelvis->parent() && transform().parent()) {
        const glm::vec3 f = transform().parent()->InverseTransformDirection(pelvis->parent()->forward());
        // If the figure faces the monster's +x, atan2 gives 90 degrees and twist becomes -90,
        // which turns it back to +z.
        twist = -glm::degrees(std::atan2(f.x, f.z));
    }
    const Pose target = Target(stride);
    // The lunge closes most of a gap in about 0.06 s, the other clips in about 0.14 s.
    const float rate = clip_ == Clip::Lunge ? 18.0f : 7.0f;
    auto blend = [&](float& value, float goal) { value = Approach(value, goal, rate, dt); };
    blend(pose.pelvisY, target.pelvisY);
    blend(pose.spinePitch, target.spinePitch);
    blend(pose.spineYaw, target.spineYaw);
    blend(pose.neckPitch, target.neckPitch);
    blend(pose.neckYaw, target.neckYaw);
    blend(pose.neckRoll, target.neckRoll);
    for (int side = 0; side < 2; ++side) {
        blend(pose.hip[side], target.hip[side]);
        blend(pose.knee[side], target.knee[side]);
        blend(pose.shoulderPitch[side], target.shoulderPitch[side]);
        blend(pose.shoulderRoll[side], target.shoulderRoll[side]);
        blend(pose.elbow[side], target.elbow[side]);
    }
    Apply();
}

// Fills in the standing pose first; each clip then changes only what it needs. Adding to
// spinePitch keeps the breathing in it, while the lunge assigns it and so drops the breathing.
VeskAnimation::Pose VeskAnimation::Target(float walkAmount) const {
    Pose p;
    const float s = std::sin(phase);
    const float b = std::sin(breath);
    // Standing stooped, long arms hanging a little forward, the head pushed out.
    p.pelvisY = pelvisHeight;
    p.spinePitch = 16.0f + 1.5f * b;
    p.neckPitch = -22.0f;
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        p.shoulderPitch[side] = -8.0f;
        p.shoulderRoll[side] = sign * 4.0f;
        p.elbow[side] = -12.0f;
    }

    switch (clip_) {
    case Clip::Walk:
        // At full stride the pelvis moves between 3 cm below and 2 cm above standing height, twice
        // per cycle.
        p.pelvisY = pelvisHeight - 0.03f * walkAmount + 0.05f * walkAmount * std::abs(s);
        p.spinePitch += 6.0f * walkAmount;
        p.spineYaw = 6.0f * walkAmount * s;
        // Half the phase runs from 0 to pi, so the sine is 0 on both sides of the wrap and the
        // head does not snap.
        p.neckRoll = 5.0f * std::sin(phase * 0.5f);
        for (int side = 0; side < 2; ++side) {
            // The sides run in opposition. At s = 1 and full stride the left hip is at -26,
            // forward, and the left arm at +10, back; the right knee bends to 42.
            const float swing = side == 0 ? s : -s;
            // Negative pitch swings a hanging limb forward.
            p.hip[side] = -26.0f * walkAmount * swing;
            p.knee[side] = walkAmount * (12.0f + 30.0f * std::max(0.0f, -swing));
            p.shoulderPitch[side] = -8.0f + 18.0f * walkAmount * swing;
            p.elbow[side] = -12.0f - 10.0f * walkAmount * std::max(0.0f, -swing);
        }
        break;
    case Clip::Halt: {
        // The head tilts slowly over to one side, as if listening.
        const float k =
            Smooth(0.0f, 1.0f, clipTime_ / 0.8f) * (1.0f - Smooth(0.0f, 1.0f, (clipTime_ - 2.6f) / 0.6f));
        // k is full from 0.8 s to 2.6 s and back at 0 by 3.2 s, the end of the clip.
        p.neckRoll = 28.0f * k;
        p.neckPitch = -22.0f + 10.0f * k;
        p.spinePitch += 4.0f * k;
        break;
    }
    case Clip::LookAround: {
        // One and a half waves: the head is far to one side at 0.67 s, to the other at 2 s and
        // back at 3.33 s.
        const float look = std::sin(clipTime_ / kLookAroundLength * glm::two_pi<float>() * 1.5f);
        const float k =
            Smooth(0.0f, 1.0f, clipTime_ / 0.4f) * (1.0f - Smooth(0.0f, 1.0f, (clipTime_ - 3.5f) / 0.5f));
        p.neckYaw = 65.0f * look * k;
        p.spineYaw = 22.0f * look * k;
        p.neckPitch = -28.0f;
        break;
    }
    case Clip::Lunge: {
        // A short crouch, then it rears up to its full height, turns its face to whoever is in front of it
        // and throws its arms up and apart to seize; it sinks back into its stoop at the end.
        const float t = clipTime_;
        const float rise = Smooth(0.0f, 1.0f, (t - 0.25f) / 0.3f);
        const float crouch = Smooth(0.0f, 1.0f, t / 0.25f) * (1.0f - rise);
        const float recover = Smooth(0.0f, 1.0f, (t - 2.0f) / 0.6f);
        // The crouch peaks at 0.25 s and is gone by 0.55 s. Reach is full from then until 2 s and
        // 0 again at 2.6 s, just before the clip ends.
        const float reach = rise * (1.0f - recover);
        p.pelvisY = pelvisHeight - 0.15f * crouch + 0.04f * reach;
        p.spinePitch = 16.0f + 14.0f * crouch - 10.0f * reach;
        p.spineYaw = twist * reach;
        p.neckPitch = -22.0f + 8.0f * reach;
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? -1.0f : 1.0f;
            p.hip[side] = -30.0f * crouch;
            p.knee[side] = 45.0f * crouch;
            // Goes from -8 to 25 in the crouch, arms back, then to -150 at full reach.
            p.shoulderPitch[side] = -8.0f + 33.0f * crouch - 142.0f * reach;
            p.shoulderRoll[side] = sign * (4.0f + 26.0f * reach);
            p.elbow[side] = -12.0f + 6.0f * reach;
        }
        break;
    }
    }
    return p;
}

void VeskAnimation::Apply() const {
    if (pelvis) pelvis->SetLocalPosition({0.0f, pose.pelvisY, 0.0f});
    if (spine) spine->SetLocalEulerAngles({pose.spinePitch, pose.spineYaw, 0.0f});
    if (neck) neck->SetLocalEulerAngles({pose.neckPitch, pose.neckYaw, pose.neckRoll});
    for (int side = 0; side < 2; ++side) {
        if (hip[side]) hip[side]->SetLocalEulerAngles({pose.hip[side], 0.0f, 0.0f});
        if (knee[side]) knee[side]->SetLocalEulerAngles({pose.knee[side], 0.0f, 0.0f});
        if (shoulder[side])
            shoulder[side]->SetLocalEulerAngles({pose.shoulderPitch[side], 0.0f, pose.shoulderRoll[side]});
        if (elbow[side]) elbow[side]->SetLocalEulerAngles({pose.elbow[side], 0.0f, 0.0f});
    }
}

} // namespace scripts::vesk
