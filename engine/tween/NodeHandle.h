#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine::tween {

class TweenEngine;
namespace detail {
struct Node;
}

/// A checked reference to one tween or sequence owned by a TweenEngine: it answers "gone" once the tween
/// has completed or been killed, or once its engine no longer exists, and every operation is then a no-op.
/// Tween and Sequence wrap it; game code uses those.
class NodeHandle {
public:
    NodeHandle() = default;
    NodeHandle(TweenEngine& engine, std::uint32_t index, std::uint32_t generation);

    /// True while the tween exists: not yet completed and not killed.
    bool IsActive() const { return Resolve() != nullptr; }
    /// Length of one loop in seconds (for a sequence: its timeline so far); 0 once gone.
    float Duration() const;

    void SetEase(Ease ease);
    void SetCustomEase(std::function<float(float)> curve);
    void SetDelay(float seconds);
    void SetLoops(int count, LoopType type);
    void SetTarget(const void* target);
    void SetLink(std::weak_ptr<void> lifeToken);
    void SetUpdate(bool unscaled);
    void SetTimeScale(float scale);
    void SetOnStart(std::function<void()> callback);
    void SetOnUpdate(std::function<void()> callback);
    void SetOnComplete(std::function<void()> callback);
    void Kill(bool complete);

    /// The engine that owns the tween, or nullptr once that engine is gone.
    TweenEngine* engine() const;
    /// The tween's record, or nullptr once it is gone (private to engine/tween).
    detail::Node* Resolve() const;
    std::uint32_t index() const { return index_; }

private:
    /// The record if the tween may still change its timing (before it first moves, not nested); else logs.
    detail::Node* ResolveUnstarted(const char* what) const;

    TweenEngine* engine_ = nullptr;
    std::weak_ptr<void> engineAlive_;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace engine::tween
