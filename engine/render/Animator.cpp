/*
 * Plays a controller's states on the parts below an object. Each Advance moves the clocks, then
 * either continues a running cross-fade or looks for a transition to start, and finally ApplyPose
 * samples one or two clips and writes the result to the transforms. A non-empty previous_ is what
 * marks a cross-fade. Parts are looked up once by path, together with the rest pose that fills in
 * whatever a clip leaves out.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimatorController.h"

#include <algorithm>

namespace engine::render {

// Leaves out the parts, which refer to the other animator's objects, and started_, so the copy's
// first Advance begins at the first state.
Animator::Animator(const Animator& other)
    : Component(other), speed(other.speed), controller(other.controller), bools_(other.bools_) {}

void Animator::Update() {
    Advance(engine::core::Time::deltaTime());
}

// Looping clips go past 1, because stateTime_ is not wrapped: 3 s into a 2 s clip gives 1.5. A
// state with no clip or a zero length counts as finished.
float Animator::normalizedTime() const {
    const AnimatorController::State* s = controller ? controller->FindState(state_) : nullptr;
    if (!s || !s->clip || s->clip->length() <= 0.0f) return 1.0f;
    return stateTime_ / s->clip->length();
}

// The controller must have at least one state. Resolved parts and their rest poses are kept.
void Animator::BeginController(const AnimatorController& c) {
    started_ = &c;
    state_ = c.states().front().name;
    stateTime_ = 0.0f;
    previous_.clear();
}

bool Animator::Play(const std::string& stateName) {
    if (!controller || !controller->FindState(stateName)) return false;
    // Marks the controller as started now; otherwise the next Advance would go back to its first
    // state.
    if (started_ != controller.get()) BeginController(*controller);
    state_ = stateName;
    stateTime_ = 0.0f;
    previous_.clear();
    ApplyPose();
    return true;
}

void Animator::Advance(float deltaTime) {
    if (!controller || controller->states().empty()) return;
    if (started_ != controller.get()) BeginController(*controller);
    // The fade clock uses this value without the state's own speed, so speed 2 halves a fade's
    // duration, while a state's speed changes only its clip time.
    const float dt = std::max(0.0f, deltaTime) * std::max(0.0f, speed);
    const AnimatorController::State* current = controller->FindState(state_);
    stateTime_ += dt * (current ? current->speed : 1.0f);

    if (!previous_.empty()) {
        const AnimatorController::State* from = controller->FindState(previous_);
        previousTime_ += dt * (from ? from->speed : 1.0f);
        fadeTime_ += dt;
        if (fadeTime_ >= fadeDuration_) previous_.clear();
    } else {
        // Transitions are tried only when no fade is running, and the first match in list order
        // wins. One without conditions holds at once.
        for (const AnimatorController::Transition& t : controller->transitions()) {
            // "*" matches every state but the target itself, so it cannot restart a state that is
            // already playing.
            const bool fromHere = t.from == state_ || (t.from == "*" && t.to != state_);
            if (!fromHere || !controller->FindState(t.to)) continue;
            // A negative exitTime means no waiting. On a looping clip, 2 waits for two full
            // rounds.
            if (t.exitTime >= 0.0f && normalizedTime() < t.exitTime) continue;
            const bool hold = std::all_of(t.conditions.begin(), t.conditions.end(),
                                          [&](const auto& c) { return GetBool(c.parameter) == c.value; });
            if (!hold) continue;
            previous_ = state_;
            previousTime_ = stateTime_;
            state_ = t.to;
            stateTime_ = 0.0f;
            fadeTime_ = 0.0f;
            fadeDuration_ = t.duration;
            // Without a duration the new state takes over in this same call; otherwise this frame
            // has weight 0 and still shows the old pose.
            if (fadeDuration_ <= 0.0f) previous_.clear();
            break;
        }
    }
    ApplyPose();
}

// An empty path gives the animator's own object. "Hips/LeftLeg" finds "Hips", then "LeftLeg" below
// it. A path that leads nowhere is stored too, without an object, so it is not searched again. The
// pointer is good until another part is added.
Animator::Part* Animator::PartOf(const std::string& path) {
    for (Part& p : parts_)
        if (p.path == path) return &p;
    // Resolved once per path: walk the names below this object.
    engine::core::Transform* t = &transform();
    size_t begin = 0;
    while (t && begin < path.size()) {
        const size_t end = path.find('/', begin);
        t = t->Find(path.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        begin = end == std::string::npos ? path.size() : end + 1;
    }
    Part part;
    part.path = path;
    if (t) {
        part.object = &t->gameObject();
        part.restPosition = t->localPosition();
        part.restRotation = t->localRotation();
    }
    parts_.push_back(part);
    return &parts_.back();
}

void Animator::ApplyPose() {
    const AnimatorController::State* current = controller ? controller->FindState(state_) : nullptr;
    const AnimatorController::State* from = previous_.empty() ? nullptr : controller->FindState(previous_);
    pose_.Clear();
    previousPose_.Clear();
    if (current && current->clip) current->clip->Sample(stateTime_, pose_);
    if (from && from->clip) from->clip->Sample(previousTime_, previousPose_);
    // The new state's share: 0.1 s into a 0.4 s fade gives 0.25. Without a fade it is 1.
    const float w = from && fadeDuration_ > 0.0f ? std::clamp(fadeTime_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;

    // Every part either pose names is resolved (once), so the loop below also returns parts to rest.
    for (const AnimationPose::Entry& e : pose_.entries())
        PartOf(e.path);
    if (from)
        for (const AnimationPose::Entry& e : previousPose_.entries())
            PartOf(e.path);
    // Covers every part resolved so far, so one that only an earlier state moved goes back to
    // rest.
    for (Part& part : parts_) {
        engine::core::GameObject* object = part.object.Get();
        if (!object) continue;
        const AnimationPose::Entry* to = pose_.Find(part.path);
        const AnimationPose::Entry* was = from ? previousPose_.Find(part.path) : nullptr;
        const glm::vec3 posTo = to && to->hasPosition ? to->position : part.restPosition;
        const glm::quat rotTo = to && to->hasRotation ? to->rotation : part.restRotation;
        const glm::vec3 posWas = was && was->hasPosition ? was->position : part.restPosition;
        const glm::quat rotWas = was && was->hasRotation ? was->rotation : part.restRotation;
        engine::core::Transform& t = object->transform();
        // At full weight the target is copied exactly, so a pose that holds still compares equal
        // below and is not written again.
        const glm::vec3 p = w >= 1.0f ? posTo : glm::mix(posWas, posTo, w);
        const glm::quat q = w >= 1.0f ? rotTo : glm::slerp(rotWas, rotTo, w);
        if (t.localPosition() != p) t.SetLocalPosition(p);
        if (t.localRotation() != q) t.SetLocalRotation(q);
    }
}

} // namespace engine::render
