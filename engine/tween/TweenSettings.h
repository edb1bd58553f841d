#pragma once

#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/NodeHandle.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine::tween {

/// The settings that tweens and sequences share, as a fluent interface: each setter returns the handle so
/// calls chain. Once the tween is gone every call does nothing.
template <class Self>
class TweenSettings {
public:
    /// One of the standard curves (tweens start with OutQuad, sequences with Linear).
    Self& SetEase(Ease ease) {
        handle_.SetEase(ease);
        return self();
    }
    /// A custom curve mapping progress in [0, 1] to an eased fraction (0 at 0 and 1 at 1 for a clean end).
    Self& SetEase(std::function<float(float)> curve) {
        handle_.SetCustomEase(std::move(curve));
        return self();
    }
    /// A keyframed curve, copied into the tween.
    Self& SetEase(const Curve& curve) {
        handle_.SetCustomEase([curve](float t) { return curve.Evaluate(t); });
        return self();
    }
    /// Waits `seconds` (>= 0) of the tween's clock before it starts; only before it first updates.
    Self& SetDelay(float seconds) {
        handle_.SetDelay(seconds);
        return self();
    }
    /// Plays `count` times in all (-1: endless; endless loops inside a sequence play once); only before
    /// the tween first updates.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        handle_.SetLoops(count, type);
        return self();
    }
    /// An opaque key (usually the address of the thing moved) for TweenEngine::Kill(target).
    Self& SetTarget(const void* target) {
        handle_.SetTarget(target);
        return self();
    }
    /// Ties the tween to an object's life token (Object::LifeToken()): once the token expires the tween
    /// is killed silently, before it would touch the freed object.
    Self& SetLink(std::weak_ptr<void> lifeToken) {
        handle_.SetLink(std::move(lifeToken));
        return self();
    }
    /// true: advance on unscaled time (runs during a pause); false (default): on scaled time.
    Self& SetUpdate(bool unscaled) {
        handle_.SetUpdate(unscaled);
        return self();
    }
    /// Multiplier of this tween's clock (>= 0, default 1); applies to tweens that are not nested.
    Self& SetTimeScale(float scale) {
        handle_.SetTimeScale(scale);
        return self();
    }
    /// Called once, when the delay is over and the tween takes its start value.
    Self& OnStart(std::function<void()> callback) {
        handle_.SetOnStart(std::move(callback));
        return self();
    }
    /// Called after every update that moved the tween.
    Self& OnUpdate(std::function<void()> callback) {
        handle_.SetOnUpdate(std::move(callback));
        return self();
    }
    /// Called when the tween reaches its end (never when it is killed without completing).
    Self& OnComplete(std::function<void()> callback) {
        handle_.SetOnComplete(std::move(callback));
        return self();
    }
    /// Stops the tween. With `complete` a top-level tween first jumps to its end (a sequence fires the
    /// callbacks it passes) and runs OnComplete; without it no callback runs. A nested tween just stops.
    void Kill(bool complete = false) { handle_.Kill(complete); }
    /// True until the tween completes or is killed.
    bool IsActive() const { return handle_.IsActive(); }
    /// Seconds of one loop (for a sequence: its timeline); 0 once gone.
    float Duration() const { return handle_.Duration(); }

    const NodeHandle& handle() const { return handle_; }

protected:
    TweenSettings() = default;
    explicit TweenSettings(NodeHandle handle) : handle_(std::move(handle)) {}

    NodeHandle handle_;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

} // namespace engine::tween
