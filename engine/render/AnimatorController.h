#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::render {

class AnimationClip;

/// States that each play a clip, and transitions between them chosen by boolean parameters. The first
/// state added is where an animator starts.
class AnimatorController {
public:
    /// A parameter that must have a value for a transition to be taken.
    struct Condition {
        std::string parameter;
        bool value = true;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        /// Playback speed of this state's clip (times the animator's speed), >= 0.
        float speed = 1.0f;
    };
    struct Transition {
        /// Source state, or "*" for any state (never into the state already playing).
        std::string from;
        std::string to;
        /// Every condition must hold; none: only the exit time decides.
        std::vector<Condition> conditions;
        /// Cross-fade seconds (0: a cut).
        float duration = 0.2f;
        /// When >= 0, the transition waits until the source clip has played this fraction of its length (1:
        /// a non-looping clip has finished).
        float exitTime = -1.0f;
    };

    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                 float speed = 1.0f);
    AnimatorController& AddTransition(std::string from, std::string to, std::vector<Condition> conditions,
                                      float duration = 0.2f, float exitTime = -1.0f);

    /// The state of this name, or nullptr.
    const State* FindState(const std::string& name) const;
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }

private:
    std::vector<State> states_;
    std::vector<Transition> transitions_;
};

} // namespace engine::render
