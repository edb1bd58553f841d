/*
 * Edits a sequence's timeline through its handle. Tweens and nested sequences go to the engine for
 * placing, while intervals and callbacks change the record here, after a check that it has not
 * begun or been nested. Edits through a handle that is gone do nothing.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenNode.h"

#include <algorithm>

namespace engine::tween {

namespace {

/// The sequence's record if items may still be added (not started, not nested); else logs once per call.
detail::Node* Editable(const NodeHandle& handle) {
    detail::Node* n = handle.Resolve();
    if (n && (n->started || n->elapsed > 0.0 || n->parent != detail::kNoNode)) {
        core::Log::Warning("TWEEN: a sequence cannot change once it has started or been nested");
        return nullptr;
    }
    return n;
}

} // namespace

Sequence& Sequence::Place(Placement placement, float atTime, const NodeHandle& item) {
    if (handle_.Resolve()) handle_.engine()->Place(handle_.index(), item, placement, atTime);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // An interval is no item, only a later end for the next append to start from.
    if (detail::Node* n = Editable(handle_)) n->duration += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    detail::Node* n = Editable(handle_);
    // Written as a negated test so that NaN is rejected too.
    if (!n || !(seconds > 0.0f)) return *this;
    for (detail::SequenceItem& item : n->items)
        item.start += seconds;
    n->duration += seconds;
    // Moves along with the items so that a later Join still lines up: starts 0 and 2 with length
    // 3, moved by 1, become 1 and 3 with length 4.
    n->lastStart += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (detail::Node* n = Editable(handle_))
        n->items.push_back(detail::SequenceItem{n->duration, detail::kNoNode, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (detail::Node* n = Editable(handle_)) {
        const double at = std::max(atTime, 0.0f);
        n->items.push_back(detail::SequenceItem{at, detail::kNoNode, std::move(callback)});
        // A callback past the end extends the timeline: length 2 with a callback at 5 becomes 5.
        n->duration = std::max(n->duration, at);
    }
    return *this;
}

} // namespace engine::tween
