/*
 * Reverses a tween by rewriting the start and end values in its engine-owned node before the first
 * step.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenNode.h"

namespace engine::tween {

Tween& Tween::From() {
    detail::Node* n = handle_.Resolve();
    if (!n) return *this;
    if (n->started || n->elapsed > 0.0 || n->parent != detail::kNoNode || n->fromSet) {
        core::Log::Warning("TWEEN: From ignored: the tween has started, is nested or is reversed already");
        return *this;
    }
    if (n->hasLink && n->link.expired()) return *this;
    // With the property at 2 and an end of 5, it now runs from 5 to 2.
    n->startValue = n->endValue;
    n->endValue = n->get();
    // Keeps GotoTween from replacing startValue with get() on the first step.
    n->fromSet = true;
    n->set(n->startValue);
    return *this;
}

} // namespace engine::tween
