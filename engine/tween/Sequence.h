#pragma once

#include "engine/tween/NodeHandle.h"
#include "engine/tween/TweenSettings.h"

#include <functional>

namespace engine::tween {

/// Handle to a sequence: a timeline of tweens, nested sequences, intervals and callbacks that plays as
/// one tween (with its own delay, loops and an ease that remaps the whole timeline). Items may be added
/// until the sequence first updates or is itself nested; a tween added must not have updated yet, and it
/// then belongs to the sequence (configure it first). Callbacks fire whenever the playhead passes them:
/// once per loop, and on the way back too in a yoyo loop (but only once at the turning point).
class Sequence : public TweenSettings<Sequence> {
public:
    /// A handle to nothing: every call is a no-op.
    Sequence() = default;

    /// Places `item` (a Tween or a Sequence) at the current end of the timeline.
    template <class T>
    Sequence& Append(const TweenSettings<T>& item) {
        return Place(Placement::Append, 0.0f, item.handle());
    }
    /// Places `item` at the start time of the item appended, joined or inserted last.
    template <class T>
    Sequence& Join(const TweenSettings<T>& item) {
        return Place(Placement::Join, 0.0f, item.handle());
    }
    /// Places `item` at `atTime` seconds (>= 0) from the start of the timeline.
    template <class T>
    Sequence& Insert(float atTime, const TweenSettings<T>& item) {
        return Place(Placement::Insert, atTime, item.handle());
    }
    /// Lengthens the timeline by `seconds` (>= 0) of nothing.
    Sequence& AppendInterval(float seconds);
    /// Moves everything placed so far `seconds` (>= 0) later.
    Sequence& PrependInterval(float seconds);
    /// Calls `callback` when the timeline reaches its current end.
    Sequence& AppendCallback(std::function<void()> callback);
    /// Calls `callback` when the timeline reaches `atTime` seconds (>= 0).
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    friend class TweenEngine;
    enum class Placement { Append, Join, Insert };

    explicit Sequence(NodeHandle handle) : TweenSettings(std::move(handle)) {}
    Sequence& Place(Placement placement, float atTime, const NodeHandle& item);
};

} // namespace engine::tween
