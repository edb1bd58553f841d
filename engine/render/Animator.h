#pragma once

#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::core {
class GameObject;
}

namespace engine::render {

class AnimatorController;

/// Animation controller: named boolean parameters that choose which clip plays, and a playback speed.
/// With a controller it plays its states' clips on the parts of its object (found by path below it) each
/// frame in Update, cross-fading on transitions. Parts a clip does not move rest in the pose they had when
/// the animator first ran. Plain transform animation: it runs the same in headless runs.
class Animator : public engine::core::Component {
public:
    Animator() = default;
    /// A copy plays the same controller from its start on its own object.
    Animator(const Animator& other);

    /// Sets a boolean parameter; unknown names are created.
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    /// A boolean parameter's value; false for a name never set.
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    /// Playback speed multiplier, >= 0.
    float speed = 1.0f;

    /// The states and transitions played; nullptr: parameters only.
    std::shared_ptr<const AnimatorController> controller;

    /// Name of the playing state (the target while cross-fading); empty without a controller.
    const std::string& currentState() const { return state_; }
    /// Seconds the playing state has played (scaled by speeds).
    float stateTime() const { return stateTime_; }
    /// stateTime over the clip's length (1 when a non-looping clip has finished).
    float normalizedTime() const;
    bool IsInTransition() const { return !previous_.empty(); }
    /// Jumps to `stateName` from its start, without a cross-fade. False for an unknown state.
    bool Play(const std::string& stateName);
    /// Advances by `deltaTime` scaled seconds (Update does this with the frame's delta) and poses the parts.
    void Advance(float deltaTime);

protected:
    void Update() override;

private:
    struct Part {
        std::string path;
        /// The part's object; empty when the path names nothing (or the part was destroyed).
        engine::core::Ref<engine::core::GameObject> object;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    Part* PartOf(const std::string& path);
    void ApplyPose();
    void BeginController(const AnimatorController& c);

    std::map<std::string, bool> bools_;
    std::string state_;
    float stateTime_ = 0.0f;
    std::string previous_;
    float previousTime_ = 0.0f;
    float fadeTime_ = 0.0f;
    float fadeDuration_ = 0.0f;
    const AnimatorController* started_ = nullptr;
    std::vector<Part> parts_;
    AnimationPose pose_;
    AnimationPose previousPose_;
};

} // namespace engine::render
