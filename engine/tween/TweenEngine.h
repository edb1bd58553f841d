#pragma once

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::tween {

namespace detail {
struct Node;
}

/// Owns and runs tweens and sequences. The game uses the one process-wide engine, Tweens(), which the
/// main loop updates once per frame after Update and before LateUpdate; tests make their own.
///
/// Timing rules: a tween created at any point (also inside a tween callback during Update) makes its
/// first step on the next Update; a tween whose duration is 0 completes on its first step. Top-level
/// tweens advance on scaled time (time scale 0 stops them) unless set to unscaled. Killing tweens from
/// inside callbacks is safe, and a killed tween never runs another callback. Main thread only.
class TweenEngine {
public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    /// A tween from the value `getter` reads when the tween starts (after its delay) to `endValue` over
    /// `duration` seconds (>= 0), written through `setter` every step. Values: float (any number),
    /// glm::vec2, vec3, vec4 (colours) and glm::quat (shortest-way slerp). Default ease OutQuad.
    template <class Getter, class Setter, class T>
    Tween To(Getter getter, Setter setter, const T& endValue, float duration);

    /// An empty sequence (ease Linear), which plays once it has been filled and the engine updates.
    Sequence NewSequence();

    /// Advances every running tween: by `scaledDelta` seconds (the frame time times the time scale) or,
    /// for unscaled tweens, by `unscaledDelta`. Negative deltas count as 0.
    void Update(float scaledDelta, float unscaledDelta);

    /// Kills every top-level tween and sequence; see Kill(target). Returns how many were killed.
    int KillAll(bool complete = false);
    /// Kills the top-level tweens and sequences whose target is `target`. Without `complete` no callback
    /// of theirs runs again; with it each first jumps to its end and runs OnComplete. Returns the count.
    int Kill(const void* target, bool complete = false);
    /// Number of live top-level tweens and sequences (nested ones count with their sequence).
    int ActiveCount() const;

private:
    friend class NodeHandle;
    friend class Tween;
    friend class Sequence;
    class BusyScope;

    Tween CreateTween(detail::ValueKind kind, std::function<glm::vec4()> getter,
                      std::function<void(const glm::vec4&)> setter, const glm::vec4& endValue,
                      float duration);
    std::uint32_t Allocate();
    detail::Node& At(std::uint32_t index) const;
    detail::Node* Resolve(std::uint32_t index, std::uint32_t generation) const;
    NodeHandle HandleOf(std::uint32_t index);

    void Goto(detail::Node& node, double time, bool fire);
    void GotoTween(detail::Node& node, double time, bool fire);
    void GotoSequence(detail::Node& node, double time, bool fire);
    void Walk(detail::Node& sequence, double from, double to, bool open, bool fire);
    void Segment(detail::Node& sequence, double from, double to, bool open, bool fire);

    /// Places a child on a sequence's timeline (Sequence::Append and friends).
    void Place(std::uint32_t sequence, const NodeHandle& child, Sequence::Placement placement, double atTime);
    void KillNode(std::uint32_t index, bool complete);
    void Finish(detail::Node& node);
    void MarkDead(detail::Node& node);
    void Free(std::uint32_t index);
    void Sweep();
    void SweepIfIdle();

    std::vector<std::unique_ptr<detail::Node[]>> chunks_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> roots_;
    std::shared_ptr<int> alive_;
    int busy_ = 0;
    bool needsSweep_ = false;
};

/// The game's engine, updated by the main loop; Utils::Delayed and the transform shortcuts use it.
TweenEngine& Tweens();

template <class Getter, class Setter, class T>
Tween TweenEngine::To(Getter getter, Setter setter, const T& endValue, float duration) {
    using V = detail::ValueOf<T>;
    using Traits = detail::ValueTraits<V>;
    return CreateTween(
        Traits::kKind, [get = std::move(getter)]() mutable { return Traits::Pack(static_cast<V>(get())); },
        [set = std::move(setter)](const glm::vec4& v) mutable { set(Traits::Unpack(v)); },
        Traits::Pack(static_cast<V>(endValue)), duration);
}

} // namespace engine::tween
