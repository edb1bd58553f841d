/*
 * Collects the states and transitions an animator plays from, kept in the order they were added.
 * The Add methods return the controller so calls can be chained. Transition names are stored
 * without being looked up, so FindState can return nullptr for one.
 */
#include "engine/render/AnimatorController.h"

#include "engine/render/AnimationClip.h"

#include <algorithm>

namespace engine::render {

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    states_.push_back({std::move(name), std::move(clip), std::max(0.0f, speed)});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string to,
                                                      std::vector<Condition> conditions, float duration,
                                                      float exitTime) {
    transitions_.push_back(
        {std::move(from), std::move(to), std::move(conditions), std::max(0.0f, duration), exitTime});
    return *this;
}

// The pointer aims into states_, so a later AddState may invalidate it. Among duplicate names the
// first added wins.
const AnimatorController::State* AnimatorController::FindState(const std::string& name) const {
    for (const State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

} // namespace engine::render
