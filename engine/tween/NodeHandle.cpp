/*
 * Forwards each call on a handle to the tween's record, which is looked up afresh every time, so a
 * setter does nothing once the lookup fails. Delay and loop count use a stricter lookup that also
 * refuses a tween that has begun or is nested; the other settings can change while it runs.
 */
#include "engine/tween/NodeHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenNode.h"

#include <string>

namespace engine::tween {

NodeHandle::NodeHandle(TweenEngine& engine, std::uint32_t index, std::uint32_t generation)
    : engine_(&engine), engineAlive_(engine.alive_), index_(index), generation_(generation) {}

TweenEngine* NodeHandle::engine() const {
    // engine_ keeps its old address after the engine is gone, so the token must be checked first.
    // A default handle has an empty token, which also counts as expired.
    return engineAlive_.expired() ? nullptr : engine_;
}

detail::Node* NodeHandle::Resolve() const {
    TweenEngine* e = engine();
    return e ? e->Resolve(index_, generation_) : nullptr;
}

detail::Node* NodeHandle::ResolveUnstarted(const char* what) const {
    detail::Node* n = Resolve();
    if (n && (n->started || n->elapsed > 0.0 || n->parent != detail::kNoNode)) {
        core::Log::Warning(std::string("TWEEN: ") + what + " ignored: the tween has started or is nested");
        return nullptr;
    }
    return n;
}

float NodeHandle::Duration() const {
    const detail::Node* n = Resolve();
    return n ? static_cast<float>(n->duration) : 0.0f;
}

void NodeHandle::SetEase(Ease ease) {
    if (detail::Node* n = Resolve()) {
        n->ease = ease;
        // Drops an earlier custom curve, so the later of the two ease calls wins.
        n->hasCustomEase = false;
        n->customEase = nullptr;
    }
}

void NodeHandle::SetCustomEase(std::function<float(float)> curve) {
    // An empty function would throw when called, so the current ease stays.
    if (!curve) return;
    if (detail::Node* n = Resolve()) {
        n->customEase = std::move(curve);
        n->hasCustomEase = true;
    }
}

void NodeHandle::SetDelay(float seconds) {
    if (detail::Node* n = ResolveUnstarted("SetDelay")) n->delay = seconds > 0.0f ? seconds : 0.0;
}

void NodeHandle::SetLoops(int count, LoopType type) {
    if (detail::Node* n = ResolveUnstarted("SetLoops")) {
        // Any negative count becomes -1 and 0 becomes 1: -5 gives -1, 3 stays 3.
        n->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        n->loopType = type;
    }
}

void NodeHandle::SetTarget(const void* target) {
    if (detail::Node* n = Resolve()) n->target = target;
}

void NodeHandle::SetLink(std::weak_ptr<void> lifeToken) {
    if (detail::Node* n = Resolve()) {
        // The flag is needed because an empty weak pointer and one whose owner has died both
        // report expired.
        n->link = std::move(lifeToken);
        n->hasLink = true;
    }
}

void NodeHandle::SetUpdate(bool unscaled) {
    if (detail::Node* n = Resolve()) n->unscaled = unscaled;
}

void NodeHandle::SetTimeScale(float scale) {
    if (detail::Node* n = Resolve()) n->timeScale = scale > 0.0f ? scale : 0.0f;
}

void NodeHandle::SetOnStart(std::function<void()> callback) {
    if (detail::Node* n = Resolve()) n->onStart = std::move(callback);
}

void NodeHandle::SetOnUpdate(std::function<void()> callback) {
    if (detail::Node* n = Resolve()) n->onUpdate = std::move(callback);
}

void NodeHandle::SetOnComplete(std::function<void()> callback) {
    if (detail::Node* n = Resolve()) n->onComplete = std::move(callback);
}

void NodeHandle::Kill(bool complete) {
    // A successful lookup proves the engine is alive, so engine_ can be used directly.
    if (Resolve()) engine_->KillNode(index_, complete);
}

} // namespace engine::tween
